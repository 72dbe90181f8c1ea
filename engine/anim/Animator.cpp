/*
 * Plays one controller's state machine for one object and writes the resulting clip frame to its
 * SpriteRenderer. Parameters of every type are kept as floats in values, indexed like the
 * controller's parameter list, and scripts holds this animator's own state scripts, indexed by
 * state. Advance is the step: it moves normalizedTime, fires the clip events passed, tries
 * transitions, updates the state scripts and shows the frame, in that order. Switching state
 * raises stateSerial, so code that has just called a handler compares it and stops if the state
 * changed meanwhile. Parameter calls made without a controller warn, and reads then give zero or
 * false.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// Only the controller's name and the speed are described as fields; the playing state is built
// from that name through Awake.
void Animator::Describe(TypeBuilder<Animator>& t) { t.Field("controller", &Animator::controller).Field("speed", &Animator::speed); }

namespace {

// A copy of a state script with the field values the controller file gave its prototype.
std::unique_ptr<StateMachineBehaviour> CopyScript(const StateScript& script) {
    // The cast relies on script.type being a StateMachineBehaviour type; nothing here checks it.
    std::unique_ptr<StateMachineBehaviour> copy(static_cast<StateMachineBehaviour*>(script.type->Create().release()));
    CloneContext ctx;
    // Climbs the base types too, so inherited fields are copied along with the script's own.
    for (const TypeInfo* t = script.type; t; t = t->base())
        for (const FieldInfo& f : t->fields()) f.copy(*script.prototype, *copy, ctx);
    return copy;
}

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::FLOAT: return "float";
        case AnimatorParameterType::INT: return "int";
        case AnimatorParameterType::BOOL: return "bool";
        case AnimatorParameterType::TRIGGER: return "trigger";
    }
    return "?";
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Awake() {
    // A controller set before Awake is kept as it is; loading it again would reset its parameters
    // and state.
    if (!controller.empty() && !controllerAsset) SetController(controller);
}

// registered records that Add took place, so OnDisable calls Remove only for an animator that
// joined.
void Animator::OnEnable() {
    if (auto* module = engine().GetModule<Animation>()) {
        module->Add(*this);
        registered = true;
    } else {
        WarnOnce("anim: " + gameObject().name() + ": the engine has no Animation module; the animator stays still");
    }
}

void Animator::OnDisable() {
    if (!registered) return;
    if (auto* module = engine().GetModule<Animation>()) module->Remove(*this);
    registered = false;
}

// Goes through the module's cache when there is one and otherwise loads the file directly. A
// failure is logged and leaves the animator with no controller, not with the old one.
void Animator::SetController(const std::string& name) {
    controller = name;
    auto* module = engine().GetModule<Animation>();
    try {
        SetController(module ? module->Controller(name) : AnimatorController::Load(engine(), name));
    } catch (const std::exception& e) {
        engine().log.Error("anim: " + gameObject().name() + ": " + e.what());
        // The explicit empty pointer picks the overload that takes an asset.
        SetController(std::shared_ptr<const AnimatorController>());
        controller = name;
    }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> asset) {
    // Only a state whose enter scripts were started hears an exit. This has to come before the
    // asset is replaced, because Info reads the old controller.
    if (entered && controllerAsset && current >= 0) {
        AnimatorStateInfo info = Info();
        for (auto& s : scripts[current]) engine().Guard(*this, "OnStateExit", [&] { s->OnStateExit(*this, info, 0); });
    }
    controllerAsset = std::move(asset);
    values.clear();
    scripts.clear();
    current = -1;
    entered = false;
    if (!controllerAsset) return;
    controller = controllerAsset->name;
    // values must stay parallel to the parameter list, since FindParameter's index and each
    // condition's index are used on it directly.
    for (const auto& p : controllerAsset->parameters) values.push_back(p.defaultValue);
    scripts.resize(controllerAsset->states.size());
    // Each animator gets its own copies, so two objects playing one controller do not share script
    // fields.
    for (size_t i = 0; i < controllerAsset->states.size(); ++i)
        for (const StateScript& s : controllerAsset->states[i].scripts) scripts[i].push_back(CopyScript(s));
    // The default state's scripts hear OnStateEnter on the first update, once every object is awake.
    current = controllerAsset->defaultState;
    normalizedTime = 0;
    freshState = true;
    ++stateSerial;
    // The first frame is shown at once instead of waiting for the next Advance.
    ShowFrame();
}

// ---- parameters ------------------------------------------------------------------------------

void Animator::WarnOnce(const std::string& message) const {
    // insert reports false for a text already in the set, so a call repeated every frame logs once
    // per animator.
    if (warned.insert(message).second) engine().log.Warning(message);
}

bool Animator::Ready(std::string_view action, std::string_view name) const {
    if (controllerAsset) return true;
    WarnOnce("anim: " + gameObject().name() + ": " + std::string(action) + " '" + std::string(name) +
             "' on an animator without a controller");
    return false;
}

// Called for every parameter set and read each frame: the name becomes a string only for a warning.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* action) const {
    // Returns the index into values, or -1 for a missing controller, an unknown name or a wrong
    // type. Setters then do nothing and getters give zero or false.
    if (!Ready(action, name)) return -1;
    const int index = controllerAsset->FindParameter(name);
    if (index < 0) {
        WarnOnce("anim: " + gameObject().name() + ": controller '" + controllerAsset->name + "' has no parameter '" + std::string(name) + "'");
        return -1;
    }
    const AnimatorParameterType actual = controllerAsset->parameters[index].type;
    // Reading a trigger as a bool is allowed: it tells whether the trigger is still set.
    const bool readsTrigger = type == AnimatorParameterType::BOOL && actual == AnimatorParameterType::TRIGGER &&
                              std::string_view(action) == "GetBool";
    // The exception is tied to GetBool, so SetBool on a trigger is still refused.
    if (actual != type && !readsTrigger) {
        WarnOnce("anim: " + gameObject().name() + ": " + action + " on parameter '" + std::string(name) + "', which is a " + TypeName(actual));
        return -1;
    }
    return index;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::FLOAT, "SetFloat"); i >= 0) values[i] = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, AnimatorParameterType::INT, "SetInteger"); i >= 0) values[i] = static_cast<float>(value);
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::BOOL, "SetBool"); i >= 0) values[i] = value ? 1.0f : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    // The trigger stays at 1 until a transition that tests it is taken or ResetTrigger clears it.
    if (int i = Parameter(name, AnimatorParameterType::TRIGGER, "SetTrigger"); i >= 0) values[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::TRIGGER, "ResetTrigger"); i >= 0) values[i] = 0;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::FLOAT, "GetFloat");
    return i >= 0 ? values[i] : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::INT, "GetInteger");
    return i >= 0 ? static_cast<int>(values[i]) : 0;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::BOOL, "GetBool");
    return i >= 0 && values[i] != 0;
}
// Unlike the getters, this asks without a warning when the name or the controller is missing.
bool Animator::HasParameter(std::string_view name) const {
    return controllerAsset && controllerAsset->FindParameter(name) >= 0;
}

// ---- states ----------------------------------------------------------------------------------

bool Animator::HasState(std::string_view stateName) const {
    return controllerAsset && controllerAsset->FindState(stateName) >= 0;
}

AnimatorStateInfo Animator::Info() const {
    // With nothing playing the info is a default one. Otherwise normalizedTime is handed out
    // unwrapped: 2.25 on a looping state means a quarter into the third pass.
    if (!controllerAsset || current < 0) return {};
    const AnimatorState& s = controllerAsset->states[current];
    return AnimatorStateInfo{s.name, controllerAsset->LengthOf(s), normalizedTime, s.loop, s.speed};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0) {
        WarnOnce("anim: " + gameObject().name() + ": there is only layer 0, not " + std::to_string(layer));
        return {};
    }
    return Info();
}

void Animator::Play(std::string_view stateName, int layer, float startTime) {
    if (!Ready("Play", stateName)) return;
    // Layers -1 and 0 both mean the one layer there is.
    if (layer != -1 && layer != 0) {
        WarnOnce("anim: " + gameObject().name() + ": Play on layer " + std::to_string(layer) + "; there is only layer 0");
        return;
    }
    const int state = controllerAsset->FindState(stateName);
    if (state < 0) {
        WarnOnce("anim: " + gameObject().name() + ": controller '" + controllerAsset->name + "' has no state '" + std::string(stateName) + "'");
        return;
    }
    // With KEEP_TIME, asking for the state already playing changes nothing and another state
    // starts at 0. With an explicit time even the current state is entered anew, exit and enter
    // scripts included.
    if (startTime == KEEP_TIME) {
        if (state == current) return;
        startTime = 0;
    }
    const auto keepAlive = controllerAsset;  // exit and enter scripts may swap the controller
    EnterState(state, startTime);
}

// The state info copies the state's name, so it is made only when a state script listens.
void Animator::EnterState(int state, float startTime) {
    // Exit scripts run while current still names the state being left, so Info describes that one.
    if (entered && current >= 0 && !scripts[current].empty()) {
        AnimatorStateInfo info = Info();
        const unsigned serial = stateSerial;
        for (auto& s : scripts[current]) engine().Guard(*this, "OnStateExit", [&] { s->OnStateExit(*this, info, 0); });
        if (serial != stateSerial) return;  // an exit script switched elsewhere; that switch wins
    }
    current = state;
    normalizedTime = std::max(0.0f, startTime);
    freshState = true;
    // Clearing entered lets RunEnterScripts do its work for the new state.
    entered = false;
    // Raised before the enter scripts run, so a loop further up the call chain sees the switch
    // whatever they do.
    ++stateSerial;
    RunEnterScripts();
    ShowFrame();
}

void Animator::RunEnterScripts() {
    if (entered || current < 0) return;
    // Set before the scripts are called, so a nested call finds the state already entered and does
    // not greet it twice.
    entered = true;
    if (scripts[current].empty()) return;
    AnimatorStateInfo info = Info();
    const unsigned serial = stateSerial;
    for (auto& s : scripts[current]) {
        engine().Guard(*this, "OnStateEnter", [&] { s->OnStateEnter(*this, info, 0); });
        // The script played another state, whose own enter scripts have already had their turn;
        // the rest of this list belongs to the state left behind.
        if (serial != stateSerial) return;
    }
}

// ---- the step --------------------------------------------------------------------------------

void Animator::Advance(float deltaTime) {
    if (!controllerAsset || current < 0) return;
    // A handler may swap the controller; the one this step reads stays alive until the step ends.
    const auto keepAlive = controllerAsset;
    // Does something only for a state not yet entered, such as a new controller's default state. A
    // script may switch state here, so current is read after it.
    RunEnterScripts();
    const AnimatorState& state = controllerAsset->states[current];
    const float length = controllerAsset->LengthOf(state);
    const float from = normalizedTime;
    // Taken before freshState is cleared: the first step in a state also counts events lying
    // exactly on its start time.
    const bool inclusive = freshState;
    // Negative time or speed counts as zero, so playback can stop but not run backwards.
    const float step = std::max(0.0f, deltaTime) * std::max(0.0f, speed);
    // normalizedTime counts passes, not seconds: 0.1 s at speed 2 in a state 0.5 s long adds 0.4.
    // A state of zero length stays where it is.
    if (length > 0) normalizedTime += step / length;
    freshState = false;

    const unsigned serial = stateSerial;
    FireEvents(from, normalizedTime, inclusive);
    if (serial != stateSerial) return;  // an event played another state; it starts from there
    // A taken transition ends the step. EnterState has already shown the new frame, and
    // OnStateUpdate waits for the next step.
    if (TryTransitions(from, normalizedTime, inclusive)) return;

    if (!scripts[current].empty()) {
        AnimatorStateInfo info = Info();
        for (auto& s : scripts[current]) {
            engine().Guard(*this, "OnStateUpdate", [&] { s->OnStateUpdate(*this, info, 0); });
            if (serial != stateSerial) return;
        }
    }
    ShowFrame();
}

void Animator::FireEvents(float from, float to, bool inclusiveStart) {
    const AnimatorState& state = controllerAsset->states[current];
    const AnimationClip* clip = controllerAsset->ClipOf(state);
    if (!clip || clip->events.empty()) return;
    // Event times are in seconds of the clip, so they are divided by this to compare with
    // normalizedTime.
    const float clipLength = clip->Length();
    const unsigned serial = stateSerial;
    // Pass k of the state places an event at k + time/length; a one-shot state has only pass 0.
    const int firstPass = state.loop ? static_cast<int>(std::floor(from)) : 0;
    // A long step can cross several passes, and each is searched. From 0.9 to 1.2 with an event at
    // 0.1 of the clip, pass 0 puts it at 0.1, too early, and pass 1 at 1.1, which fires.
    const int lastPass = state.loop ? static_cast<int>(std::floor(to)) : 0;
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimationEvent& e : clip->events) {
            const float at = static_cast<float>(pass) + e.time / clipLength;
            // The start is normally left out and the end counted in, so an event exactly where one
            // step ends and the next begins fires once.
            const bool after = inclusiveStart ? at >= from : at > from;
            if (!after || at > to) continue;
            CallEvent(e, *clip);
            if (serial != stateSerial) return;
        }
    }
}

void Animator::CallEvent(const AnimationEvent& event, const AnimationClip& clip) {
    // Like a message to the object: every behaviour that has the method hears it, enabled or not.
    bool received = false;
    // Components that are not behaviours, or have no type information, are passed over. The method
    // is looked up by name for each of the others, and more than one may answer.
    for (const auto& c : gameObject().GetAllComponents()) {
        auto* behaviour = dynamic_cast<Behaviour*>(c.get());
        if (!behaviour || !behaviour->type()) continue;
        const MethodInfo* method = behaviour->type()->FindMethod(event.function);
        if (!method) continue;
        received = true;
        // Guarded in the name of the behaviour that receives the call, not of this animator.
        engine().Guard(*behaviour, event.function.c_str(), [&] { method->Call(*behaviour, event.argument); });
    }
    if (!received)
        WarnOnce("anim: " + gameObject().name() + ": no behaviour has the method '" + event.function + "' called by clip '" +
                 clip.name + "'");
}

// All conditions must hold. An empty list holds at once, which leaves the transition to its exit
// time alone.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions) {
        const float v = values[c.parameter];
        bool ok = false;
        // Ints, bools and triggers are compared as the floats they are stored as; IF and IF_NOT
        // only ask whether the value is zero.
        switch (c.mode) {
            case AnimatorConditionMode::GREATER: ok = v > c.threshold; break;
            case AnimatorConditionMode::LESS: ok = v < c.threshold; break;
            case AnimatorConditionMode::EQUALS: ok = v == c.threshold; break;
            case AnimatorConditionMode::NOT_EQUAL: ok = v != c.threshold; break;
            case AnimatorConditionMode::IF: ok = v != 0; break;
            case AnimatorConditionMode::IF_NOT: ok = v == 0; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, float from, float to, bool inclusiveStart) const {
    // Without an exit time the conditions alone decide.
    if (!t.hasExitTime) return true;
    const AnimatorState& state = controllerAsset->states[current];
    // Here the total time is compared, so once reached it stays reached: an exit time of 2.5 on a
    // looping state holds from the middle of the third pass onward.
    if (!state.loop || t.exitTime >= 1) return to >= t.exitTime;
    // Below one pass on a looping state: the moment comes once per pass and only at that moment.
    const float at = std::floor(to - t.exitTime) + t.exitTime;
    // at is the latest such moment not after to. With exit time 0.75, a step from 1.6 to 1.8 gives
    // 1.75 and passes; the next, from 1.8 to 1.9, gives 1.75 again and fails. At to = 0.5 it gives
    // -0.25, before the state began, and is turned down.
    return at >= 0 && at <= to && (inclusiveStart ? at >= from : at > from);
}

bool Animator::TryTransitions(float from, float to, bool inclusiveStart) {
    const AnimatorState& state = controllerAsset->states[current];
    auto tryOne = [&](const AnimatorTransition& t, bool anyState) {
        // Without this, an any-state transition whose conditions keep holding would restart its
        // own target on every step.
        if (anyState && t.target == current && !t.canTransitionToSelf) return false;
        if (!ConditionsHold(t) || !ExitTimeReached(t, from, to, inclusiveStart)) return false;
        // The triggers this transition tested are used up by it.
        for (const AnimatorCondition& c : t.conditions)
            if (controllerAsset->parameters[c.parameter].type == AnimatorParameterType::TRIGGER) values[c.parameter] = 0;
        // Triggers are cleared before this call, so one that an enter script sets again is not
        // wiped. The offset becomes the new state's starting normalizedTime.
        EnterState(t.target, t.offset);
        return true;
    };
    // Any-state transitions go first, then the state's own, each in list order; the first that
    // passes wins and the rest are not tried.
    for (const AnimatorTransition& t : controllerAsset->anyStateTransitions)
        if (tryOne(t, true)) return true;
    for (const AnimatorTransition& t : state.transitions)
        if (tryOne(t, false)) return true;
    return false;
}

void Animator::ShowFrame() {
    if (!controllerAsset || current < 0) return;
    const AnimatorState& state = controllerAsset->states[current];
    const AnimationClip* clip = controllerAsset->ClipOf(state);
    if (!clip) return;
    // The renderer is looked up again only when the engine's structure version has changed. A
    // search that found nothing is remembered the same way.
    if (const std::uint64_t structure = engine().structureVersion(); frameTargetFoundAt != structure) {
        frameTarget = gameObject().GetComponent<SpriteRenderer>();
        frameTargetFoundAt = structure;
    }
    SpriteRenderer* renderer = frameTarget.get();
    if (!renderer) return;
    // A looping state keeps only the fraction of its current pass; a one-shot state stops at 1 and
    // so holds its last frame.
    float pass = state.loop ? normalizedTime - std::floor(normalizedTime) : std::min(normalizedTime, 1.0f);
    const int count = static_cast<int>(clip->frames.size());
    // Frames share the pass evenly: with 4 frames, 0.6 gives 2.4 and so frame 2. A pass of exactly
    // 1 gives 4, which the clamp brings back to frame 3.
    const int frame = std::clamp(static_cast<int>(pass * static_cast<float>(count)), 0, count - 1);
    // Most frames show the sprite already shown.
    if (renderer->sprite != clip->frames[frame]) renderer->sprite = clip->frames[frame];
}

}  // namespace engine
