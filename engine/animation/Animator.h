#pragma once
#include "engine/Component.h"
#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/AnimatorStateTransition.h"
#include "engine/animation/StateMachineBehaviour.h"

#include <limits>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AnimationClip;
class AnimatorController;
class ClipBindings;

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

// Plays an AnimatorController on its object. The engine evaluates every enabled animator once a
// frame, after Update and before LateUpdate, on game time (or real time in UnscaledTime mode),
// times `speed`. Each evaluation, per layer: a pending Play or the default state is entered, or
// the current state advances, passing its clip's events, and the first transition whose
// conditions hold is taken; then the state's clip is applied and its behaviours called. A state
// entered in a frame is shown at its start time; it advances from the next frame on.
class Animator : public Behaviour {
  public:
    Animator();
    ~Animator() override;

    // The engine's hash of a state or parameter name (CRC-32 of its bytes).
    static int StringToHash(std::string_view name);

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Starts over: parameters at their defaults, every layer at its default state.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    // Parameters of the controller (none without one). A name the controller does not have, or a
    // value of the wrong kind, writes a warning and changes nothing (reads give 0 / false). A bool
    // and a trigger may be set either way.
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }
    AnimatorControllerParameter GetParameter(int index) const; // throws std::out_of_range
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
    void SetBool(int id, bool value) { SetBool(id, value, {}); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name), name); }
    bool GetBool(int id) const { return GetBool(id, {}); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
    void SetFloat(int id, float value) { SetFloat(id, value, {}); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name), name); }
    float GetFloat(int id) const { return GetFloat(id, {}); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
    void SetInteger(int id, int value) { SetInteger(id, value, {}); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name), name); }
    int GetInteger(int id) const { return GetInteger(id, {}); }
    // A trigger stays set until a transition that tests it is taken, or until it is reset.
    void SetTrigger(std::string_view name) { SetBool(StringToHash(name), true, name); }
    void SetTrigger(int id) { SetBool(id, true, {}); }
    void ResetTrigger(std::string_view name) { SetBool(StringToHash(name), false, name); }
    void ResetTrigger(int id) { SetBool(id, false, {}); }

    // Jumps to a state (its name, "Layer.State" or a hash) at the next evaluation. layer −1: the
    // first layer that has the state. Without a normalized time the state starts at 0, or goes on
    // where it is when it is the current state already. An unknown state writes a warning.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);

    // A layer that is not there writes an error and gives an empty state.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    int layerCount() const;
    bool HasState(int layerIndex, int stateHash) const;

    // The engine's recorder playback mode, which this engine does not have: nothing to stop.
    void StopPlayback() {}
    // Back to the controller's start: default parameters, default states, fresh state behaviours.
    void Rebind();
    // Evaluates now by `deltaTime` seconds, outside the frame's own evaluation.
    void Update(float deltaTime) { Evaluate(deltaTime); }

    template <class T> T* GetBehaviour() const;

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;

    // The engine's evaluation with the frame's time.
    void EvaluateFrame();

  private:
    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerRuntime {
        int current = -1;  // state index; -1 until the first evaluation
        double time = 0.0; // clip seconds into the current state
        int pending = -1;  // state a Play asked for
        float pendingNormalized = 0.0f;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours; // per state
    };

    void Evaluate(float deltaTime);
    void SetBool(int id, bool value, std::string_view name);
    bool GetBool(int id, std::string_view name) const;
    void SetFloat(int id, float value, std::string_view name);
    float GetFloat(int id, std::string_view name) const;
    void SetInteger(int id, int value, std::string_view name);
    int GetInteger(int id, std::string_view name) const;
    int FindParameterFor(int id, std::string_view name, AnimatorControllerParameterType want,
                         bool boolOrTrigger) const;

    AnimatorStateInfo InfoOf(int layer, int state, double time) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    // Each returns false when the animator is gone or was rebound by a callback: stop at once.
    bool EnterState(int layer, int state, double time);
    enum class BehaviourCall { Enter, Update, Exit };
    bool CallBehaviours(int layer, int state, BehaviourCall call, const AnimatorStateInfo& info);
    bool ExitState(int layer);
    bool FireEvents(const AnimationClip& clip, double from, double to, bool inclusiveFrom);
    bool StillValid(std::uint64_t generation) const;
    ClipBindings& BindingsFor(const AnimationClip& clip);

    std::shared_ptr<AnimatorController> controller_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    std::vector<ParameterValue> values_;
    std::vector<LayerRuntime> layers_;
    std::unordered_map<const AnimationClip*, std::unique_ptr<ClipBindings>> bindings_;
    bool bound_ = false;
    std::uint64_t generation_ = 0; // grows with every rebind
    int registrySlot_ = -1;
    friend class AnimatorSystem;
};

template <class T> T* Animator::GetBehaviour() const {
    for (const auto& layer : layers_)
        for (const auto& state : layer.behaviours)
            for (const auto& b : state)
                if (auto* found = dynamic_cast<T*>(b.get())) return found;
    return nullptr;
}

} // namespace engine
