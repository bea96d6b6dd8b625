/*
 * Plays out ad loads and videos on a clock of its own, which moves only when advance is called.
 * Loads, initialize and autoplay videos leave timers that advance fires once they are due. What
 * happens to a rewarded ad is posted to the main thread's queue and reaches the ad's handlers when
 * the queue runs, provided the ad still exists. One video at a time is tracked in playing_; a
 * timer ends it in autoplay, closeVideo otherwise. Banners send no events, and bannerShowing asks
 * them for their state.
 */
#include "platform/SimulatedAds.h"

#include <algorithm>

namespace engine {

class SimulatedAds::Banner final : public BannerAd {
public:
    Banner(SimulatedAds& service, std::string unit) : service_(service), unit_(std::move(unit)) {}
    void load(const AdRequest& request) override {
        service_.trace("banner_load", unit_, request.extras);
        bool fill = service_.settings_.fill;
        // The timer may outlive the banner, so alive is tested before any member is touched. fill
        // is the setting at the time of the load; a change during the delay does not affect it.
        service_.after(service_.settings_.loadDelay, [this, alive = std::weak_ptr<bool>(alive_), fill] {
            if (alive.lock() && fill && !destroyed_ && !hidden_) showing_ = true;
        });
    }
    void hide() override {
        service_.trace("banner_hide", unit_);
        hidden_ = true;
        showing_ = false;
    }
    void destroy() override {
        service_.trace("banner_destroy", unit_);
        destroyed_ = true;
        showing_ = false;
    }
    bool showing() const { return showing_; }

private:
    SimulatedAds& service_;
    std::string unit_;
    bool showing_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    // Nothing else holds this strongly, so it expires together with the banner and tells waiting
    // timers that it is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Must be owned by a shared_ptr, as createRewarded makes it: show calls shared_from_this, which
// throws without such an owner.
class SimulatedAds::Rewarded final : public RewardedAd, public std::enable_shared_from_this<Rewarded> {
public:
    Rewarded(SimulatedAds& service, std::string unit) : service_(service), unit_(std::move(unit)) {}
    void subscribe(RewardedAdEvents events) override { events_ = std::move(events); }
    void load(const AdRequest& request) override {
        service_.trace("rewarded_load", unit_, request.extras);
        bool fill = service_.settings_.fill;
        std::weak_ptr<Rewarded> self = weak_from_this();
        service_.after(service_.settings_.loadDelay, [this, self, fill] {
            if (!self.lock()) return;
            // isLoaded changes at once, while the handler hears of it only when the queue runs.
            loaded_ = fill;
            service_.deliver(self, fill ? "loaded" : "failed_to_load");
        });
    }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        service_.trace("rewarded_show", unit_);
        if (!loaded_ || !service_.settings_.show) {
            service_.deliver(weak_from_this(), "failed_to_show");
            return;
        }
        loaded_ = false;  // a video plays once
        // Posted before the video starts, so that it goes into the queue ahead of the reward and
        // the close.
        service_.deliver(weak_from_this(), "opening");
        service_.startVideo(shared_from_this());
    }

    // Traces the event even when no handler is set for it.
    void fire(const std::string& op) {
        service_.trace(op, unit_);
        if (op == "loaded" && events_.loaded) events_.loaded();
        else if (op == "failed_to_load" && events_.failedToLoad) events_.failedToLoad("no fill");
        else if (op == "opening" && events_.opening) events_.opening();
        else if (op == "failed_to_show" && events_.failedToShow) events_.failedToShow("cannot show");
        else if (op == "earned_reward" && events_.earnedReward) events_.earnedReward();
        else if (op == "closed" && events_.closed) events_.closed();
    }

private:
    SimulatedAds& service_;
    std::string unit_;
    RewardedAdEvents events_;
    bool loaded_ = false;
};

SimulatedAds::SimulatedAds(MainThreadQueue& mainThread, EngineEvents& events)
    : mainThread_(mainThread), events_(events) {}

SimulatedAds::~SimulatedAds() = default;

void SimulatedAds::initialize(std::function<void()> done) {
    trace("init", "");
    // done is posted rather than called, so it runs from the queue and not inside advance.
    after(0.1, [this, done = std::move(done)] {
        if (done) mainThread_.post(done);
    });
}

std::shared_ptr<BannerAd> SimulatedAds::createBanner(const std::string& unit, AdSize, AdPosition) {
    auto banner = std::make_shared<Banner>(*this, unit);
    // Dropping dead entries at each creation keeps the list from growing with every banner ever
    // made.
    std::erase_if(banners_, [](const auto& b) { return b.expired(); });
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<RewardedAd> SimulatedAds::createRewarded(const std::string& unit) {
    return std::make_shared<Rewarded>(*this, unit);
}

// A timer cannot be cancelled, so callbacks check for themselves whether their target still
// matters.
void SimulatedAds::after(double delay, std::function<void()> fire) {
    timers_.push_back({now_ + delay, std::move(fire)});
}

void SimulatedAds::trace(const std::string& op, const std::string& unit, const AdExtras& extras) {
    events_.onAd(op, unit, extras);
}

void SimulatedAds::deliver(std::weak_ptr<Rewarded> ad, std::string op) {
    mainThread_.post([ad = std::move(ad), op = std::move(op)] {
        if (auto live = ad.lock()) live->fire(op);
    });
}

// Without autoplay no timer is set: advance counts the video down, and it stays open at zero until
// closeVideo.
void SimulatedAds::startVideo(const std::shared_ptr<Rewarded>& ad) {
    playing_ = ad;
    videoEarned_ = false;
    videoRemaining_ = settings_.videoLength;
    if (!settings_.autoplay) return;
    std::weak_ptr<Rewarded> self = ad;
    if (settings_.reward) {
        after(settings_.videoLength, [this, self] {
            // If closeVideo ended this video, or another ad's has started since, playing_ no
            // longer matches and the timer does nothing.
            if (playing_.lock() == self.lock()) endVideo(true);
        });
    } else {
        after(settings_.earlyClose, [this, self] {
            if (playing_.lock() == self.lock()) endVideo(false);
        });
    }
}

void SimulatedAds::endVideo(bool earned) {
    auto ad = playing_;
    playing_.reset();
    // The reward is posted before the close, and not again if the countdown has already posted it.
    if (earned && !videoEarned_) deliver(ad, "earned_reward");
    deliver(ad, "closed");
}

void SimulatedAds::advance(double seconds) {
    now_ += seconds;
    if (!playing_.expired() && !settings_.autoplay) {
        // A video of 5 seconds in steps of 2 goes 3, 1, 0; the third step posts the reward, and
        // videoEarned_ keeps later steps from repeating it.
        videoRemaining_ = std::max(0.0, videoRemaining_ - seconds);
        if (videoRemaining_ <= 0 && !videoEarned_) {
            videoEarned_ = true;
            deliver(playing_, "earned_reward");
        }
    }
    if (timers_.empty()) return;  // nearly every frame
    // Timers may add timers: take the due ones out first.
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        // The margin absorbs rounding: ten steps of 0.1 add up to slightly less than 1, yet a
        // timer due at 1 should fire on the tenth.
        if (it->due <= now_ + 1e-9) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    // Due timers fire in the order they were added, not by due time. One added by a callback waits
    // for a later advance, even with no delay.
    for (auto& t : due) t.fire();
}

bool SimulatedAds::bannerShowing() const {
    return std::any_of(banners_.begin(), banners_.end(), [](const auto& b) {
        auto live = b.lock();
        return live && live->showing();
    });
}

// In autoplay the remaining time stays at the full length, since advance counts down only without
// it.
std::optional<SimulatedAds::VideoView> SimulatedAds::video() const {
    if (!playing_.lock()) return std::nullopt;
    return VideoView{videoRemaining_, settings_.videoLength, videoEarned_};
}

void SimulatedAds::closeVideo() {
    if (!playing_.lock()) return;
    // The reward went out when the countdown ran out, if it did; closing
    // earlier earns nothing.
    auto ad = playing_;
    playing_.reset();
    deliver(ad, "closed");
}

}  // namespace engine
