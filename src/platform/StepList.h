#pragma once
// The components of a scene whose frame step (or late frame step) runs: those
// that have started, have not ended and whose object is active in the
// hierarchy, in the order they joined the scene. The scene adds and removes
// them as that changes, so that a frame visits only what runs, with nothing
// to test on the way.
//
// A pass visits them in order and follows what the steps change as it goes,
// exactly as testing each component when its turn comes would: one added
// after the current one takes its turn in this pass, one added before it
// waits for the next pass, one removed loses its turn, and one that joined
// the scene during the pass (so comes after everything the pass began with)
// waits for the next.
#include "platform/Component.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class StepList {
public:
    void add(Component& c) {
        auto at = list_.end();
        // Nearly always the newest: a component that has just started.
        if (!list_.empty() && list_.back()->enlisted_ > c.enlisted_) at = placeOf(c.enlisted_);
        adjustForInsertAt(std::size_t(at - list_.begin()), c.enlisted_);
        list_.insert(at, &c);
        if (!c.animator_) ++notAnimators_;
    }
    void remove(Component& c) {
        const auto at = placeOf(c.enlisted_);
        if (at == list_.end() || *at != &c) return;
        adjustForRemovalAt(std::size_t(at - list_.begin()));
        list_.erase(at);
        if (!c.animator_) --notAnimators_;
    }

    // A pass over the components that joined the scene before a number
    // (Component::enlisted_): at its start, all of them.
    template <class Step>
    void pass(std::uint64_t joinedBefore, Step&& step) {
        passing_ = true;
        joinedBefore_ = joinedBefore;
        end_ = list_.size();
        // The step may add and remove components: the place and the end move
        // with them (a removal at the place itself steps back by one, which
        // may wrap below zero until the increment).
        for (next_ = 0; next_ < end_; ++next_) step(*list_[next_]);
        passing_ = false;
    }

    // Drops the components that went, from the first that may have.
    template <class Gone>
    void sweep(std::uint64_t firstEnlisted, Gone gone) {
        list_.erase(std::remove_if(placeOf(firstEnlisted), list_.end(),
                                   [&](const Component* c) {
                                       if (!gone(c)) return false;
                                       if (!c->animator_) --notAnimators_;
                                       return true;
                                   }),
                    list_.end());
    }

    const std::vector<Component*>& components() const { return list_; }
    // Whether every component on the list is an animator. An animator's step
    // changes the animator alone, so a pass over such a list needs to follow
    // no change: the scene advances them in a plain loop.
    bool animatorsOnly() const { return notAnimators_ == 0; }

private:
    std::vector<Component*>::iterator placeOf(std::uint64_t enlisted) {
        return std::lower_bound(list_.begin(), list_.end(), enlisted,
                                [](const Component* c, std::uint64_t n) { return c->enlisted_ < n; });
    }
    void adjustForInsertAt(std::size_t at, std::uint64_t enlisted) {
        if (!passing_) return;
        if (at <= next_) ++next_;
        if (enlisted < joinedBefore_) ++end_;
    }
    void adjustForRemovalAt(std::size_t at) {
        if (!passing_) return;
        if (at <= next_) --next_;
        if (at < end_) --end_;
    }

    std::vector<Component*> list_;
    bool passing_ = false;
    std::size_t next_ = 0;  // during a pass, the component whose step runs
    std::size_t end_ = 0;   // during a pass, the place after its last component
    std::uint64_t joinedBefore_ = 0;
    std::size_t notAnimators_ = 0;
};

}  // namespace engine
