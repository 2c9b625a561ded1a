#pragma once
// A state machine of procedural clips driven by named parameters (triggers, bools, floats), the way
// the game addresses its animations: SetTrigger("Fly Die"), SetBool("Fly Idle", false). States
// switch instantly (no cross-fade); the current clip poses the object in OnUpdate with game time.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/render/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Float };

struct AnimatorCondition {
    enum class Kind { Trigger, If, IfNot, Greater, Less };
    Kind kind = Kind::Trigger;
    std::string parameter;
    float threshold = 0.0f;  // for Greater and Less
};

struct AnimatorTransition {
    // The state it leaves; empty leaves any state (but never re-enters `to` from itself).
    std::string from;
    std::string to;
    // All must hold; triggers among them are consumed when the transition fires.
    std::vector<AnimatorCondition> conditions;
    // Also waits until the state has played this fraction of its clip (1 = one full pass).
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;  // clip seconds per second of game time
};

class AnimationController : public Component {
public:
    // --- building (from code, or from a JSON description with Load) ---
    void AddParameter(const std::string& name, AnimatorParameterType type);
    // The first state added is the default state.
    void AddState(AnimatorState state);
    void AddTransition(AnimatorTransition transition);
    void SetDefaultState(const std::string& name);
    // Replaces everything with a JSON description; on bad input returns false, names the field in
    // error and leaves the controller empty. Format in docs/render.md.
    bool Load(const nlohmann::json& description, std::string& error);

    // --- parameters (a name that was never declared logs a warning and is ignored) ---
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    bool HasParameter(const std::string& name) const;
    // True while a trigger is set and not yet consumed.
    bool IsTriggerSet(const std::string& name) const;

    // --- playback ---
    // Switches to a state at once, from its start; false when there is no such state.
    bool Play(const std::string& stateName);
    // Name of the current state (empty before any state exists).
    const std::string& CurrentState() const;
    bool IsInState(const std::string& name) const { return CurrentState() == name; }
    // Seconds of game time spent in the current state, times its speed.
    float StateTime() const { return stateTime_; }
    // StateTime over the clip length (1 = one pass played).
    float NormalizedTime() const;
    // Advances by seconds of game time: fires at most one transition, then poses the clip.
    void Advance(float seconds);

protected:
    void OnUpdate() override;

private:
    struct Parameter {
        AnimatorParameterType type;
        float value = 0.0f;  // bools and triggers: 0 or 1
    };
    Parameter* Find(const std::string& name, AnimatorParameterType type);
    const Parameter* Find(const std::string& name, AnimatorParameterType type) const;
    bool Holds(const AnimatorTransition& t) const;
    int StateIndex(const std::string& name) const;

    std::map<std::string, Parameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int current_ = -1;
    float stateTime_ = 0.0f;
};

}  // namespace engine
