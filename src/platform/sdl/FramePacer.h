#pragma once
// Keeps the frame loop from spinning. With vsync the present waits for the
// screen; without it (or when a system claims vsync and frames still come
// back far sooner than the screen refreshes, as under a virtual X server)
// the loop waits out the rest of the screen's frame itself.
#include <algorithm>

namespace engine {

class FramePacer {
public:
    static constexpr double kDefaultFrameSeconds = 1.0 / 60;
    static constexpr int kQuickFramesToDistrust = 30;

    // `frameSeconds`: one refresh of the screen, when the system knows it.
    explicit FramePacer(bool vsync, double frameSeconds = kDefaultFrameSeconds)
        : trustVsync_(vsync), frameSeconds_(frameSeconds > 0 ? frameSeconds : kDefaultFrameSeconds) {}

    // How long to wait after a frame whose work, present included, took `seconds`.
    double waitAfter(double seconds) {
        if (trustVsync_) {
            // A present that waits for the screen takes most of a refresh.
            quickFrames_ = seconds < frameSeconds_ / 2 ? quickFrames_ + 1 : 0;
            if (quickFrames_ >= kQuickFramesToDistrust) trustVsync_ = false;
            return 0;
        }
        return std::max(0.0, frameSeconds_ - seconds);
    }
    bool trustsVsync() const { return trustVsync_; }

private:
    bool trustVsync_;
    double frameSeconds_;
    int quickFrames_ = 0;
};

}  // namespace engine
