#pragma once
// An ads service that stands in for the real one on the desktop and in
// tests. Loads fill (or fail) after a short delay; a shown video runs for a
// while and then earns its reward and closes, or closes early. Its events go
// through the main thread's queue like a real service's would.
//
// In autoplay (headless) the video ends by itself as the settings say. In
// interactive play (the window) the player watches a countdown: when it runs
// out the reward is earned, and closing before that earns nothing.
#include "platform/AdsService.h"
#include "platform/EngineEvents.h"
#include "platform/MainThreadQueue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SimulatedAdsSettings {
    bool fill = true;     // loads succeed
    bool reward = true;   // autoplay: a shown video is watched to its end
    bool show = true;     // a show succeeds
    bool autoplay = true;
    double loadDelay = 0.5;
    double videoLength = 5;
    double earlyClose = 1;  // autoplay without reward: closed after this long
};

class SimulatedAds final : public AdsService {
public:
    SimulatedAds(MainThreadQueue& mainThread, EngineEvents& events);
    ~SimulatedAds() override;

    SimulatedAdsSettings& settings() { return settings_; }

    void initialize(std::function<void()> done) override;
    std::shared_ptr<BannerAd> createBanner(const std::string& unit, AdSize size, AdPosition position) override;
    std::shared_ptr<RewardedAd> createRewarded(const std::string& unit) override;
    void advance(double seconds) override;

    // What a window draws.
    bool bannerShowing() const;
    struct VideoView {
        double remaining;
        double length;
        bool rewardEarned;
    };
    std::optional<VideoView> video() const;
    // The video's close control.
    void closeVideo();

    class Banner;
    class Rewarded;

private:
    friend class Banner;
    friend class Rewarded;
    void after(double delay, std::function<void()> fire);
    void trace(const std::string& op, const std::string& unit, const AdExtras& extras = {});
    void deliver(std::weak_ptr<Rewarded> ad, std::string op);
    void startVideo(const std::shared_ptr<Rewarded>& ad);
    void endVideo(bool earned);

    MainThreadQueue& mainThread_;
    EngineEvents& events_;
    SimulatedAdsSettings settings_;
    double now_ = 0;
    struct Timer {
        double due;
        std::function<void()> fire;
    };
    std::vector<Timer> timers_;
    std::vector<std::weak_ptr<Banner>> banners_;
    std::weak_ptr<Rewarded> playing_;
    double videoRemaining_ = 0;
    bool videoEarned_ = false;
};

}  // namespace engine
