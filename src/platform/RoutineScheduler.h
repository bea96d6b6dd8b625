#pragma once
// Runs a scene's timed routines. A routine takes its first step when it is
// started; later steps resume in the order the routines were started. A
// routine whose owner goes is destroyed with it, mid-wait.
#include "platform/FrameClock.h"
#include "platform/Routine.h"
#include "platform/RoutineMemory.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <limits>
#include <vector>

namespace engine {

class Component;

class RoutineScheduler {
public:
    using FailureReport = std::function<void(const Component& owner, std::exception_ptr)>;

    RoutineScheduler(const FrameClock& clock, FailureReport report);
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    void start(Component& owner, Routine routine);
    // Most frames no routine is due: those look at one time, not at every
    // routine.
    void resumeDue() {
        if (clock_.time + kTimeSlack >= nextWakeAt_) resumeDueNow();
    }
    void endOwnedBy(const Component& owner);
    void endAll();
    std::size_t size() const;

    const FrameClock& clock() const { return clock_; }
    RoutineMemory& memory() { return memory_; }

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
    };
    bool due(const Routine::promise_type& p) const;
    void resumeDueNow();
    void finish(Entry& entry);
    void wakesAt(double time) {
        if (time < nextWakeAt_) nextWakeAt_ = time;
    }

    RoutineMemory memory_;  // first, so that it outlives the routines ended below
    const FrameClock& clock_;
    FailureReport report_;
    std::vector<Entry> entries_;
    // No routine waits for a game time before this one (a routine that is
    // due has reached its time, and a frame after the one it waited in).
    double nextWakeAt_ = std::numeric_limits<double>::infinity();
    bool resuming_ = false;
};

}  // namespace engine
