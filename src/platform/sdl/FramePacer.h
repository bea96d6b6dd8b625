#pragma once
// Keeps the frame loop from spinning. With vsync the present waits for the
// screen; without it (or when a system claims vsync and frames still come
// back at once) the loop waits out the rest of a 60 Hz frame itself.
#include <algorithm>

namespace engine {

class FramePacer {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;
    // Faster than any screen refreshes: vsync is not really there.
    static constexpr double kImplausiblyQuick = 1.0 / 400;
    static constexpr int kQuickFramesToDistrust = 30;

    explicit FramePacer(bool vsync) : trustVsync_(vsync) {}

    // How long to wait after a frame that took `seconds` up to its present.
    double waitAfter(double seconds) {
        if (trustVsync_) {
            quickFrames_ = seconds < kImplausiblyQuick ? quickFrames_ + 1 : 0;
            if (quickFrames_ >= kQuickFramesToDistrust) trustVsync_ = false;
            return 0;
        }
        return std::max(0.0, kFrameSeconds - seconds);
    }
    bool trustsVsync() const { return trustVsync_; }

private:
    bool trustVsync_;
    int quickFrames_ = 0;
};

}  // namespace engine
