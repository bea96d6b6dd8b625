#pragma once
// A scene's delayed calls (one operation once, after a delay) and repeating
// calls (after a first delay, then every period), reached by operation name.
#include "platform/FrameClock.h"
#include "platform/FunctionRef.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class DelayedCalls {
public:
    explicit DelayedCalls(const FrameClock& clock) : clock_(clock) {}

    void add(Component& target, std::string_view operation, double delay, double period);
    // Most frames no call is due: those look at one time, not at every call.
    void runDue(FunctionRef<void(Component&, std::string_view)> call) {
        if (!(clock_.time + kTimeSlack < nextDue_)) runDueNow(call);
    }
    void endOwnedBy(const Component& target);
    void endAll() {
        calls_.clear();
        nextDue_ = std::numeric_limits<double>::infinity();
    }
    // The calls still to come.
    std::size_t size() const;

private:
    struct Call {
        Component* target;
        std::string operation;
        double due;
        double period;  // 0: once
        std::uint64_t notBeforeFrame;
        bool ended = false;
    };
    void runDueNow(FunctionRef<void(Component&, std::string_view)> call);
    void dueAt(double time) {
        // A time that is no number compares as due in every frame.
        if (std::isnan(time)) time = -std::numeric_limits<double>::infinity();
        if (time < nextDue_) nextDue_ = time;
    }

    const FrameClock& clock_;
    std::vector<Call> calls_;
    // No call comes due before this game time.
    double nextDue_ = std::numeric_limits<double>::infinity();
};

}  // namespace engine
