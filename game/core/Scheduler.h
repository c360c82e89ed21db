#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "game/core/DelayedCallWith.h"
#include "game/core/ScheduledRoutine.h"
#include "game/core/TimedJobWith.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace gloamwick {

// The game's light timed routines, outside the engine's coroutines: three run lists, each run by its
// own message of the component (the main list in Update, the second list in FixedUpdate, the job list
// in LateUpdate). A routine is due when the game time has reached its Current(); a due routine takes
// one step per run of its list.
//
// The lists are plain arrays grown by 128 slots and never shrunk. Finished and removed routines leave
// empty slots behind; every 65th run of the main list compacts all three. So a frame allocates
// nothing.
//
// The scheduler lives on the UI event system's object (or on an object it finds or makes by its host
// name) and dies with it, ending its routines; the next use makes a new one.
class Scheduler final : public engine::MonoBehaviour {
  public:
    using Slots = std::vector<std::unique_ptr<ScheduledRoutine>>;

    static constexpr const char* HostName = "Scheduler";
    static constexpr std::size_t Growth = 128;
    static constexpr std::uint16_t CompactionInterval = 65;

    Scheduler();
    ~Scheduler() override;

    // The live scheduler, found or made on first use and again once its host is gone.
    static Scheduler* Instance();

    Slots MainRoutines;
    Slots JobRoutines;
    Slots SecondRoutines;
    // Slots in use at the front of each array, emptied ones included.
    std::int64_t MainCount = 0;
    std::int64_t JobCount = 0;
    std::int64_t SecondCount = 0;
    std::uint16_t FramesSinceCompaction = 0;

    static void Add(std::unique_ptr<ScheduledRoutine> routine);
    static void AddSecond(std::unique_ptr<ScheduledRoutine> routine);
    static void AddJob(std::unique_ptr<ScheduledRoutine> routine);
    // A routine object by value (a ScheduledCoroutine, a DelayedCall...).
    template <class R>
    requires(std::derived_from<std::decay_t<R>, ScheduledRoutine> &&
             !std::is_lvalue_reference_v<R>) static void Add(R&& routine) {
        Add(std::make_unique<std::decay_t<R>>(std::move(routine)));
    }
    template <class R>
    requires(std::derived_from<std::decay_t<R>, ScheduledRoutine> &&
             !std::is_lvalue_reference_v<R>) static void AddJob(R&& routine) {
        AddJob(std::make_unique<std::decay_t<R>>(std::move(routine)));
    }
    template <class R>
    requires(std::derived_from<std::decay_t<R>, ScheduledRoutine> &&
             !std::is_lvalue_reference_v<R>) static void AddSecond(R&& routine) {
        AddSecond(std::make_unique<std::decay_t<R>>(std::move(routine)));
    }

    // Removes the first scheduled routine of the same kind as the one given (main list, then second,
    // then jobs). The given routine is only a sample of the kind; it is never scheduled.
    static bool Remove(const ScheduledRoutine& routine);

    // The value a routine yields to wait that many seconds of game time.
    static float TimeAfter(float seconds);

    static void SetInstance(Scheduler* scheduler);
    // Destroys the live scheduler component (its host stays); its routines end with it.
    static void DestroyInstance();
    // While disabled no routine takes a step.
    static void DisableInstance();
    static void EnableInstance();

    // Calls back after `delay` seconds of game time; at once, before returning, for 0 or less.
    static void CallLater(std::function<void()> callback, float delay);
    static void RunFor(std::function<void()> step, std::function<void()> end, float duration);
    static void RunForJob(std::function<void()> step, std::function<void()> end, float duration);
    static void RunForSecond(std::function<void()> step, std::function<void()> end, float duration);

    template <class T>
    static void CallLaterWith(T argument, std::type_identity_t<std::function<void(T)>> callback,
                              float delay) {
        if (delay > 0.0f)
            Add(std::make_unique<DelayedCallWith<T>>(std::move(argument), std::move(callback), delay));
        else
            callback(std::move(argument));
    }
    template <class T>
    static void RunForWith(std::type_identity_t<std::function<void(T)>> step, T argument,
                           std::type_identity_t<std::function<void(T)>> end, float duration) {
        Add(std::make_unique<TimedJobWith<T>>(std::move(step), std::move(argument), std::move(end),
                                              duration));
    }
    template <class T>
    static void RunForSecondWith(std::type_identity_t<std::function<void(T)>> step, T argument,
                                 std::type_identity_t<std::function<void(T)>> end, float duration) {
        AddSecond(std::make_unique<TimedJobWith<T>>(std::move(step), std::move(argument), std::move(end),
                                                    duration));
    }
    template <class T>
    static void RunForJobWith(std::type_identity_t<std::function<void(T)>> step, T argument,
                              std::type_identity_t<std::function<void(T)>> end, float duration) {
        AddJob(std::make_unique<TimedJobWith<T>>(std::move(step), std::move(argument), std::move(end),
                                                 duration));
    }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // The run passes of the three lists; the main pass also counts its runs and compacts.
    void RunMain();
    void RunSecond();
    void RunJobs();
    void Compact();

  private:
    static void Append(Slots& slots, std::int64_t& count, std::unique_ptr<ScheduledRoutine> routine);
    // False when the scheduler was destroyed during the pass (then `this` is gone).
    bool Run(Slots& slots, std::int64_t& count);
    // Empties a slot. A routine that is taken away while a pass runs (it may be the one stepping) lives
    // on until the pass ends.
    void Drop(std::unique_ptr<ScheduledRoutine>& slot);

    static inline engine::Ref<Scheduler> instance_;
    int passDepth_ = 0;
    std::vector<std::unique_ptr<ScheduledRoutine>> dropped_;
    // What a running pass holds on to: a routine may destroy the scheduler's host while it steps
    // (DestroyImmediate). The routines then live here until the pass has returned from them.
    struct PassGuard {
        bool alive = true;
        std::vector<std::unique_ptr<ScheduledRoutine>> orphans;
    };
    std::shared_ptr<PassGuard> guard_ = std::make_shared<PassGuard>();
};

} // namespace gloamwick
