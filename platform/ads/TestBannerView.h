// TestBannerView: a simulated banner. A successful load puts a strip on screen at its
// position; it stays until Destroy.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/BannerView.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace engine {

class TestBannerView : public BannerView, public std::enable_shared_from_this<TestBannerView> {
 public:
  TestBannerView(std::string adUnitId, AdSize size, AdPosition position);
  ~TestBannerView() override;

  void LoadAd(const AdRequest& request) override;
  void Destroy() override;
  bool isShowing() const override;
  bool isDestroyed() const override { return destroyed_; }
  const std::string& adUnitId() const override { return adUnitId_; }
  AdPosition position() const override { return position_; }
  bool loaded() const { return loaded_; }
  // Shows or hides the strip as the networks are switched on and off.
  void Refresh();

 private:
  void Loaded();

  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  bool loaded_ = false;
  bool destroyed_ = false;
  Ref<Entity> strip_;
};

}  // namespace engine
