// The loading display shared by every loader: progress 0..0.9 shown as a fill of 0..1
// and a truncated percentage ("45%").
#pragma once

#include <memory>
#include <string>

#include "platform/core/Ref.h"

namespace engine {
class AsyncOperation;
class Image;
class Text;
}  // namespace engine

namespace frontend {

// The fill fraction for a load progress.
float LoadingFraction(float progress);
// "66%" for 0.6: the fraction times 100, truncated, then "%".
std::string LoadingPercent(float progress);

// One pass of the loading loop: true when the load is done, else shows its progress.
// Loaders call it once per frame, the first time in the frame the load starts.
bool ShowLoadingStep(const engine::AsyncOperation& load, const engine::Ref<engine::Image>& bar,
                     const engine::Ref<engine::Text>& percent);

}  // namespace frontend
