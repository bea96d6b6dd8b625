#pragma once
// The page's pointers (the mouse, a pen, every finger on the glass), each by
// its own id, onto the game's one pointer. The newest finger down drives:
// a child resting a palm on the screen can still tap with the other hand.
// Its press lets go of whatever an earlier finger held, as any new press
// does; the earlier finger then does nothing until it lifts, so a resting
// hand never taps by surprise when the newer finger leaves.
//
// Positions are in screen pixels from the top left, as the page counts.
#include "platform/Engine.h"

#include <optional>
#include <set>

namespace engine {

class PageFingers {
public:
    explicit PageFingers(Engine& engine) : engine_(engine) {}

    void down(int id, float x, float y) {
        if (down_.count(id)) return;  // a repeated down: it is held already
        down_.insert(id);
        driver_ = id;
        engine_.pointerDown(x, fromBottom(y));
    }

    void move(int id, float x, float y) {
        if (driver_ == id) engine_.pointerMove(x, fromBottom(y));
    }

    void up(int id, float x, float y) {
        down_.erase(id);
        if (driver_ != id) return;
        driver_.reset();
        engine_.pointerMove(x, fromBottom(y));
        engine_.pointerUp();
    }

    // A hidden page loses its fingers: nothing may stay held meanwhile.
    void letGoAll() {
        down_.clear();
        if (!driver_) return;
        driver_.reset();
        engine_.pointerUp();
    }

    std::size_t held() const { return down_.size(); }

private:
    float fromBottom(float y) const { return float(engine_.screen().height) - y; }

    Engine& engine_;
    std::set<int> down_;
    std::optional<int> driver_;
};

}  // namespace engine
