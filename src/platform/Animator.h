#pragma once
// Runs an animation state machine (an asset) for its object: parameters set
// by components, a playback speed, the current state and how long it lasts.
#include "platform/Animation.h"
#include "platform/Component.h"

#include <array>
#include <limits>
#include <vector>

namespace engine {

class Animator final : public Component {
public:
    static constexpr std::string_view kTypeName = "Animator";

    AnimatorRef controller;
    float speed = 1;

    Animator() { animator_ = true; }

    void bind(Binder& b) override;
    void onCreate() override;
    void onLateFrame() override;

    // A parameter set in every frame, kept by the component that sets it:
    // its place among the state machine's parameters is found at the first
    // set, and again only for another state machine.
    class Parameter {
    public:
        explicit Parameter(std::string_view name) : name_(name) {}
        std::string_view name() const { return name_; }

    private:
        friend class Animator;
        std::string_view name_;
        const AnimatorDesc* controller_ = nullptr;
        ParameterKind kind_ = ParameterKind::Float;
        int index_ = -1;
    };

    void setFloat(std::string_view parameter, float value);
    void setFloat(Parameter& parameter, float value) { setValue(parameter, ParameterKind::Float, value); }
    void setBool(Parameter& parameter, bool value) {
        setValue(parameter, ParameterKind::Bool, value ? 1.0f : 0.0f);
    }
    void setInteger(std::string_view parameter, int value);
    void setBool(std::string_view parameter, bool value);
    void setTrigger(std::string_view parameter);
    void resetTrigger(std::string_view parameter);
    float getFloat(std::string_view parameter) const;
    bool getBool(std::string_view parameter) const;

    // Length in seconds of the state now playing (0 without a state machine).
    float currentStateLength() const;
    std::string_view currentStateName() const;
    float stateTime() const { return time_; }
    AnimationPose pose() const;

    // Advances by a number of seconds of game time (times the playback speed).
    // Every animator of the scene comes here in every frame, nearly always
    // ready and settled: that path is inline, getting ready a call of its own.
    void advance(float seconds) {
        if ((state_ < 0 || readyFor_ != controller.get()) && !getReady()) return;
        time_ += seconds * speed;
        // One compare lets through every frame whose transitions are to be
        // looked at (a few more only for a state time that is no number).
        if (!(time_ < settledUntil_)) lookAgain();
    }

private:
    int parameterIndex(std::string_view parameter, ParameterKind kind) const;
    void setValue(std::string_view parameter, ParameterKind kind, float value);
    void setValue(Parameter& parameter, ParameterKind kind, float value);
    void setValueAt(int index, float value);
    bool conditionHolds(const TransitionCondition& c) const;
    bool takeTransition();
    void ensureReady();
    // Readies the state machine; false when there is none to run.
    [[gnu::noinline]] bool getReady();

    void lookAgain() {
        if (settledUntil_ < 0 || time_ >= settledUntil_) takeTransition();
    }
    void unsettle() { settledUntil_ = -std::numeric_limits<float>::infinity(); }
    // Whether the state and the values are those of the state machine now
    // given: another one given since (an inspector's or a script's `set`)
    // has states and parameters of its own, and starts at its default.
    bool readyForTheMachineNow() const { return state_ >= 0 && readyFor_ && readyFor_ == controller.get(); }

    // One value per parameter. State machines have a handful of parameters:
    // those fit in the animator itself, so making one allocates nothing.
    class Values {
    public:
        void assign(std::size_t count) {
            many_.assign(count > few_.size() ? count : 0, 0.0f);
            few_.fill(0.0f);
            data_ = many_.empty() ? few_.data() : many_.data();
        }
        float& operator[](std::size_t i) { return data_[i]; }
        float operator[](std::size_t i) const { return data_[i]; }

    private:
        std::array<float, 8> few_{};
        std::vector<float> many_;
        float* data_ = few_.data();
    };
    Values values_;
    int state_ = -1;
    const AnimatorDesc* readyFor_ = nullptr;  // the state machine state_ and values_ belong to
    float time_ = 0;
    // After a look at the transitions found none to take, none can be taken
    // before a parameter changes or the state time reaches this (the end of
    // the state, for transitions that wait for it). Negative: look again.
    // Kept as minus infinity, which every state time passes in one compare.
    float settledUntil_ = -std::numeric_limits<float>::infinity();
};

}  // namespace engine
