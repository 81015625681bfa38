#include "game/lion/TriggerCheck.h"

engine::Ref<engine::Entity> TriggerCheck::DeadAnimal;
engine::Ref<engine::Entity> TriggerCheck::FoodCollider;
