/*
 * Runs a controller's state machine over time and shows the result on one object. The controller
 * is only read; what belongs to this animator sits in values_ and layers_, which Rebind builds
 * with the same indexes as the controller's parameters, layers and states. Setters and Play store
 * requests, and Evaluate acts on them: it moves state time, fires events, takes transitions and
 * applies clips. Events and behaviours may run code that rebinds or destroys the animator; the
 * steps that call them then return false, and the caller must return without touching a member.
 */
#include "engine/animation/Animator.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/animation/ClipBindings.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace engine {

GLOAMWICK_CLASS(Animator, Behaviour) {}

namespace {

using Type = AnimatorControllerParameterType;

// Entry i is what eight shift steps make of byte i, so StringToHash can take a whole byte per
// lookup. The constant is the CRC-32 polynomial in its low-bit-first form, which is why the shifts
// go right.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr auto kCrcTable = MakeCrcTable();

// Seconds of one pass of a state's clip; a state without a clip (or with an empty one) waits 1 s.
double ClipLength(const AnimatorState& state) {
    const float length = state.clip ? state.clip->length() : 0.0f;
    // The result is above zero in either case, so fmod and the divisions into normalized time can
    // rely on it.
    return length > 0.0f ? length : 1.0;
}

bool Looping(const AnimatorState& state) {
    return state.clip && state.clip->isLooping();
}

// Clip time shown for a state time: wrapped while looping, held at the ends otherwise.
float SampleTime(const AnimatorState& state, double time) {
    const double length = ClipLength(state);
    if (Looping(state)) {
        // fmod keeps the sign of its first argument, and reverse playback can take the time below
        // zero: with a length of 2, -0.5 stays -0.5 and is lifted to 1.5. A time of exactly 2
        // shows the clip's start.
        double t = std::fmod(time, length);
        if (t < 0) t += length;
        return static_cast<float>(t);
    }
    return static_cast<float>(std::clamp(time, 0.0, length));
}

// before and now count passes of the clip, so 1.5 is halfway through the second. Without looping
// the test stays true while the time is past the exit, which lets a transition wait there for its
// conditions.
bool ExitTimeReached(const AnimatorStateTransition& t, bool looping, double before, double now) {
    const double exit = t.exitTime;
    if (!looping) return now >= exit;
    // An exit time of 1 or more is one crossing, 2.5 being midway through the third pass. Forward
    // playback meets it in a single frame, and the conditions have to hold in that frame.
    if (exit >= 1.0) return before < exit && now >= exit;
    // A looping state offers an exit time below 1 once in every pass.
    return std::floor(now - exit) > std::floor(before - exit);
}

// A state behaviour's exception is logged where it left, as any script error, and the animator
// goes on.
template <class F> void Guarded(const Animator& animator, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogException(e,
                            animator.gameObject() != nullptr ? animator.gameObject()->name() : std::string());
    } catch (...) {
        Debug::LogException(std::current_exception(),
                            animator.gameObject() != nullptr ? animator.gameObject()->name() : std::string());
    }
}

} // namespace

// An empty name gives 0, because the start value and the final inversion cancel out. The int
// carries the unsigned hash's 32 bits, so a negative id is normal.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : name)
        c = kCrcTable[(c ^ ch) & 0xFFu] ^ (c >> 8);
    return static_cast<int>(c ^ 0xFFFFFFFFu);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

Animator::Animator() = default;
// An animator that was never enabled comes through here too, so Unregister has to accept one that
// is not registered.
Animator::~Animator() {
    AnimatorSystem::Unregister(*this);
}

// Starts over even when handed the controller it already has. Null leaves the animator without
// values, layers or bindings.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    // The return type is a reference, so the empty list has to outlive the call.
    static const std::vector<AnimatorControllerParameter> none;
    return controller_ ? controller_->parameters() : none;
}

// Gives a copy of the controller's description, default values included; the current value comes
// from GetBool, GetFloat or GetInteger.
AnimatorControllerParameter Animator::GetParameter(int index) const {
    const auto& list = parameters();
    if (index < 0 || index >= static_cast<int>(list.size()))
        throw std::out_of_range("Animator.GetParameter: index " + std::to_string(index) + " outside " +
                                std::to_string(list.size()) + " parameters");
    return list[static_cast<std::size_t>(index)];
}

// The generation grows before anything is torn down, which is how an evaluation further up the
// call stack learns that its layers are gone. A pending Play is dropped, and old state behaviours
// go without an OnStateExit. No state is entered here: current stays -1 until the next Evaluate.
void Animator::Rebind() {
    ++generation_;
    values_.clear();
    layers_.clear();
    bindings_.clear();
    bound_ = controller_ != nullptr;
    if (!controller_) return;
    for (const auto& p : controller_->parameters())
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    layers_.resize(controller_->layers().size());
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const auto& states = controller_->layers()[l].states;
        layers_[l].behaviours.resize(states.size());
        for (std::size_t s = 0; s < states.size(); ++s)
            for (const auto& make : states[s].behaviours)
                layers_[l].behaviours[s].push_back(make());
    }
}

// Gives the index into values_, or -1 after a warning, so the setters and getters only have to
// test the sign. The name serves the message alone; lookup goes by id.
int Animator::FindParameterFor(int id, std::string_view name, Type want, bool boolOrTrigger) const {
    const std::string who = gameObject() != nullptr ? gameObject()->name() : std::string();
    if (!controller_) {
        Debug::LogWarning("Animator on \"" + who + "\" is not playing an AnimatorController");
        return -1;
    }
    const int index = controller_->FindParameter(id);
    const std::string label =
        name.empty() ? "with hash " + std::to_string(id) : "\"" + std::string(name) + "\"";
    if (index < 0) {
        Debug::LogWarning("Animator on \"" + who + "\": parameter " + label + " does not exist");
        return -1;
    }
    const Type type = controller_->parameters()[static_cast<std::size_t>(index)].type;
    // With boolOrTrigger set, want is ignored. Both kinds keep their state in the b member, so one
    // setter and getter serve them.
    const bool fits = boolOrTrigger ? (type == Type::Bool || type == Type::Trigger) : type == want;
    if (!fits) {
        Debug::LogWarning("Animator on \"" + who + "\": parameter " + label + " is of another kind");
        return -1;
    }
    return index;
}

void Animator::SetBool(int id, bool value, std::string_view name) {
    const int i = FindParameterFor(id, name, Type::Bool, true);
    if (i >= 0) values_[static_cast<std::size_t>(i)].b = value;
}
bool Animator::GetBool(int id, std::string_view name) const {
    const int i = FindParameterFor(id, name, Type::Bool, true);
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
void Animator::SetFloat(int id, float value, std::string_view name) {
    const int i = FindParameterFor(id, name, Type::Float, false);
    if (i >= 0) values_[static_cast<std::size_t>(i)].f = value;
}
float Animator::GetFloat(int id, std::string_view name) const {
    const int i = FindParameterFor(id, name, Type::Float, false);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(int id, int value, std::string_view name) {
    const int i = FindParameterFor(id, name, Type::Int, false);
    if (i >= 0) values_[static_cast<std::size_t>(i)].i = value;
}
int Animator::GetInteger(int id, std::string_view name) const {
    const int i = FindParameterFor(id, name, Type::Int, false);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

// Only records the request; Evaluate makes the jump and calls the behaviours. A second Play on the
// same layer before that replaces the first.
void Animator::Play(int hash, int layer, float normalizedTime) {
    const std::string who = gameObject() != nullptr ? gameObject()->name() : std::string();
    if (!controller_) {
        Debug::LogWarning("Animator on \"" + who + "\" is not playing an AnimatorController");
        return;
    }
    int foundLayer = -1, state = -1;
    if (layer >= 0) {
        state = controller_->FindState(layer, hash);
        foundLayer = layer;
    } else {
        for (int l = 0; l < layerCount() && state < 0; ++l) {
            state = controller_->FindState(l, hash);
            foundLayer = l;
        }
    }
    if (state < 0) {
        Debug::LogWarning("Animator on \"" + who + "\": Play: there is no such state (hash " +
                          std::to_string(hash) + ") in " +
                          (layer >= 0 ? "layer " + std::to_string(layer) : std::string("any layer")));
        return;
    }
    LayerRuntime& L = layers_[static_cast<std::size_t>(foundLayer)];
    if (normalizedTime == kKeepTime) {
        // A request not yet carried out counts as the state shown. After a Play of a state at 0.5,
        // another Play of it without a time keeps the 0.5, and repeating such a call every frame
        // does not restart the state. An explicit time always queues a restart.
        const int showing = L.pending >= 0 ? L.pending : L.current;
        if (showing == state) return;
        normalizedTime = 0.0f;
    }
    L.pending = state;
    L.pendingNormalized = normalizedTime;
}

int Animator::layerCount() const {
    return controller_ ? static_cast<int>(controller_->layers().size()) : 0;
}

bool Animator::HasState(int layerIndex, int stateHash) const {
    return controller_ && controller_->FindState(layerIndex, stateHash) >= 0;
}

// Time is in clip seconds and is not wrapped: 3 s into a looping 2 s clip gives a normalized time
// of 1.5, the whole part counting finished passes.
AnimatorStateInfo Animator::InfoOf(int layer, int state, double time) const {
    const AnimatorState& s =
        controller_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    const double length = ClipLength(s);
    AnimatorStateInfo info;
    info.fullPathHash = s.fullPathHash;
    info.nameHash = s.fullPathHash;
    info.shortNameHash = s.nameHash;
    info.normalizedTime = static_cast<float>(time / length);
    // Length is the playing time at the state's own speed, so a 2 s clip at speed 0.5 reports 4 s.
    // Speed 0 would divide by zero and keeps the clip's length; the animator's speed_ is not
    // counted.
    info.length = static_cast<float>(s.speed != 0.0f ? length / std::fabs(s.speed) : length);
    info.speed = s.speed;
    info.loop = Looping(s);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) {
        Debug::LogError("Animator on \"" + (gameObject() != nullptr ? gameObject()->name() : std::string()) +
                        "\": invalid layer index " + std::to_string(layerIndex));
        return {};
    }
    // Before the first Rebind layers_ is empty although the controller already reports its layers,
    // so the index check above is not enough.
    if (!bound_) return {};
    const LayerRuntime& L = layers_[static_cast<std::size_t>(layerIndex)];
    if (L.current >= 0) return InfoOf(layerIndex, L.current, L.time);
    // Not evaluated yet: where the first evaluation will start.
    const int state =
        L.pending >= 0 ? L.pending : controller_->layers()[static_cast<std::size_t>(layerIndex)].defaultState;
    const double start =
        L.pending >= 0
            ? L.pendingNormalized * ClipLength(controller_->layers()[static_cast<std::size_t>(layerIndex)]
                                                   .states[static_cast<std::size_t>(state)])
            : 0.0;
    return InfoOf(layerIndex, state, start);
}

// All conditions must hold, and an empty list holds at once: such a transition depends on its exit
// time alone, or fires in the first frame it is looked at.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const ParameterValue& v = values_[static_cast<std::size_t>(c.parameterIndex)];
        const Type type = controller_->parameters()[static_cast<std::size_t>(c.parameterIndex)].type;
        const float number = type == Type::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            ok = v.b;
            break;
        case AnimatorConditionMode::IfNot:
            ok = !v.b;
            break;
        case AnimatorConditionMode::Greater:
            ok = number > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = number < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // The threshold is stored as a floating-point number; the cast drops any fraction, so
            // 3.0 is compared as 3.
            ok = v.i == static_cast<int>(c.threshold);
            break;
        case AnimatorConditionMode::NotEqual:
            ok = v.i != static_cast<int>(c.threshold);
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears the triggers named by the transition taken and no others. Plain bools keep their value,
// and a trigger tested by a transition that was not taken stays set.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (controller_->parameters()[static_cast<std::size_t>(c.parameterIndex)].type == Type::Trigger)
            values_[static_cast<std::size_t>(c.parameterIndex)].b = false;
}

// Callers compare against the generation they saved before running foreign code. They must test
// their Ref to the animator first, since this reads members.
bool Animator::StillValid(std::uint64_t generation) const {
    return generation == generation_ && bound_;
}

// Bindings are made on a clip's first use and shared by the states that play the same clip. The
// key is the clip's address, and Rebind empties the map.
ClipBindings& Animator::BindingsFor(const AnimationClip& clip) {
    auto& slot = bindings_[&clip];
    if (!slot) slot = std::make_unique<ClipBindings>(clip, *gameObject(), true);
    return *slot;
}

// Runs the state's behaviours in list order; an exception in one is logged and the next still
// runs. A state without behaviours gives true.
bool Animator::CallBehaviours(int layer, int state, BehaviourCall call, const AnimatorStateInfo& info) {
    const Ref<Animator> self(this);
    const std::uint64_t generation = generation_;
    // A behaviour may rebind or destroy the animator: the list is looked up afresh each time.
    for (std::size_t i = 0;; ++i) {
        auto& list = layers_[static_cast<std::size_t>(layer)].behaviours[static_cast<std::size_t>(state)];
        if (i >= list.size()) return true;
        StateMachineBehaviour* b = list[i].get();
        Guarded(*this, [&] {
            switch (call) {
            case BehaviourCall::Enter:
                b->OnStateEnter(this, info, layer);
                break;
            case BehaviourCall::Update:
                b->OnStateUpdate(this, info, layer);
                break;
            case BehaviourCall::Exit:
                b->OnStateExit(this, info, layer);
                break;
            }
        });
        // After a rebind or destruction, list and b refer to objects that no longer exist, so this
        // check comes before the next lookup.
        if (!self || !StillValid(generation)) return false;
    }
}

// Leaves current and time alone, so a behaviour that asks during OnStateExit still sees the old
// state. On a layer that has entered nothing yet there is nobody to tell.
bool Animator::ExitState(int layer) {
    const int state = layers_[static_cast<std::size_t>(layer)].current;
    if (state < 0) return true;
    return CallBehaviours(layer, state, BehaviourCall::Exit,
                          InfoOf(layer, state, layers_[static_cast<std::size_t>(layer)].time));
}

// State and time are stored before the callbacks, so OnStateEnter already finds the new state as
// the current one.
bool Animator::EnterState(int layer, int state, double time) {
    LayerRuntime& L = layers_[static_cast<std::size_t>(layer)];
    L.current = state;
    L.time = time;
    return CallBehaviours(layer, state, BehaviourCall::Enter, InfoOf(layer, state, time));
}

// Fires the clip's events between two state times, in playing order. With inclusiveFrom the start
// itself counts, which suits a state just entered; otherwise it was covered by the frame before.
bool Animator::FireEvents(const AnimationClip& clip, double from, double to, bool inclusiveFrom) {
    const auto& events = clip.events();
    if (events.empty()) return true;
    const double length = clip.length() > 0.0f ? clip.length() : 1.0;
    const bool looping = clip.isLooping();
    const double lo = std::min(from, to), hi = std::max(from, to);
    const bool forward = to >= from;
    const Ref<Animator> self(this);
    const std::uint64_t generation = generation_;
    // Occurrences of each event in absolute state time, in time order.
    std::vector<std::pair<double, const AnimationEvent*>> due;
    for (const AnimationEvent& e : events) {
        auto inWindow = [&](double at) {
            if (inclusiveFrom) return at >= lo - 1e-6 && at <= hi;
            // Neighbouring frames share an end point, and leaving out the starting side makes an
            // event there fire once. Moving 0.9 to 1.0 to 1.1, an event at 1.0 fires in the first
            // step only. A step of zero length fires nothing.
            return forward ? (at > lo && at <= hi) : (at >= lo && at < hi);
        };
        if (!looping) {
            if (inWindow(e.time)) due.emplace_back(e.time, &e);
            continue;
        }
        // Starts one pass early to allow for rounding, and inWindow drops the extra. With length
        // 2, an event at 0.5 and a window from 2.2 to 4.7, first is -1, k runs from 0, 0.5 is
        // rejected, and 2.5 and 4.5 are due.
        const double first = std::floor((lo - e.time) / length) - 1.0;
        for (double k = std::max(0.0, first); e.time + k * length <= hi + 1e-9; k += 1.0)
            if (inWindow(e.time + k * length)) due.emplace_back(e.time + k * length, &e);
    }
    // Events due at the same moment keep the clip's order; when playing backwards the reversal
    // turns that order round as well.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (!forward) std::reverse(due.begin(), due.end());
    for (const auto& [at, event] : due) {
        const std::string function = event->functionName;
        bool received = false;
        // Every component of the object whose class has the method gets the call.
        const auto components = gameObject()->GetComponents<Component>();
        // A receiver may destroy other components, so the list is held as Refs and entries that
        // have become null are skipped.
        std::vector<Ref<Component>> targets(components.begin(), components.end());
        for (const Ref<Component>& c : targets) {
            Component* target = c.get();
            if (target == nullptr) continue;
            const auto* method = target->classInfo().FindMethod(function);
            if (method == nullptr) continue;
            // Set before the call, so a method that throws still counts as a receiver and is not
            // reported as missing.
            received = true;
            try {
                (*method)(*target);
            } catch (const std::exception& ex) {
                Debug::LogException(ex, target->name());
            } catch (...) {
                Debug::LogException(std::current_exception(), target->name());
            }
            if (!self || !StillValid(generation)) return false;
        }
        if (!received)
            Debug::LogError("Animator on \"" + gameObject()->name() + "\": the event \"" + function +
                            "\" of clip \"" + clip.name() + "\" has no receiver on the object");
    }
    return true;
}

void Animator::EvaluateFrame() {
    const float dt =
        updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Evaluate(dt);
}

// Advances the layers in index order by deltaTime seconds, scaled by speed_ and each state's
// speed. A return in the middle means the animator was rebound or destroyed, and the remaining
// layers are left for a later evaluation.
void Animator::Evaluate(float deltaTime) {
    if (!controller_) return;
    // VisitFields can fill controller_ without building the runtime state, so it is built here on
    // first use.
    if (!bound_) Rebind();
    // A callback may hand the animator another controller; this one stays alive until we stop.
    const std::shared_ptr<AnimatorController> keep = controller_;
    const Ref<Animator> self(this);
    const std::uint64_t generation = generation_;
    auto valid = [&] { return self && StillValid(generation); };
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        const auto& layer = controller_->layers()[static_cast<std::size_t>(l)];
        bool entered = false;
        LayerRuntime* L = &layers_[static_cast<std::size_t>(l)];
        if (L->pending >= 0) {
            const int state = L->pending;
            const double start =
                L->pendingNormalized * ClipLength(layer.states[static_cast<std::size_t>(state)]);
            // Cleared before the callbacks, so a Play made inside OnStateExit or OnStateEnter is
            // kept for the next evaluation.
            L->pending = -1;
            if (!ExitState(l)) return;
            if (!EnterState(l, state, start)) return;
            entered = true;
        } else if (L->current < 0) {
            if (!EnterState(l, layer.defaultState, 0.0)) return;
            entered = true;
        } else {
            const AnimatorState& state = layer.states[static_cast<std::size_t>(L->current)];
            const double length = ClipLength(state);
            const double before = L->time;
            // A negative product runs the state backwards. With deltaTime 0.02, speed_ 2 and a
            // state speed of 0.5, the time moves by 0.02.
            L->time += static_cast<double>(deltaTime) * speed_ * state.speed;
            const double now = L->time;
            // Events go out before transitions are tested, so a parameter set by a receiver can
            // already trigger one in this frame.
            if (state.clip && !FireEvents(*state.clip, before, now, false)) return;
            L = &layers_[static_cast<std::size_t>(l)];
            // Any-state transitions first, then the state's own, in order; at most one per frame.
            const AnimatorStateTransition* taken = nullptr;
            for (const auto& t : layer.anyStateTransitions) {
                // Without this skip, a condition that stays true would restart the state every
                // frame.
                if (t.destinationIndex == L->current && !t.canTransitionToSelf) continue;
                if (ConditionsHold(t)) {
                    taken = &t;
                    break;
                }
            }
            if (taken == nullptr) {
                for (const auto& t : state.transitions) {
                    if (t.hasExitTime && !ExitTimeReached(t, Looping(state), before / length, now / length))
                        continue;
                    if (ConditionsHold(t)) {
                        taken = &t;
                        break;
                    }
                }
            }
            if (taken != nullptr) {
                // Triggers are used up before the callbacks, so one set again in OnStateExit or
                // OnStateEnter survives for a later transition.
                ConsumeTriggers(*taken);
                const int destination = taken->destinationIndex;
                // The offset is a fraction of the destination's clip: 0.25 of a 4 s clip starts it
                // at 1 s. Time run past the exit point is not carried over.
                const double start =
                    taken->offset * ClipLength(layer.states[static_cast<std::size_t>(destination)]);
                if (!ExitState(l)) return;
                if (!EnterState(l, destination, start)) return;
                entered = true;
            }
        }
        L = &layers_[static_cast<std::size_t>(l)];
        const AnimatorState& current = layer.states[static_cast<std::size_t>(L->current)];
        if (current.clip) {
            BindingsFor(*current.clip).Apply(SampleTime(current, L->time));
            // The window has no width and includes its start, so an event at 0 fires when the
            // state is entered at 0. The next frame's window leaves that point out. The clip is
            // applied first, so receivers see the object in the new state.
            if (entered && !FireEvents(*current.clip, L->time, L->time, true)) return;
            if (!valid()) return;
        }
        L = &layers_[static_cast<std::size_t>(l)];
        // A state entered in this frame has had OnStateEnter and gets its first OnStateUpdate in
        // the next evaluation.
        if (!entered && !CallBehaviours(l, L->current, BehaviourCall::Update, InfoOf(l, L->current, L->time)))
            return;
    }
}

// With a controller set, parameter values and Play requests made while disabled are lost here. The
// rebind also stops an evaluation during which a callback switched the animator off and on.
void Animator::OnEnable() {
    // Coming back after being switched off starts the controller over, as the engine does.
    if (controller_) Rebind();
    AnimatorSystem::Register(*this);
}

// Values and layers stay as they are, so the state can still be queried while disabled.
void Animator::OnDisable() {
    AnimatorSystem::Unregister(*this);
}

// Only the settings are visited. Parameter values, current states and bindings are runtime data
// that Rebind recreates from the controller.
void Animator::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("controller", controller_);
    v.Field("speed", speed_);
    v.Field("updateMode", updateMode_);
}

} // namespace engine
