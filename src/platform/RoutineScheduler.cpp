#include "platform/RoutineScheduler.h"

#include "platform/Component.h"

#include <algorithm>

namespace engine {

namespace {
// The scheduler that is resuming a routine right now, for the awaiters.
RoutineScheduler* schedulerOf(Routine::Handle handle) { return handle.promise().scheduler; }
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle handle) const {
    auto& p = handle.promise();
    const FrameClock& clock = schedulerOf(handle)->clock();
    p.wakeAt = clock.time + duration;
    p.wakeFrame = clock.frame + 1;
}

void WaitFrame::await_suspend(Routine::Handle handle) const {
    auto& p = handle.promise();
    const FrameClock& clock = schedulerOf(handle)->clock();
    p.wakeAt = clock.time;
    p.wakeFrame = clock.frame + 1;
}

RoutineScheduler::RoutineScheduler(const FrameClock& clock, FailureReport report)
    : memory_(), clock_(clock), report_(std::move(report)) {}

RoutineScheduler::~RoutineScheduler() { endAll(); }

void RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return;
    handle.promise().scheduler = this;
    owner.timed_ = true;
    entries_.push_back({handle, &owner});
    // The first step runs now. The entry may have moved meanwhile (the step
    // can start routines of its own), so find it again by its handle.
    handle.resume();
    if (!handle.done()) return wakesAt(handle.promise().wakeAt);
    for (auto& e : entries_) {
        if (e.handle == handle) {
            finish(e);
            break;
        }
    }
    if (!resuming_) std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

bool RoutineScheduler::due(const Routine::promise_type& p) const {
    return clock_.frame >= p.wakeFrame && clock_.time + kTimeSlack >= p.wakeAt;
}

void RoutineScheduler::resumeDueNow() {
    resuming_ = true;
    // Indexes, not iterators: routines may start routines while we go.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].handle || !due(entries_[i].handle.promise())) continue;
        Routine::Handle handle = entries_[i].handle;
        auto& p = handle.promise();
        // Mark it as not due again in this pass before it runs.
        p.wakeFrame = clock_.frame + 1;
        handle.resume();
        if (handle.done()) finish(entries_[i]);
    }
    resuming_ = false;
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
    nextWakeAt_ = std::numeric_limits<double>::infinity();
    for (const Entry& e : entries_) wakesAt(e.handle.promise().wakeAt);
}

void RoutineScheduler::finish(Entry& entry) {
    std::exception_ptr failure = entry.handle.promise().failure;
    entry.handle.destroy();
    entry.handle = {};
    if (failure && report_) report_(*entry.owner, failure);
}

void RoutineScheduler::endOwnedBy(const Component& owner) {
    for (auto& e : entries_) {
        if (e.handle && e.owner == &owner) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    if (!resuming_) std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineScheduler::endAll() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
    nextWakeAt_ = std::numeric_limits<double>::infinity();
}

std::size_t RoutineScheduler::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.handle); }));
}

}  // namespace engine
