#pragma once
// The mobile ads service as the game uses it: initialisation, a banner at
// the bottom of the screen, rewarded videos with six events, and ad requests
// that carry extra keys. A real mobile SDK plugs in behind these classes on a
// phone; the desktop and the tests use the simulated service.
//
// The service reports events through the callbacks it is given. Whatever
// thread it calls from, it must hand them to the main thread's queue, so
// that the game sees them between frames.
#include "platform/EngineEvents.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct AdRequest {
    AdExtras extras;
};

struct AdSize {
    int width = 0;   // density-independent pixels
    int height = 0;  // 0: chosen by the service (adaptive)
    // The anchored adaptive banner for the full screen width in landscape.
    static AdSize anchoredAdaptiveLandscape(int screenWidth) { return {screenWidth, 0}; }
};

enum class AdPosition { Bottom };

class BannerAd {
public:
    virtual ~BannerAd() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

struct RewardedAdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& reason)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& reason)> failedToShow;
    std::function<void()> earnedReward;
    std::function<void()> closed;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void subscribe(RewardedAdEvents events) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

class AdsService {
public:
    virtual ~AdsService() = default;
    virtual void initialize(std::function<void()> done) = 0;
    virtual std::shared_ptr<BannerAd> createBanner(const std::string& unit, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& unit) = 0;
    // Called by the engine between frames with the game time that passed.
    virtual void advance(double /*seconds*/) {}
};

}  // namespace engine
