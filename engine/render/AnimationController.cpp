/*
 * Runs a state machine in which each state plays a clip on the owning object and transitions
 * switch states. Game code sets named parameters; Advance moves the current state's time on, poses
 * the object, then takes at most one transition whose conditions and exit time hold. A controller
 * is built through the Add methods or from JSON by Load, which goes through the same methods.
 * States are referred to by name and found by search, while the current one is held as an index,
 * -1 while there are no states.
 */
#include "engine/render/AnimationController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderJson.h"

namespace engine {

using namespace renderjson;

// A name that is already present keeps its type and value, so AddTransition can declare the same
// parameter repeatedly without resetting it. New ones start at 0, which reads as false or not set.
void AnimationController::AddParameter(const std::string& name, AnimatorParameterType type) {
    parameters_.try_emplace(name, Parameter{type, 0.0f});
}

void AnimationController::AddState(AnimatorState state) {
    states_.push_back(std::move(state));
    // The first state added becomes the current one, so a controller can run without
    // SetDefaultState. The object is not posed until Advance or Play.
    if (current_ < 0) {
        current_ = 0;
        stateTime_ = 0.0f;
    }
}

namespace {
AnimatorParameterType ParameterTypeOf(AnimatorCondition::Kind kind) {
    switch (kind) {
    case AnimatorCondition::Kind::Trigger:
        return AnimatorParameterType::Trigger;
    case AnimatorCondition::Kind::If:
    case AnimatorCondition::Kind::IfNot:
        return AnimatorParameterType::Bool;
    // Greater and Less both compare numbers.
    default:
        return AnimatorParameterType::Float;
    }
}
}  // namespace

void AnimationController::AddTransition(AnimatorTransition transition) {
    // Conditions declare the parameters they read, so code-built controllers need no separate list.
    for (const AnimatorCondition& c : transition.conditions) AddParameter(c.parameter, ParameterTypeOf(c.kind));
    // The order of adding is the priority: within a pass, Advance takes the first transition that
    // holds. States are looked up by name at that point, so the target may be added later.
    transitions_.push_back(std::move(transition));
}

// An unknown name changes nothing. Unlike Play, this does not pose the object; the next Advance
// does.
void AnimationController::SetDefaultState(const std::string& name) {
    const int i = StateIndex(name);
    if (i >= 0) {
        current_ = i;
        stateTime_ = 0.0f;
    }
}

// With duplicate names the first one added is found. -1 means there is no such state.
int AnimationController::StateIndex(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Lookup for the setters. A parameter of another type counts as missing and gives the same
// warning, so SetBool on a float leaves it untouched.
AnimationController::Parameter* AnimationController::Find(const std::string& name, AnimatorParameterType type) {
    auto it = parameters_.find(name);
    if (it == parameters_.end() || it->second.type != type) {
        Log::Warning("Animation parameter \"" + name + "\" does not exist on " + GetObject().Name());
        return nullptr;
    }
    return &it->second;
}

// Lookup for the getters. It logs nothing, and they fall back to false or 0 when it finds no
// match.
const AnimationController::Parameter* AnimationController::Find(const std::string& name,
                                                                AnimatorParameterType type) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() || it->second.type != type ? nullptr : &it->second;
}

// The trigger stays set across frames until a transition that tests it is taken or ResetTrigger
// clears it.
void AnimationController::SetTrigger(const std::string& name) {
    if (Parameter* p = Find(name, AnimatorParameterType::Trigger)) p->value = 1.0f;
}
void AnimationController::ResetTrigger(const std::string& name) {
    if (Parameter* p = Find(name, AnimatorParameterType::Trigger)) p->value = 0.0f;
}
void AnimationController::SetBool(const std::string& name, bool value) {
    if (Parameter* p = Find(name, AnimatorParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}
bool AnimationController::GetBool(const std::string& name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Bool);
    return p && p->value != 0.0f;
}
void AnimationController::SetFloat(const std::string& name, float value) {
    if (Parameter* p = Find(name, AnimatorParameterType::Float)) p->value = value;
}
float AnimationController::GetFloat(const std::string& name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Float);
    return p ? p->value : 0.0f;
}
// Matches the name whatever the parameter's type is.
bool AnimationController::HasParameter(const std::string& name) const { return parameters_.count(name) > 0; }
bool AnimationController::IsTriggerSet(const std::string& name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Trigger);
    return p && p->value != 0.0f;
}

// Jumps to a state without looking at transitions, and restarts it if it is already current.
// Parameters, including triggers that are set, keep their values. When the name is unknown it
// returns false and the current state plays on.
bool AnimationController::Play(const std::string& stateName) {
    const int i = StateIndex(stateName);
    if (i < 0) return false;
    current_ = i;
    stateTime_ = 0.0f;
    // Posed at once, so the object shows the new state's start without waiting for the next
    // Advance.
    states_[i].clip.Apply(GetObject(), 0.0f);
    return true;
}

const std::string& AnimationController::CurrentState() const {
    // The method returns a reference, so the empty name needs storage that outlives the call. A
    // state's name is returned from inside states_, so copy it if it must survive a later AddState
    // or Load.
    static const std::string none;
    return current_ >= 0 ? states_[current_].name : none;
}

// Passes through the clip since the state began, not wrapped for loops: 5 seconds into a 2 second
// clip gives 2.5, so an exit time of 2 waits for two full passes. A clip of zero length counts as
// finished, 1.
float AnimationController::NormalizedTime() const {
    if (current_ < 0) return 0.0f;
    const float len = states_[current_].clip.Length();
    return len > 0.0f ? stateTime_ / len : 1.0f;
}

// True when the exit time is reached and all conditions hold; an undeclared parameter fails its
// condition. It just reads: Advance clears the triggers once it knows the transition will be
// taken.
bool AnimationController::Holds(const AnimatorTransition& t) const {
    if (t.hasExitTime && NormalizedTime() < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        auto it = parameters_.find(c.parameter);
        if (it == parameters_.end()) return false;
        const float v = it->second.value;
        switch (c.kind) {
        case AnimatorCondition::Kind::Trigger:
        case AnimatorCondition::Kind::If:
            if (v == 0.0f) return false;
            break;
        case AnimatorCondition::Kind::IfNot:
            if (v != 0.0f) return false;
            break;
        case AnimatorCondition::Kind::Greater:
            // Equality does not pass, and the negated form also makes a NaN value fail.
            if (!(v > c.threshold)) return false;
            break;
        case AnimatorCondition::Kind::Less:
            if (!(v < c.threshold)) return false;
            break;
        }
    }
    return true;
}

void AnimationController::OnUpdate() { Advance(Time::DeltaTime()); }

// One step of the state machine. It does nothing while there are no states, as after a failed
// Load.
void AnimationController::Advance(float seconds) {
    if (current_ < 0) return;
    // Negative steps count as 0. The speed is applied here, so exit times follow it: at speed 2,
    // half a second moves the state on by 1 second of clip time.
    stateTime_ += std::max(0.0f, seconds) * states_[current_].speed;
    // The state being left still shows this frame's pose, so a clip ending on its exit time
    // reaches its last key before the next state takes over.
    states_[current_].clip.Apply(GetObject(), stateTime_);
    const int before = current_;
    // Transitions out of any state are looked at first, then those of the current state.
    const std::string& here = states_[current_].name;
    // Pass 0 looks at the transitions out of any state (empty from), pass 1 at those whose from is
    // the current state.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : transitions_) {
            const bool anyState = t.from.empty();
            if (pass == 0 ? !anyState : (anyState || t.from != here)) continue;
            // Without this, an any-state transition whose condition stays true would restart its
            // own target every frame.
            if (anyState && t.to == here) continue;
            if (!Holds(t)) continue;
            const int target = StateIndex(t.to);
            // Checked before the triggers are cleared, so a transition that leads nowhere does not
            // use them up.
            if (target < 0) continue;
            // Just the triggers tested by this transition are cleared; others stay set for a later
            // step. Holds has already found each parameter, so the lookup by [] adds no entry.
            for (const AnimatorCondition& c : t.conditions)
                if (c.kind == AnimatorCondition::Kind::Trigger) parameters_[c.parameter].value = 0.0f;
            current_ = target;
            stateTime_ = 0.0f;
            // Ends the outer loop as the break ends the inner one, so one call takes one
            // transition. Time past the switch is not carried over: the new state starts at 0.
            pass = 2;
            break;
        }
    }
    // Shows the new state's first pose in the same frame. Whatever its tracks do not address keeps
    // the pose the old clip just gave it.
    if (current_ != before) states_[current_].clip.Apply(GetObject(), 0.0f);
}

// --- JSON description ---

namespace {

// Fills clip from its JSON description; optional fields that are absent keep the defaults. The
// path goes into error messages, so they point at the faulty element.
bool ParseClip(const nlohmann::json& j, const std::string& path, AnimationClip& clip, std::string& error) {
    if (!CheckObject(j, path, {"length", "loop", "interpolation", "tracks"}, error)) return false;
    if (!ReadFloat(j, "length", path, false, clip.length, error)) return false;
    if (!ReadBool(j, "loop", path, false, clip.loop, error)) return false;
    std::string interp = "linear";
    if (!ReadString(j, "interpolation", path, false, interp, error)) return false;
    if (interp == "linear")
        clip.interpolation = AnimationInterpolation::Linear;
    else if (interp == "smooth")
        clip.interpolation = AnimationInterpolation::Smooth;
    else
        return Fail(error, Join(path, "interpolation"), "must be \"linear\" or \"smooth\"");
    // A clip without tracks is valid: it moves nothing, but its length still counts for exit
    // times.
    if (!j.contains("tracks")) return true;
    const auto& tracks = j["tracks"];
    const std::string tracksPath = Join(path, "tracks");
    if (!tracks.is_array()) return Fail(error, tracksPath, "must be an array");
    for (size_t i = 0; i < tracks.size(); ++i) {
        const std::string tp = Index(tracksPath, i);
        const auto& tj = tracks[i];
        if (!CheckObject(tj, tp, {"path", "property", "keys"}, error)) return false;
        AnimationTrack track;
        if (!ReadString(tj, "path", tp, false, track.path, error)) return false;
        std::string property;
        if (!ReadString(tj, "property", tp, true, property, error)) return false;
        if (property == "position")
            track.property = AnimationProperty::Position;
        else if (property == "rotation")
            track.property = AnimationProperty::Rotation;
        else if (property == "scale")
            track.property = AnimationProperty::Scale;
        else
            return Fail(error, Join(tp, "property"), "must be \"position\", \"rotation\" or \"scale\"");
        if (!tj.contains("keys") || !tj["keys"].is_array() || tj["keys"].empty())
            return Fail(error, Join(tp, "keys"), "must be a non-empty array");
        // Starting below 0 lets a first key at 0 pass the check. Times must then rise strictly, so
        // 0, 0.5, 0.5 is refused; Evaluate and Length rely on this order.
        float last = -1.0f;
        for (size_t k = 0; k < tj["keys"].size(); ++k) {
            const std::string kp = Index(Join(tp, "keys"), k);
            const auto& kj = tj["keys"][k];
            if (!CheckObject(kj, kp, {"t", "v"}, error)) return false;
            AnimationKey key;
            if (!ReadFloat(kj, "t", kp, true, key.time, error)) return false;
            if (!ReadVector3(kj, "v", kp, true, key.value, error)) return false;
            if (key.time < 0.0f || key.time <= last)
                return Fail(error, Join(kp, "t"), "key times must be ascending and not negative");
            last = key.time;
            track.keys.push_back(key);
        }
        clip.tracks.push_back(std::move(track));
    }
    return true;
}

// The key that is present picks the kind, looked for in the order trigger, bool, float.
bool ParseCondition(const nlohmann::json& j, const std::string& path, AnimatorCondition& c, std::string& error) {
    if (!CheckObject(j, path, {"trigger", "bool", "value", "float", "greater", "less"}, error)) return false;
    if (j.contains("trigger")) {
        c.kind = AnimatorCondition::Kind::Trigger;
        return ReadString(j, "trigger", path, true, c.parameter, error);
    }
    if (j.contains("bool")) {
        // "value" may be left out and then means true. {"bool": "open", "value": false} becomes
        // IfNot, which holds while open is false.
        bool value = true;
        if (!ReadString(j, "bool", path, true, c.parameter, error) || !ReadBool(j, "value", path, false, value, error))
            return false;
        c.kind = value ? AnimatorCondition::Kind::If : AnimatorCondition::Kind::IfNot;
        return true;
    }
    if (j.contains("float")) {
        if (!ReadString(j, "float", path, true, c.parameter, error)) return false;
        // A condition holds a single bound. A range such as 1 to 3 takes two conditions on the
        // same parameter, since a transition needs all of its conditions to hold.
        if (j.contains("greater")) {
            c.kind = AnimatorCondition::Kind::Greater;
            return ReadFloat(j, "greater", path, true, c.threshold, error);
        }
        if (j.contains("less")) {
            c.kind = AnimatorCondition::Kind::Less;
            return ReadFloat(j, "less", path, true, c.threshold, error);
        }
        return Fail(error, path, "a float condition needs \"greater\" or \"less\"");
    }
    return Fail(error, path, "needs \"trigger\", \"bool\" or \"float\"");
}

}  // namespace

// Replaces the whole controller with the description in j. The sections are read in a fixed order,
// because transitions are checked against the parameters and states already loaded, and the
// default state against the states. On failure it returns false with the reason in error, and the
// controller is left empty rather than half loaded or as it was before.
bool AnimationController::Load(const nlohmann::json& j, std::string& error) {
    parameters_.clear();
    states_.clear();
    transitions_.clear();
    current_ = -1;
    stateTime_ = 0.0f;
    // Returns false so that it can close a return statement: in "return Fail(...), failed()" the
    // comma operator first records the error, then clears the controller and yields false.
    auto failed = [&] {
        parameters_.clear();
        states_.clear();
        transitions_.clear();
        current_ = -1;
        return false;
    };
    if (!CheckObject(j, "", {"parameters", "states", "transitions", "defaultState"}, error)) return failed();

    if (j.contains("parameters")) {
        if (!j["parameters"].is_array()) return Fail(error, "parameters", "must be an array"), failed();
        for (size_t i = 0; i < j["parameters"].size(); ++i) {
            const std::string p = Index("parameters", i);
            const auto& pj = j["parameters"][i];
            if (!CheckObject(pj, p, {"name", "type", "default"}, error)) return failed();
            std::string name, type;
            if (!ReadString(pj, "name", p, true, name, error) || !ReadString(pj, "type", p, true, type, error))
                return failed();
            if (type == "trigger") {
                AddParameter(name, AnimatorParameterType::Trigger);
            } else if (type == "bool") {
                bool def = false;
                if (!ReadBool(pj, "default", p, false, def, error)) return failed();
                AddParameter(name, AnimatorParameterType::Bool);
                // AddParameter starts the value at 0, so the default is stored afterwards.
                parameters_[name].value = def ? 1.0f : 0.0f;
            } else if (type == "float") {
                float def = 0.0f;
                if (!ReadFloat(pj, "default", p, false, def, error)) return failed();
                AddParameter(name, AnimatorParameterType::Float);
                parameters_[name].value = def;
            } else {
                return Fail(error, Join(p, "type"), "must be \"trigger\", \"bool\" or \"float\""), failed();
            }
        }
    }

    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
        return Fail(error, "states", "must be a non-empty array"), failed();
    for (size_t i = 0; i < j["states"].size(); ++i) {
        const std::string p = Index("states", i);
        const auto& sj = j["states"][i];
        if (!CheckObject(sj, p, {"name", "speed", "clip"}, error)) return failed();
        AnimatorState state;
        if (!ReadString(sj, "name", p, true, state.name, error)) return failed();
        // Names must be unique because transitions refer to states by name, and StateIndex would
        // find just the first of two.
        if (state.name.empty() || StateIndex(state.name) >= 0)
            return Fail(error, Join(p, "name"), "must be a unique, non-empty name"), failed();
        if (!ReadFloat(sj, "speed", p, false, state.speed, error)) return failed();
        if (sj.contains("clip") && !ParseClip(sj["clip"], Join(p, "clip"), state.clip, error)) return failed();
        // The clip has no name field of its own in the JSON, so it takes the state's.
        state.clip.name = state.name;
        AddState(std::move(state));
    }

    if (j.contains("transitions")) {
        if (!j["transitions"].is_array()) return Fail(error, "transitions", "must be an array"), failed();
        for (size_t i = 0; i < j["transitions"].size(); ++i) {
            const std::string p = Index("transitions", i);
            const auto& tj = j["transitions"][i];
            if (!CheckObject(tj, p, {"from", "to", "conditions", "exitTime"}, error)) return failed();
            AnimatorTransition t;
            if (!ReadString(tj, "from", p, false, t.from, error) || !ReadString(tj, "to", p, true, t.to, error))
                return failed();
            // "*" and a missing "from" both mean any state, which Advance recognises by the empty
            // string.
            if (t.from == "*") t.from.clear();
            if (!t.from.empty() && StateIndex(t.from) < 0)
                return Fail(error, Join(p, "from"), "names no state \"" + t.from + "\""), failed();
            if (StateIndex(t.to) < 0) return Fail(error, Join(p, "to"), "names no state \"" + t.to + "\""), failed();
            if (tj.contains("exitTime")) {
                // The presence of the field is what counts, so an exitTime of 0 differs from none.
                // The unit is passes through the clip, not seconds: 0.5 is halfway, 1 the end of
                // the first pass.
                t.hasExitTime = true;
                if (!ReadFloat(tj, "exitTime", p, true, t.exitTime, error)) return failed();
            }
            if (tj.contains("conditions")) {
                const std::string cp = Join(p, "conditions");
                if (!tj["conditions"].is_array()) return Fail(error, cp, "must be an array"), failed();
                for (size_t c = 0; c < tj["conditions"].size(); ++c) {
                    AnimatorCondition cond;
                    if (!ParseCondition(tj["conditions"][c], Index(cp, c), cond, error)) return failed();
                    const AnimatorParameterType wanted = ParameterTypeOf(cond.kind);
                    auto declared = parameters_.find(cond.parameter);
                    // AddParameter would silently keep the declared type, so a clash is refused
                    // here. A parameter missing from the list is accepted, and AddTransition
                    // declares it below.
                    if (declared != parameters_.end() && declared->second.type != wanted)
                        return Fail(error, Index(cp, c), "parameter \"" + cond.parameter + "\" is declared with another type"),
                               failed();
                    t.conditions.push_back(cond);
                }
            }
            if (t.conditions.empty() && !t.hasExitTime)
                return Fail(error, p, "needs conditions or an exitTime, or it would fire every frame"), failed();
            AddTransition(std::move(t));
        }
    }

    // Without this field the first state in the list stays current, as AddState set it.
    if (j.contains("defaultState")) {
        std::string def;
        if (!ReadString(j, "defaultState", "", true, def, error)) return failed();
        if (StateIndex(def) < 0) return Fail(error, "defaultState", "names no state \"" + def + "\""), failed();
        SetDefaultState(def);
    }
    return true;
}

}  // namespace engine
