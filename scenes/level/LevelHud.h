// LevelHud: the heads-up display of the level scene, laid out for thumbs on a phone
// held in landscape (1280x720 reference canvas): the joystick bottom left with the
// swipe area for turning over the rest of the screen, the round action buttons bottom
// right with their cool-down rings, the altitude slider shown while flying, pause,
// clock and task buttons top left, the mini-map and frame-rate readout top right, and
// the short messages (kills, health, coins, tasks) in the middle. Entities are named
// after the fields that reference them; the modal panels are LevelPanels.
#pragma once

#include "scenes/level/LevelPanels.h"

namespace engine {
class Button;
class Canvas;
class Entity;
class Image;
class Minimap;
class EdgeArrow;
class Scene;
class Slider;
class SwipeArea;
class Text;
class VirtualJoystick;
}  // namespace engine

namespace scenes {

struct ActionButton {
  engine::Button* button = nullptr;
  engine::Image* fill = nullptr;  // the cool-down ring; null for buttons without one
};

struct LevelHud {
  engine::Canvas* canvas = nullptr;  // "HUD"
  engine::VirtualJoystick* joyStick = nullptr;
  engine::SwipeArea* swipeArea = nullptr;

  engine::Entity* abilityButtons = nullptr;  // every action button
  engine::Entity* attackButtons = nullptr;   // claw, fire and jump: hidden in flight
  ActionButton attack, jump, fire, fly, eat, drink;
  ActionButton sense;                      // held, not clicked: the sense view lasts while it is down
  engine::Entity* flyingSlider = nullptr;  // the altitude panel (carries the slider)
  engine::Slider* altitude = nullptr;

  engine::Button* pauseButton = nullptr;
  engine::Text* timerText = nullptr;
  engine::Entity* clock = nullptr;  // the pill behind the timer
  engine::Text* fpsText = nullptr;
  engine::Minimap* miniMap = nullptr;
  engine::EdgeArrow* targetArrow = nullptr;  // "TargetArrow": towards an off-screen task target

  engine::Entity* taskButtons = nullptr;
  engine::Button* taskButton1 = nullptr;
  engine::Button* taskButton2 = nullptr;
  engine::Entity* task1CheckMark = nullptr;
  engine::Entity* task2CheckMark = nullptr;
  engine::Text* task1Caption = nullptr;
  engine::Text* task2Caption = nullptr;
  engine::Entity* taskDetailPanel = nullptr;
  engine::Text* taskdetailsText = nullptr;

  engine::Entity* killTextContainer = nullptr;
  engine::Text* killText = nullptr;
  engine::Entity* healthTextContainer = nullptr;
  engine::Text* healthIncreaseText = nullptr;
  engine::Entity* cointextcontainer = nullptr;
  engine::Text* cointext = nullptr;

  LevelPanels panels;
};

// Builds the display with every control unbound and in its scene-start state: the
// joystick and action buttons off (the level start switches them on), the eat, drink
// and altitude controls hidden, task button 2 and the check marks hidden.
LevelHud BuildLevelHud(engine::Scene& scene);

}  // namespace scenes
