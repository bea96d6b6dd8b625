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
    void resumeDue();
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
    void finish(Entry& entry);

    RoutineMemory memory_;  // first, so that it outlives the routines ended below
    const FrameClock& clock_;
    FailureReport report_;
    std::vector<Entry> entries_;
    bool resuming_ = false;
};

}  // namespace engine
