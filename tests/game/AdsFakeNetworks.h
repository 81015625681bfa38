// Recording stand-ins for the three advert networks: they remember every call the
// advert manager makes, and the test raises their callbacks by hand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetworks.h"

namespace ads_test {

// Counts as showing from the first LoadAd until Destroy, with no delay and no callback. Destroy
// only sets a flag, so a test can still inspect a banner that was taken down.
struct FakeBannerView : engine::BannerView {
  std::string unit;
  engine::AdSize size;
  engine::AdPosition pos;
  int loads = 0;
  bool destroyed = false;
  FakeBannerView(std::string u, engine::AdSize s, engine::AdPosition p)
      : unit(std::move(u)), size(s), pos(p) {}
  void LoadAd(const engine::AdRequest&) override { ++loads; }
  void Destroy() override { destroyed = true; }
  bool isShowing() const override { return loads > 0 && !destroyed; }
  bool isDestroyed() const override { return destroyed; }
  const std::string& adUnitId() const override { return unit; }
  engine::AdPosition position() const override { return pos; }
};

// LoadAd and Show only count calls. The test sets `loaded` itself, and showing doesn't clear it,
// so a test that wants a used-up advert must reset it.
struct FakeInterstitial : engine::InterstitialAd {
  std::string unit;
  bool loaded = false;
  int loads = 0, shows = 0;
  explicit FakeInterstitial(std::string u) : unit(std::move(u)) {}
  void LoadAd(const engine::AdRequest&) override { ++loads; }
  bool IsLoaded() const override { return loaded; }
  void Show() override { ++shows; }
  void Destroy() override {}
  const std::string& adUnitId() const override { return unit; }
};

// Keeps a shared pointer to every advert it hands out, in order of creation, so a test can inspect
// one after the manager has let go of it; the newest is at the back.
struct FakeBannerNetwork : engine::BannerNetwork {
  int initializations = 0;
  std::vector<std::shared_ptr<FakeBannerView>> banners;
  std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
  // The completion callback is dropped, so code waiting for it never hears back from this fake.
  void Initialize(std::function<void()>) override { ++initializations; }
  std::shared_ptr<engine::BannerView> CreateBannerView(const std::string& unit, engine::AdSize size,
                                                       engine::AdPosition position) override {
    banners.push_back(std::make_shared<FakeBannerView>(unit, size, position));
    return banners.back();
  }
  std::shared_ptr<engine::InterstitialAd> CreateInterstitial(const std::string& unit) override {
    interstitials.push_back(std::make_shared<FakeInterstitial>(unit));
    return interstitials.back();
  }
};

// Reports itself initialized as soon as Initialize has been called, before any listener is told.
// `initListener` is not owned: it must still be alive when a test calls it.
struct FakeVideoNetwork : engine::VideoAdsNetwork {
  std::string gameId;
  bool testMode = false;
  int initializations = 0;
  engine::VideoAdsInitializationListener* initListener = nullptr;
  std::vector<std::string> loads, shows;
  std::string_view name() const override { return "Fake Video"; }
  bool IsSupported() const override { return true; }
  bool isInitialized() const override { return initializations > 0; }
  void Initialize(std::string_view id, bool test, engine::VideoAdsInitializationListener* l) override {
    // The id arrives as a view, so it is copied to outlast the call.
    gameId = std::string(id);
    testMode = test;
    initListener = l;
    ++initializations;
  }
  // Only the placement is recorded and the listener is dropped, so neither a load nor a show
  // reports an outcome.
  void Load(std::string_view p, engine::VideoAdsLoadListener*) override { loads.emplace_back(p); }
  void Show(std::string_view p, engine::VideoAdsShowListener*) override { shows.emplace_back(p); }
};

// `cached` is the test's switch and answers for every location. Neither caching nor showing
// changes it, and only CacheInterstitial records where it was asked for.
struct FakePartnerNetwork : engine::PartnerInterstitialNetwork {
  bool cached = false;
  int caches = 0, shows = 0;
  std::string lastLocation;
  void CacheInterstitial(std::string_view where) override {
    ++caches;
    lastLocation = std::string(where);
  }
  bool HasInterstitial(std::string_view) const override { return cached; }
  void ShowInterstitial(std::string_view) override { ++shows; }
};

// Installs a set of fakes for one test; the real test networks come back afterwards.
struct FakeAdNetworks {
  // Borrowed pointers, null until Install; the installed networks belong to AdNetworks, so don't
  // use these once it has been reset.
  FakeBannerNetwork* banner = nullptr;
  FakeVideoNetwork* video = nullptr;
  FakePartnerNetwork* partner = nullptr;
  void Install() {
    auto b = std::make_unique<FakeBannerNetwork>();
    auto v = std::make_unique<FakeVideoNetwork>();
    auto p = std::make_unique<FakePartnerNetwork>();
    // Taken before the moves below, which leave the unique_ptrs empty.
    banner = b.get();
    video = v.get();
    partner = p.get();
    engine::AdNetworks::InstallBanner(std::move(b));
    engine::AdNetworks::InstallVideo(std::move(v));
    engine::AdNetworks::InstallPartner(std::move(p));
  }
  // Running in the destructor restores the networks even when a failed ASSERT leaves the test
  // early.
  ~FakeAdNetworks() { engine::AdNetworks::Reset(); }
};

}  // namespace ads_test
