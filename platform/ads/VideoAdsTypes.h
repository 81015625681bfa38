// Value types of the rewarded-video network. Each prints as its name in log lines.
#pragma once

#include <string_view>

namespace engine {

enum class VideoAdsInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class VideoAdsLoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class VideoAdsShowError {
  Unknown,
  NotInitialized,
  NotReady,
  VideoPlayerError,
  InvalidArgument,
  NoConnection,
  AlreadyShowing,
  InternalError
};
enum class VideoAdsShowCompletionState { Completed, Skipped, Unknown };

std::string_view ToString(VideoAdsInitializationError e);
std::string_view ToString(VideoAdsLoadError e);
std::string_view ToString(VideoAdsShowError e);
std::string_view ToString(VideoAdsShowCompletionState s);

}  // namespace engine
