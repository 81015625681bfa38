// BannerView: one banner of the banner network. It appears at its position once a load
// succeeds and stays up until Destroy; dropping the last reference does not take it
// down (the network keeps banners that were never destroyed).
#pragma once

#include <string>

#include "platform/ads/BannerTypes.h"

namespace engine {

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Destroy() = 0;
  virtual bool isShowing() const = 0;
  virtual bool isDestroyed() const = 0;
  virtual const std::string& adUnitId() const = 0;
  virtual AdPosition position() const = 0;
};

}  // namespace engine
