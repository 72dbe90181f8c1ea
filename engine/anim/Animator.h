// Animator: plays an AnimatorController on its object — parameters, the current state and its
// normalised time, transitions, clip events and state scripts — and shows the current frame on the
// object's SpriteRenderer. The Animation module advances every enabled animator once per frame.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class SpriteRenderer;
class StateMachineBehaviour;

class Animator : public Component {
public:
    /// Play's default start time: keep the time if the state already plays, else start it from 0.
    static constexpr float KEEP_TIME = -std::numeric_limits<float>::infinity();

    /// Name of the controller asset (assets/anim/<controller>.json).
    std::string controller;
    /// Playback speed multiplier of every state (negative counts as 0).
    float speed = 1;

    static void Describe(TypeBuilder<Animator>& t);

    Animator();
    ~Animator() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Loads and starts another controller now (parameters back to their defaults, default state).
    void SetController(const std::string& name);
    /// Starts an already loaded controller now (tools and tests build them from data in memory).
    void SetController(std::shared_ptr<const AnimatorController> asset);
    const AnimatorController* runtimeController() const { return controllerAsset.get(); }

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    /// Sets a trigger: it stays set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    /// A bool's value, or whether a trigger is set.
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// Switches to `stateName` now, at `normalizedTime` (KEEP_TIME: keep going if it already plays).
    /// Only layer 0 exists; -1 means it too.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = KEEP_TIME);
    bool HasState(std::string_view stateName) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    /// One animator step of `deltaTime` game seconds: time, clip events, transitions, scripts, sprite.
    void Advance(float deltaTime);

private:
    /// Whether there is a controller; warns once about `action` on `name` when there is not.
    bool Ready(std::string_view action, std::string_view name) const;
    int Parameter(std::string_view name, AnimatorParameterType type, const char* action) const;
    void WarnOnce(const std::string& message) const;
    void EnterState(int state, float normalizedTime);
    void RunEnterScripts();
    void FireEvents(float from, float to, bool inclusiveStart);
    void CallEvent(const AnimationEvent& event, const AnimationClip& clip);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool ExitTimeReached(const AnimatorTransition& transition, float from, float to, bool inclusiveStart) const;
    bool TryTransitions(float from, float to, bool inclusiveStart);
    void ShowFrame();
    AnimatorStateInfo Info() const;

    std::shared_ptr<const AnimatorController> controllerAsset;
    std::vector<float> values;  // by parameter index; bools and triggers as 0 or 1
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> scripts;  // by state index
    int current = -1;
    float normalizedTime = 0;
    bool entered = false;       // OnStateEnter ran for the current state
    bool freshState = true;     // no time has passed in this state yet: events at its start time are due
    unsigned stateSerial = 0;   // bumps on every switch, so a handler that switches stops the rest
    bool registered = false;
    mutable std::set<std::string> warned;
    // Where the frames go: looked up again only after a change of structure, as it is every frame.
    Ref<SpriteRenderer> frameTarget;
    std::uint64_t frameTargetFoundAt = 0;
};

}  // namespace engine
