/*
 * Steps three lists of routines, each from its own engine message, through the one shared pass in
 * Run. The static calls reach the lists through Instance, which makes a scheduler when none is
 * live. Removing or finishing a routine only empties its slot, so indices stay valid during a
 * pass, and Compact closes the gaps between passes. Because a routine may remove itself or destroy
 * the scheduler while it steps, dropped_ and the shared guard keep it alive until its call has
 * returned.
 */
#include "game/core/Scheduler.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/core/DelayedCall.h"
#include "game/core/TimedJob.h"

#include <cmath>
#include <exception>
#include <string>

namespace gloamwick {

GLOAMWICK_CLASS(Scheduler, engine::MonoBehaviour) {}

namespace {
constexpr std::size_t MainCapacity = 512;
constexpr std::size_t JobCapacity = 128;
constexpr std::size_t SecondCapacity = 128;
} // namespace

// The arrays start full of empty slots. The counts, not the array sizes, say how far a list is in
// use.
Scheduler::Scheduler() {
    MainRoutines.resize(MainCapacity);
    JobRoutines.resize(JobCapacity);
    SecondRoutines.resize(SecondCapacity);
}

Scheduler::~Scheduler() {
    if (passDepth_ == 0) return;
    // Destroyed from inside a pass: the routine stepping must outlive its own call.
    guard_->alive = false;
    for (Slots* slots : {&MainRoutines, &SecondRoutines, &JobRoutines, &dropped_})
        for (auto& slot : *slots)
            if (slot) guard_->orphans.push_back(std::move(slot));
}

// A cached scheduler counts only while it still has its game object. Otherwise the host is looked
// up in order: the event system's object, one with the host name, a new one. A component already
// on that host is reused.
Scheduler* Scheduler::Instance() {
    if (Scheduler* live = instance_.get(); live != nullptr && live->gameObject() != nullptr) return live;
    engine::GameObject* host = nullptr;
    if (engine::EventSystem* events = engine::EventSystem::current()) host = events->gameObject();
    if (host == nullptr) host = engine::GameObject::Find(HostName);
    if (host == nullptr) host = engine::GameObject::Create(HostName);
    Scheduler* scheduler = host->GetComponent<Scheduler>();
    if (scheduler == nullptr) scheduler = host->AddComponent<Scheduler>();
    instance_ = scheduler;
    return scheduler;
}

void Scheduler::Awake() {
    // The first scheduler to wake keeps the place; a later one does not replace it.
    if (!instance_) instance_ = this;
}

void Scheduler::OnDestroy() {
    // Destroying a spare component must not clear the reference to the live one.
    if (instance_.get() == this) instance_ = nullptr;
}

void Scheduler::Update() {
    RunMain();
}
void Scheduler::FixedUpdate() {
    RunSecond();
}
void Scheduler::LateUpdate() {
    RunJobs();
}

void Scheduler::Append(Slots& slots, std::int64_t& count, std::unique_ptr<ScheduledRoutine> routine) {
    // A full main list of 512 grows to 640 and the routine goes into slot 512. Growing moves only
    // the owning pointers, so a routine that is stepping stays where it is in memory.
    if (static_cast<std::size_t>(count) >= slots.size()) slots.resize(slots.size() + Growth);
    slots[static_cast<std::size_t>(count)] = std::move(routine);
    ++count;
}

void Scheduler::Add(std::unique_ptr<ScheduledRoutine> routine) {
    // Tested before Instance, so a null routine does not bring a scheduler into being.
    if (!routine) return;
    Scheduler* s = Instance();
    Append(s->MainRoutines, s->MainCount, std::move(routine));
}

void Scheduler::AddSecond(std::unique_ptr<ScheduledRoutine> routine) {
    if (!routine) return;
    Scheduler* s = Instance();
    Append(s->SecondRoutines, s->SecondCount, std::move(routine));
}

void Scheduler::AddJob(std::unique_ptr<ScheduledRoutine> routine) {
    if (!routine) return;
    Scheduler* s = Instance();
    Append(s->JobRoutines, s->JobCount, std::move(routine));
}

bool Scheduler::Remove(const ScheduledRoutine& routine) {
    Scheduler* s = Instance();
    const std::type_index kind = routine.Kind();
    for (auto [slots, count] :
         {std::pair{&s->MainRoutines, s->MainCount}, std::pair{&s->SecondRoutines, s->SecondCount},
          std::pair{&s->JobRoutines, s->JobCount}}) {
        // Empty slots stay inside the count until compaction, hence the null test.
        for (std::int64_t i = 0; i < count; ++i) {
            auto& slot = (*slots)[static_cast<std::size_t>(i)];
            if (slot && slot->Kind() == kind) {
                s->Drop(slot);
                return true;
            }
        }
    }
    return false;
}

float Scheduler::TimeAfter(float seconds) {
    return engine::Time::time() + seconds;
}

void Scheduler::SetInstance(Scheduler* scheduler) {
    instance_ = scheduler;
}

void Scheduler::DestroyInstance() {
    // Reads instance_ directly, since Instance would make a scheduler just to destroy it.
    if (Scheduler* live = instance_.get()) engine::Object::Destroy(live);
}

void Scheduler::DisableInstance() {
    if (Scheduler* live = instance_.get()) live->SetEnabled(false);
}

void Scheduler::EnableInstance() {
    if (Scheduler* live = instance_.get()) live->SetEnabled(true);
}

// An immediate callback throws straight to the caller, while an exception from a scheduled one is
// caught and logged by Run.
void Scheduler::CallLater(std::function<void()> callback, float delay) {
    if (delay > 0.0f)
        Add(std::make_unique<DelayedCall>(std::move(callback), delay));
    else
        callback();
}

void Scheduler::RunFor(std::function<void()> step, std::function<void()> end, float duration) {
    Add(std::make_unique<TimedJob>(std::move(step), std::move(end), duration));
}

void Scheduler::RunForJob(std::function<void()> step, std::function<void()> end, float duration) {
    AddJob(std::make_unique<TimedJob>(std::move(step), std::move(end), duration));
}

void Scheduler::RunForSecond(std::function<void()> step, std::function<void()> end, float duration) {
    AddSecond(std::make_unique<TimedJob>(std::move(step), std::move(end), duration));
}

// Either way the slot ends up null, which is how Run and Compact recognise a free one.
void Scheduler::Drop(std::unique_ptr<ScheduledRoutine>& slot) {
    if (passDepth_ > 0)
        dropped_.push_back(std::move(slot));
    else
        slot.reset();
}

bool Scheduler::Run(Slots& slots, std::int64_t& count) {
    const std::shared_ptr<PassGuard> guard = guard_;
    ++passDepth_;
    // The count and the array are read again at every index: routines appended during the pass are
    // visited in the same pass.
    for (std::int64_t i = 0; i < count; ++i) {
        ScheduledRoutine* routine = slots[static_cast<std::size_t>(i)].get();
        if (routine == nullptr) continue;
        const float due = routine->Current();
        // A routine that yielded TimeAfter(2) at time 10 is due at 12, so it is passed over at
        // 11.9 and steps at 12.1. NaN needs its own test because comparing with it is false, which
        // would read as due.
        if (std::isnan(due) || engine::Time::time() < due) continue;
        // Stays false if the step throws, so a failing routine is dropped and the rest of the list
        // still runs.
        bool keep = false;
        try {
            keep = routine->MoveNext() && !std::isnan(routine->Current());
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("Scheduled routine failed: ") + e.what() + " --- in " +
                                    engine::ClassRegistry::ShortName(typeid(*routine)));
        } catch (...) {
            engine::Debug::LogError("Scheduled routine failed: unknown exception --- in " +
                                    engine::ClassRegistry::ShortName(typeid(*routine)));
        }
        // Must come before any further use of slots, count or members, which died with the
        // scheduler.
        if (!guard->alive) return false; // the scheduler is gone; its routines end with this pass
        // The slot may have been emptied meanwhile (the routine removed itself); it is never refilled
        // during a pass, since new routines go behind the count.
        auto& slot = slots[static_cast<std::size_t>(i)];
        if (!keep && slot.get() == routine) Drop(slot);
    }
    // Only the outermost pass frees dropped routines, since an outer one may still be inside a
    // step of one of them.
    if (--passDepth_ == 0) dropped_.clear();
    return true;
}

void Scheduler::RunMain() {
    // After a false result this object is gone, so not even the counter may be touched.
    if (!Run(MainRoutines, MainCount)) return;
    if (++FramesSinceCompaction >= CompactionInterval) {
        FramesSinceCompaction = 0;
        Compact();
    }
}

void Scheduler::RunSecond() {
    Run(SecondRoutines, SecondCount);
}

void Scheduler::RunJobs() {
    Run(JobRoutines, JobCount);
}

// Moves routines forward without changing their order: with A, empty, B, empty and a count of 4, B
// moves to slot 1 and the count becomes 2. It must not run during a pass, whose index would then
// skip routines that moved.
void Scheduler::Compact() {
    for (auto [slots, count] :
         {std::pair{&MainRoutines, &MainCount}, std::pair{&SecondRoutines, &SecondCount},
          std::pair{&JobRoutines, &JobCount}}) {
        std::int64_t kept = 0;
        for (std::int64_t i = 0; i < *count; ++i) {
            auto& slot = (*slots)[static_cast<std::size_t>(i)];
            if (!slot) continue;
            if (kept != i) (*slots)[static_cast<std::size_t>(kept)] = std::move(slot);
            ++kept;
        }
        for (std::int64_t i = kept; i < *count; ++i)
            (*slots)[static_cast<std::size_t>(i)].reset();
        *count = kept;
    }
}

} // namespace gloamwick
