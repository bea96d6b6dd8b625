#pragma once
// Animation state machines as assets describe them. Parameters (float, int,
// bool, trigger) are set by components; transitions test them; each state
// plays for its length, looping or not, and may move, scale, turn, fade or
// swap the picture of its object.
//
// ANIMATOR: {"parameters": {"tap": "bool", "Speed_1": "float", "go": "trigger"},
//            "default": "idle",
//            "states": {"idle": {"length": 1, "loop": true},
//                       "tap":  {"length": 0.3, "loop": false,
//                                "scale": [[0, 1], [0.1, 0.8], [0.3, 1]],
//                                "offset": [[0, 0, 0], [0.15, 0, 10]],
//                                "rotation": [[0, 0], [1, 90]],
//                                "alpha": [[0, 1]],
//                                "picture": [[0, "a"], [0.15, "b"]]}},
//            "transitions": [{"from": "idle", "to": "tap", "when": [["tap", "true"]]},
//                            {"from": "tap", "to": "idle", "afterEnd": true}]}
// A condition is [param, "true"|"false"|"set"] or [param, ">"|"<"|"=="|"!=", number].
// "from": "*" leaves any state. Keys are [time, value...]; values in between
// are interpolated, a picture holds until its next key.
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class ParameterKind { Float, Int, Bool, Trigger };

struct Keyframes {
    std::vector<std::pair<float, float>> keys;  // time, value
    float at(float time, float otherwise) const;
};

struct AnimationState {
    std::string name;
    float length = 1;
    bool loop = true;
    Keyframes scale, offsetX, offsetY, rotation, alpha;
    std::vector<std::pair<float, std::string>> pictures;
};

struct TransitionCondition {
    enum class Test { IsTrue, IsFalse, TriggerSet, Greater, Less, Equal, NotEqual };
    std::string parameter;
    Test test = Test::IsTrue;
    float value = 0;
    int slot = -1;  // the parameter's place among an animator's values, found at load
};

struct Transition {
    int from = -1;  // -1: any state
    int to = 0;
    bool afterEnd = false;
    std::vector<TransitionCondition> when;
};

struct AnimatorDesc {
    std::string name;
    std::map<std::string, ParameterKind, std::less<>> parameters;
    std::vector<AnimationState> states;
    std::vector<Transition> transitions;
    // For each state, the transitions that may leave it, in their order.
    std::vector<std::vector<std::size_t>> transitionsFrom;
    int defaultState = 0;
    std::string file;
    int stateIndex(const std::string& name) const;
};

// What the current state does to its object's picture at this moment.
struct AnimationPose {
    float scale = 1;
    float offsetX = 0;
    float offsetY = 0;
    float rotation = 0;  // degrees, counter-clockwise
    float alpha = 1;
    const std::string* picture = nullptr;  // picture shown instead of the object's own
};

std::optional<std::string> parseAnimator(const nlohmann::json& json, AnimatorDesc& out);
AnimationPose poseAt(const AnimationState& state, float time);

}  // namespace engine
