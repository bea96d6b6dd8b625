/*
 * Keeps the calls in one list and runs those whose time and frame have come. Ended calls are only
 * marked, then erased after the pass, so indices stay valid while a running operation adds or ends
 * calls.
 */
#include "platform/DelayedCalls.h"

#include "platform/Component.h"

#include <algorithm>

namespace engine {

void DelayedCalls::add(Component& target, std::string_view operation, double delay, double period) {
    target.timed_ = true;
    // Even with a delay of 0, a call added in frame 10 waits for frame 11.
    calls_.push_back({&target, std::string(operation), clock_.time + delay, period, clock_.frame + 1});
    dueAt(calls_.back().due);
}

void DelayedCalls::runDueNow(FunctionRef<void(Component&, std::string_view)> call) {
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        Call& c = calls_[i];
        if (c.ended || clock_.frame < c.notBeforeFrame || clock_.time + kTimeSlack < c.due) continue;
        if (c.period > 0) {
            // Counts from the due time, not from now, so lateness does not add up: due 1.0, period
            // 0.5, run at 1.1, next due 1.5.
            c.due += c.period;
            c.notBeforeFrame = clock_.frame + 1;
        } else {
            c.ended = true;
        }
        // Copies: the call may add calls, which can move the vector.
        Component* target = c.target;
        std::string operation = c.operation;
        call(*target, operation);
    }
    std::erase_if(calls_, [](const Call& c) { return c.ended; });
    nextDue_ = std::numeric_limits<double>::infinity();
    for (const Call& c : calls_) dueAt(c.due);
}

std::size_t DelayedCalls::size() const {
    return std::size_t(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.ended; }));
}

void DelayedCalls::endOwnedBy(const Component& target) {
    for (auto& c : calls_)
        if (c.target == &target) c.ended = true;
}

}  // namespace engine
