// LionesFollow: the mate or cub that follows the lion home once found.
#pragma once

#include "platform/core/Component.h"

class LionesFollow : public engine::Component {};
