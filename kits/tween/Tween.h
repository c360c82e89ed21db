#pragma once
#include "kits/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace tweenkit {

namespace detail {
struct Core;
}

enum class LoopType {
    Restart, // each loop starts again from the start value
    Yoyo,    // every other loop runs backwards
};

enum class UpdateType {
    Normal, // after the components' Update
    Late,   // after LateUpdate
    Fixed,  // in each fixed step, before the physics step
};

enum class RotateMode {
    Fast,          // each Euler axis turns the short way to its end angle
    FastBeyond360, // each axis turns through the whole difference (a full turn for +360)
};

using TweenCallback = std::function<void()>;

// A handle on a running tween (or sequence). Tweens live in the kit's pools; a handle stays safe
// after its tween has ended: it reads as inactive and every call on it does nothing, even once the
// pool has handed the tween's slot to a new tween. A default handle is empty.
//
// The Set* and On* calls are meant for the frame the tween is made in, before it starts.
class Tween {
  public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    // Before the first start only; a sequence's children ignore it (use an interval).
    Tween& SetDelay(float seconds);
    // `loops` -1 repeats without end; 0 and 1 both mean one run.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is added to the value at the start instead of replacing it.
    Tween& SetRelative(bool relative = true);
    // The duration given at creation is a speed (units or degrees per second) instead.
    Tween& SetSpeedBased(bool speedBased = true);
    Tween& SetId(std::string_view id);
    // The object the tween works on, for DOTween::Kill(target). Shortcut tweens set it themselves;
    // a tween whose target is destroyed dies at its next update without touching it. A shortcut
    // tween keeps the object it writes as its target.
    Tween& SetTarget(const engine::Object* target);
    // Which phase of the frame steps it, and whether it ignores the time scale.
    Tween& SetUpdate(UpdateType type, bool independentOfTimeScale = false);
    Tween& SetUpdate(bool independentOfTimeScale);
    // A tween that does not kill itself stays, complete, until killed (default: it kills itself).
    Tween& SetAutoKill(bool autoKill);

    // Callbacks run in this order: start (once, when the delay is over), update (after each
    // change), step complete (each loop's end), complete (the last loop's end), kill.
    Tween& OnStart(TweenCallback callback);
    Tween& OnUpdate(TweenCallback callback);
    Tween& OnStepComplete(TweenCallback callback);
    Tween& OnComplete(TweenCallback callback);
    Tween& OnKill(TweenCallback callback);

    // With `complete`, it jumps to its end first (running its complete callback). A tween inside
    // a sequence belongs to the sequence: kill or complete the sequence instead.
    void Kill(bool complete = false);
    // Jumps to the end value (of the last loop; of the current loop when it loops without end).
    void Complete();
    void Pause();
    void Play();

    // Alive: not killed (a complete tween that does not kill itself is still active).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played since the delay ended, over all loops, or within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // One loop's length, or all loops' (-1 without end).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    const std::string& Id() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& other) const = default;

  protected:
    friend struct detail::Core;
    friend class Sequence;
    friend class DOTween;
    Tween(detail::Core* core, std::uint32_t generation) : core_(core), generation_(generation) {}
    // The tween, or nullptr once it has been killed.
    detail::Core* Live() const;

    detail::Core* core_ = nullptr;
    std::uint32_t generation_ = 0;
};

// Tweens and callbacks on one timeline, played as one tween. The sequence owns what it holds:
// they no longer run on their own, and they die with it.
class Sequence : public Tween {
  public:
    Sequence() = default;

    // After everything so far.
    Sequence& Append(Tween tween);
    // At the same time as the last tween appended, joined or inserted.
    Sequence& Join(Tween tween);
    // At `atPosition` seconds from the sequence's start.
    Sequence& Insert(float atPosition, Tween tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atPosition, TweenCallback callback);

  private:
    friend class DOTween;
    Sequence(detail::Core* core, std::uint32_t generation) : Tween(core, generation) {}
};

} // namespace tweenkit
