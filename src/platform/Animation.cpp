/*
 * Turns an animator's JSON into an AnimatorDesc and samples a state's tracks at a given time.
 * parseAnimator reads parameters first, then states, then the default and the transitions, because
 * each later part refers to names from the earlier ones. The readers return an error message, or
 * nothing on success, and the first error ends the parse with the output partly filled. Condition
 * slots stay at -1 and transitionsFrom stays empty here; both must be filled in before an Animator
 * can run the result.
 */
#include "platform/Animation.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Keyframes::at(float time, float otherwise) const {
    if (keys.empty()) return otherwise;
    if (time <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, v1] = keys[i];
        // Two keys at the same time make a jump: the earlier value holds at that instant, the
        // later one starts just after it.
        if (time <= t1) {
            const auto& [t0, v0] = keys[i - 1];
            float span = t1 - t0;
            return span <= 0 ? v1 : v0 + (v1 - v0) * (time - t0) / span;
        }
    }
    return keys.back().second;
}

// The result is an index into states, or -1 for an unknown name, which callers must test before
// using it.
int AnimatorDesc::stateIndex(const std::string& stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

// A track without keys falls back to the neutral value, 1 for scale and alpha and 0 for the rest,
// so it leaves the object as it is. The picture pointer refers into the state, so the pose must
// not outlive it.
AnimationPose poseAt(const AnimationState& state, float time) {
    AnimationPose pose;
    pose.scale = state.scale.at(time, 1);
    pose.offsetX = state.offsetX.at(time, 0);
    pose.offsetY = state.offsetY.at(time, 0);
    pose.rotation = state.rotation.at(time, 0);
    pose.alpha = state.alpha.at(time, 1);
    // The last entry already reached wins, so the list is expected in time order. The small
    // tolerance lets a key count as reached when rounding leaves the time just short of it.
    for (const auto& [t, picture] : state.pictures)
        if (time + 1e-6f >= t) pose.picture = &picture;
    return pose;
}

namespace {

using json = nlohmann::json;

// Splits each key over one Keyframes per value: the offset key [0.15, 0, 10] adds (0.15, 0) to the
// first target and (0.15, 10) to the second. The caller must pass as many targets as values.
std::optional<std::string> readKeys(const json& track, std::size_t values, std::vector<Keyframes*> into) {
    if (!track.is_array()) return "must be a list of [time, value] keys";
    float last = -1;
    for (const auto& key : track) {
        if (!key.is_array() || key.size() != values + 1 ||
            !std::all_of(key.begin(), key.end(), [](const json& v) { return v.is_number(); }))
            return "each key must be [time" + std::string(values == 2 ? ", x, y]" : ", value]");
        float t = key[0].get<float>();
        // Equal times pass, which is how a track can jump.
        if (t < last) return "key times must not go back";
        last = t;
        for (std::size_t v = 0; v < values; ++v) into[v]->keys.emplace_back(t, key[v + 1].get<float>());
    }
    return std::nullopt;
}

std::optional<std::string> readState(const std::string& name, const json& j, AnimationState& state) {
    if (!j.is_object()) return "state \"" + name + "\" must be an object";
    state.name = name;
    if (j.contains("length")) {
        // Zero must be refused: Animator::pose takes the remainder of the time by this length for
        // a looping state.
        if (!j["length"].is_number() || j["length"].get<float>() <= 0)
            return "state \"" + name + "\": \"length\" must be a positive number of seconds";
        state.length = j["length"].get<float>();
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return "state \"" + name + "\": \"loop\" must be true or false";
        state.loop = j["loop"].get<bool>();
    }
    struct Track {
        const char* key;
        std::size_t values;
        std::vector<Keyframes*> into;
    };
    // One table drives all numeric tracks; each entry points at the fields of this state that
    // receive its values. A track missing from the JSON stays without keys.
    for (const Track& t : {Track{"scale", 1, {&state.scale}}, Track{"offset", 2, {&state.offsetX, &state.offsetY}},
                           Track{"rotation", 1, {&state.rotation}}, Track{"alpha", 1, {&state.alpha}}}) {
        if (!j.contains(t.key)) continue;
        if (auto bad = readKeys(j[t.key], t.values, t.into))
            return "state \"" + name + "\": \"" + t.key + "\" " + *bad;
    }
    if (j.contains("picture")) {
        for (const auto& key : j["picture"]) {
            if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_string())
                return "state \"" + name + "\": \"picture\" keys must be [time, \"picture\"]";
            state.pictures.emplace_back(key[0].get<float>(), key[1].get<std::string>());
        }
    }
    // A misspelt key is reported instead of being silently ignored. A new state key must be added
    // to this list as well as read above.
    for (const auto& item : j.items()) {
        static const char* known[] = {"length", "loop", "scale", "offset", "rotation", "alpha", "picture"};
        const std::string& key = item.key();
        if (std::find_if(std::begin(known), std::end(known), [&key](const char* k) { return key == k; }) ==
            std::end(known))
            return "state \"" + name + "\": unknown key \"" + key + "\"";
    }
    return std::nullopt;
}

// Two elements are a test on a boolean or trigger, three a comparison with a number. The kind
// comes from desc.parameters, so those must be parsed already.
std::optional<std::string> readCondition(const json& c, const AnimatorDesc& desc, TransitionCondition& out) {
    using Test = TransitionCondition::Test;
    if (!c.is_array() || c.size() < 2 || !c[0].is_string() || !c[1].is_string())
        return "a condition must be [parameter, test] or [parameter, op, number]";
    out.parameter = c[0].get<std::string>();
    auto kind = desc.parameters.find(out.parameter);
    if (kind == desc.parameters.end()) return "condition on unknown parameter \"" + out.parameter + "\"";
    std::string op = c[1].get<std::string>();
    if (c.size() == 2) {
        if (op == "true") out.test = Test::IsTrue;
        else if (op == "false") out.test = Test::IsFalse;
        else if (op == "set") out.test = Test::TriggerSet;
        else return "unknown test \"" + op + "\"";
        bool trigger = kind->second == ParameterKind::Trigger;
        // Rejects both mismatches at once: "set" on a parameter that is no trigger, and "true" or
        // "false" on a trigger.
        if ((out.test == Test::TriggerSet) != trigger)
            return "parameter \"" + out.parameter + "\": triggers take \"set\", booleans \"true\"/\"false\"";
        // What still gets this far with a numeric parameter is "true" or "false".
        if (!trigger && kind->second != ParameterKind::Bool)
            return "parameter \"" + out.parameter + "\" is a number: compare it with >, <, == or !=";
        return std::nullopt;
    }
    if (c.size() != 3 || !c[2].is_number()) return "a comparison must be [parameter, op, number]";
    if (kind->second != ParameterKind::Float && kind->second != ParameterKind::Int)
        return "parameter \"" + out.parameter + "\" is not a number";
    out.value = c[2].get<float>();
    if (op == ">") out.test = Test::Greater;
    else if (op == "<") out.test = Test::Less;
    else if (op == "==") out.test = Test::Equal;
    else if (op == "!=") out.test = Test::NotEqual;
    else return "unknown comparison \"" + op + "\"";
    return std::nullopt;
}

std::optional<std::string> readTransition(const json& t, const AnimatorDesc& desc, Transition& out) {
    if (!t.is_object() || !t.contains("from") || !t.contains("to") || !t["from"].is_string() ||
        !t["to"].is_string())
        return "a transition needs \"from\" and \"to\" state names";
    std::string from = t["from"].get<std::string>(), to = t["to"].get<std::string>();
    // "*" gives -1, the same value stateIndex returns for an unknown name, so the check below has
    // to look at the name too.
    out.from = from == "*" ? -1 : desc.stateIndex(from);
    out.to = desc.stateIndex(to);
    if (from != "*" && out.from < 0) return "transition from unknown state \"" + from + "\"";
    if (out.to < 0) return "transition to unknown state \"" + to + "\"";
    out.afterEnd = t.value("afterEnd", false);
    // Without conditions the transition holds at once, or at the end of the state when afterEnd is
    // set.
    if (t.contains("when")) {
        if (!t["when"].is_array()) return "\"when\" must be a list of conditions";
        for (const auto& c : t["when"]) {
            TransitionCondition condition;
            if (auto bad = readCondition(c, desc, condition)) return bad;
            out.when.push_back(condition);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> parseAnimator(const json& j, AnimatorDesc& out) {
    if (!j.is_object()) return "an animator must be an object";
    if (j.contains("parameters")) {
        if (!j["parameters"].is_object()) return "\"parameters\" must map names to kinds";
        for (const auto& [name, kind] : j["parameters"].items()) {
            std::string k = kind.is_string() ? kind.get<std::string>() : "";
            if (k == "float") out.parameters[name] = ParameterKind::Float;
            else if (k == "int") out.parameters[name] = ParameterKind::Int;
            else if (k == "bool") out.parameters[name] = ParameterKind::Bool;
            else if (k == "trigger") out.parameters[name] = ParameterKind::Trigger;
            else return "parameter \"" + name + "\": kind must be float, int, bool or trigger";
        }
    }
    // At least one state is required so that the initial defaultState of 0 is a valid index.
    if (!j.contains("states") || !j["states"].is_object() || j["states"].empty())
        return "an animator needs at least one state in \"states\"";
    // The JSON library's default object type iterates in key order, so states are indexed
    // alphabetically, not as written. Without a "default", the alphabetically first state is
    // therefore the starting one.
    for (const auto& [name, state] : j["states"].items()) {
        AnimationState s;
        if (auto bad = readState(name, state, s)) return bad;
        out.states.push_back(std::move(s));
    }
    if (j.contains("default")) {
        if (!j["default"].is_string()) return "\"default\" must name a state";
        out.defaultState = out.stateIndex(j["default"].get<std::string>());
        if (out.defaultState < 0) return "default state \"" + j["default"].get<std::string>() + "\" does not exist";
    }
    if (j.contains("transitions")) {
        if (!j["transitions"].is_array()) return "\"transitions\" must be a list";
        // List order is kept, and Animator::takeTransition takes the first transition that holds.
        for (const auto& t : j["transitions"]) {
            Transition transition;
            if (auto bad = readTransition(t, out, transition)) return bad;
            out.transitions.push_back(std::move(transition));
        }
    }
    return std::nullopt;
}

}  // namespace engine
