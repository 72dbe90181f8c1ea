// AnimatorController: the animation asset assets/anim/<name>.json — parameters, clips of atlas
// sprites with events, states with their scripts, and transitions. Loaded once, shared by animators.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/MethodArg.h"

namespace engine {

class Engine;
class StateMachineBehaviour;
class TypeInfo;

enum class AnimatorParameterType { FLOAT, INT, BOOL, TRIGGER };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::FLOAT;
    /// The starting value (bools and triggers store 0 or 1).
    float defaultValue = 0;
};

enum class AnimatorConditionMode { GREATER, LESS, EQUALS, NOT_EQUAL, IF, IF_NOT };

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::IF;
    float threshold = 0;
};

struct AnimatorTransition {
    int target = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalised time from which the transition may fire; below 1 on a looping state, once per pass.
    float exitTime = 1;
    /// Normalised time the target state starts from.
    float offset = 0;
    /// Any-state transitions only: whether it may restart the state it leads to.
    bool canTransitionToSelf = true;
};

struct AnimationEvent {
    /// Seconds into the clip.
    float time = 0;
    std::string function;
    MethodArg argument;
};

struct AnimationClip {
    std::string name;
    /// Sprite names "<atlas>/<sprite>", shown one after another at `frameRate`.
    std::vector<std::string> frames;
    float frameRate = 12;
    bool loop = true;
    std::vector<AnimationEvent> events;

    /// Seconds of one pass.
    float Length() const { return frames.empty() ? 0 : static_cast<float>(frames.size()) / frameRate; }
};

/// A script of a state: its registered type and the instance data set up (copied into each animator).
struct StateScript {
    const TypeInfo* type = nullptr;
    std::shared_ptr<StateMachineBehaviour> prototype;
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // -1: no clip, the state shows nothing new and lasts one second per pass
    float speed = 1;
    bool loop = true;
    std::vector<StateScript> scripts;
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    /// Checked before the current state's own transitions, from whichever state plays.
    std::vector<AnimatorTransition> anyStateTransitions;
    int defaultState = 0;

    /// Loads assets/anim/<name>.json; throws LoadError naming the file and the state, transition or field.
    static std::shared_ptr<AnimatorController> Load(Engine& engine, const std::string& name);
    /// Builds a controller from parsed data; `file` names it in errors.
    static std::shared_ptr<AnimatorController> Parse(Engine& engine, const std::string& name, const Json& data,
                                                     const std::string& file);

    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view parameterName) const;
    const AnimationClip* ClipOf(const AnimatorState& state) const { return state.clip < 0 ? nullptr : &clips[state.clip]; }
    /// Seconds of one pass of `state` at its own speed.
    float LengthOf(const AnimatorState& state) const;
};

}  // namespace engine
