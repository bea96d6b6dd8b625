#pragma once
// A scene's delayed calls (one operation once, after a delay) and repeating
// calls (after a first delay, then every period), reached by operation name.
#include "platform/FrameClock.h"
#include "platform/FunctionRef.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class DelayedCalls {
public:
    explicit DelayedCalls(const FrameClock& clock) : clock_(clock) {}

    void add(Component& target, std::string_view operation, double delay, double period);
    void runDue(FunctionRef<void(Component&, std::string_view)> call);
    void endOwnedBy(const Component& target);
    void endAll() { calls_.clear(); }
    std::size_t size() const { return calls_.size(); }

private:
    struct Call {
        Component* target;
        std::string operation;
        double due;
        double period;  // 0: once
        std::uint64_t notBeforeFrame;
        bool ended = false;
    };
    const FrameClock& clock_;
    std::vector<Call> calls_;
};

}  // namespace engine
