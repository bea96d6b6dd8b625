/*
 * Plays an AnimatorDesc: setters write parameter values, advance moves the state time on, and
 * takeTransition switches state when conditions hold. Values live in one array indexed by each
 * parameter's position in the controller's sorted map, with triggers and booleans stored as 0 or
 * 1. To avoid testing transitions in every frame, settledUntil_ remembers how long the last
 * negative answer stays good, and a changed parameter or a new state cancels it. Getters and pose
 * give neutral results until the animator has been readied for the current controller.
 */
#include "platform/Animator.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

#include <cmath>
#include <limits>
#include <iterator>

namespace engine {

void Animator::bind(Binder& b) {
    b.field("controller", controller);
    b.field("speed", speed);
    b.state("state", [this] { return std::string(currentStateName()); });
}

// Starts over whenever the controller differs from the one the state belongs to: values return to
// 0 and play begins at the default state. Without a controller state_ stays -1, which the other
// methods read as nothing to run.
void Animator::ensureReady() {
    if (state_ >= 0 && readyFor_ == controller.get()) return;
    state_ = -1;
    readyFor_ = controller.get();
    if (!readyFor_) return;
    values_.assign(readyFor_->parameters.size());
    state_ = readyFor_->defaultState;
    time_ = 0;
    unsettle();
}

void Animator::onCreate() { ensureReady(); }

int Animator::parameterIndex(std::string_view parameter, ParameterKind kind) const {
    if (!controller) return -1;
    auto it = controller->parameters.find(parameter);
    if (it == controller->parameters.end()) return -1;
    bool numeric = kind == ParameterKind::Float || kind == ParameterKind::Int;
    bool itNumeric = it->second == ParameterKind::Float || it->second == ParameterKind::Int;
    // Float and int are interchangeable here, and so are bool and trigger; only a mix of the two
    // groups is refused.
    if (numeric != itNumeric && kind != it->second) return -1;
    return int(std::distance(controller->parameters.begin(), it));
}

void Animator::setValue(std::string_view parameter, ParameterKind kind, float value) {
    // Readied before writing, since doing so later would reset the value just set.
    ensureReady();
    setValueAt(parameterIndex(parameter, kind), value);
}

void Animator::setValue(Parameter& parameter, ParameterKind kind, float value) {
    ensureReady();
    // Its place (or that there is none) holds for as long as the state
    // machine does, for the kind it was found as.
    if (parameter.controller_ != controller.get() || parameter.kind_ != kind || !controller) {
        parameter.index_ = parameterIndex(parameter.name_, kind);
        parameter.controller_ = controller.get();
        parameter.kind_ = kind;
    }
    setValueAt(parameter.index_, value);
}

void Animator::setValueAt(int i, float value) {
    if (i < 0) return;
    float& held = values_[std::size_t(i)];
    // A parameter given the value it holds (a gauge set in every frame) changes
    // no transition's conditions: a settled animator stays settled.
    const bool changed = !(held == value);
    held = value;
    if (changed) unsettle();
}

void Animator::setFloat(std::string_view parameter, float value) { setValue(parameter, ParameterKind::Float, value); }

// Integers share the float storage, so they are exact only up to 16777216 in magnitude.
void Animator::setInteger(std::string_view parameter, int value) { setFloat(parameter, float(value)); }

void Animator::setBool(std::string_view parameter, bool value) {
    setValue(parameter, ParameterKind::Bool, value ? 1.0f : 0.0f);
}

void Animator::setTrigger(std::string_view parameter) { setValue(parameter, ParameterKind::Trigger, 1); }

void Animator::resetTrigger(std::string_view parameter) { setValue(parameter, ParameterKind::Trigger, 0); }

float Animator::getFloat(std::string_view parameter) const {
    if (!readyForTheMachineNow()) return 0.0f;
    int i = parameterIndex(parameter, ParameterKind::Float);
    return i >= 0 ? values_[std::size_t(i)] : 0.0f;
}

bool Animator::getBool(std::string_view parameter) const {
    if (!readyForTheMachineNow()) return false;
    int i = parameterIndex(parameter, ParameterKind::Bool);
    return i >= 0 && values_[std::size_t(i)] != 0;
}

float Animator::currentStateLength() const {
    if (!readyForTheMachineNow()) return 0;
    return controller->states[std::size_t(state_)].length;
}

std::string_view Animator::currentStateName() const {
    if (!readyForTheMachineNow()) return {};
    return controller->states[std::size_t(state_)].name;
}

AnimationPose Animator::pose() const {
    if (!readyForTheMachineNow()) return {};
    const AnimationState& state = controller->states[std::size_t(state_)];
    // With length 1, a looping state at time 2.25 shows 0.25; a state that does not loop holds its
    // end.
    float t = state.loop ? std::fmod(time_, state.length) : std::min(time_, state.length);
    return poseAt(state, t);
}

bool Animator::conditionHolds(const TransitionCondition& c) const {
    using Test = TransitionCondition::Test;
    // A condition without a slot never holds, so its transition cannot be taken.
    if (c.slot < 0) return false;
    const float v = values_[std::size_t(c.slot)];
    switch (c.test) {
        case Test::IsTrue:
        case Test::TriggerSet: return v != 0;
        case Test::IsFalse: return v == 0;
        case Test::Greater: return v > c.value;
        case Test::Less: return v < c.value;
        case Test::Equal: return v == c.value;
        case Test::NotEqual: return v != c.value;
    }
    return false;
}

// Takes at most one transition per call, the first in list order that holds. Needs a ready
// animator and a filled transitionsFrom.
bool Animator::takeTransition() {
    const AnimationState& state = controller->states[std::size_t(state_)];
    bool waitsForTheEnd = false;
    for (std::size_t i : controller->transitionsFrom[std::size_t(state_)]) {
        const Transition& t = controller->transitions[i];
        if (t.from == -1 && t.to == state_) continue;  // "any state" does not restart its own target
        if (t.afterEnd && time_ < state.length) {
            waitsForTheEnd = true;
            continue;
        }
        bool holds = true;
        // All conditions must hold; an empty list counts as holding.
        for (const auto& c : t.when) holds = holds && conditionHolds(c);
        if (!holds) continue;
        // Triggers are cleared only once the whole transition is certain, so a trigger whose other
        // conditions fail stays set for a later look.
        for (const auto& c : t.when) {
            if (c.test != TransitionCondition::Test::TriggerSet) continue;
            values_[std::size_t(c.slot)] = 0;  // a trigger is used up
        }
        state_ = t.to;
        // Time past the end is dropped: leaving a 0.3 second state at 0.32 starts the next one at
        // 0, not 0.02.
        time_ = 0;
        unsettle();
        return true;
    }
    // If a transition waits for the end of a 0.3 second state, the next look comes at 0.3;
    // otherwise only a changed parameter brings one.
    constexpr float kNever = std::numeric_limits<float>::infinity();
    // A negative length is a negative wait: looked at again in every frame.
    settledUntil_ = !waitsForTheEnd ? kNever : state.length < 0 ? -kNever : state.length;
    return false;
}

// False tells advance to leave the state time alone.
bool Animator::getReady() {
    ensureReady();
    return state_ >= 0 && readyFor_;
}

void Animator::onLateFrame() { advance(deltaTime()); }

}  // namespace engine
