/*
 * Turns the rewarded-video enums into fixed text, one ToString overload for each enum, so the
 * argument's type picks the table. The views point at string literals, which last for the whole
 * program, so a caller may keep them without copying.
 */
#include "platform/ads/VideoAdsTypes.h"

namespace engine {

std::string_view ToString(VideoAdsInitializationError e) {
  // There is no default label, which lets a compiler warn when a new enumerator has no case here.
  switch (e) {
    case VideoAdsInitializationError::Unknown:
      return "Unknown";
    case VideoAdsInitializationError::InternalError:
      return "InternalError";
    case VideoAdsInitializationError::InvalidArgument:
      return "InvalidArgument";
    case VideoAdsInitializationError::AdBlockerDetected:
      return "AdBlockerDetected";
  }
  // Reached only by a value outside the named enumerators, such as one cast from an integer.
  return "Unknown";
}

std::string_view ToString(VideoAdsLoadError e) {
  switch (e) {
    case VideoAdsLoadError::Unknown:
      return "Unknown";
    case VideoAdsLoadError::InitializeFailed:
      return "InitializeFailed";
    case VideoAdsLoadError::InternalError:
      return "InternalError";
    case VideoAdsLoadError::InvalidArgument:
      return "InvalidArgument";
    case VideoAdsLoadError::NoFill:
      return "NoFill";
    case VideoAdsLoadError::Timeout:
      return "Timeout";
  }
  return "Unknown";
}

std::string_view ToString(VideoAdsShowError e) {
  switch (e) {
    case VideoAdsShowError::Unknown:
      return "Unknown";
    case VideoAdsShowError::NotInitialized:
      return "NotInitialized";
    case VideoAdsShowError::NotReady:
      return "NotReady";
    case VideoAdsShowError::VideoPlayerError:
      return "VideoPlayerError";
    case VideoAdsShowError::InvalidArgument:
      return "InvalidArgument";
    case VideoAdsShowError::NoConnection:
      return "NoConnection";
    case VideoAdsShowError::AlreadyShowing:
      return "AlreadyShowing";
    case VideoAdsShowError::InternalError:
      return "InternalError";
  }
  // An out-of-range value reads the same as the real Unknown enumerator, so the text alone cannot
  // tell them apart.
  return "Unknown";
}

std::string_view ToString(VideoAdsShowCompletionState s) {
  switch (s) {
    case VideoAdsShowCompletionState::Completed:
      return "Completed";
    case VideoAdsShowCompletionState::Skipped:
      return "Skipped";
    case VideoAdsShowCompletionState::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

}  // namespace engine
