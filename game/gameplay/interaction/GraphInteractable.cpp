/*
 * Runs a timed use as a coroutine on the scheduler. Use closes the interactable and queues
 * UseRoutine, which goes through the first phase, the ticking active phase and the end delay,
 * invoking the events on the way. The active phase's length comes from the tick target's first
 * timer, which also serves as the visible countdown. The object may vanish between steps, so the
 * routine checks its reference after each yield.
 */
#include "game/gameplay/interaction/GraphInteractable.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/content/FieldProblem.h"
#include "engine/math/Mathf.h"
#include "game/core/GameEvents.h"
#include "game/core/ScheduledCoroutine.h"
#include "game/core/Scheduler.h"
#include "game/gameplay/interaction/InteractionPrompt.h"
#include "game/gameplay/motion/GameEntity.h"

#include <cmath>

namespace gloamwick {

GLOAMWICK_CLASS(GraphInteractable, Interactable) {
    GLOAMWICK_METHOD(Use);
}

namespace {

float Now() {
    return engine::Time::time();
}

// Raises the end event itself when the object is gone, so the caller must leave at once; carrying
// on would use a dead reference and could report the end twice.
bool Gone(const engine::Ref<GraphInteractable>& ref, int promptType) {
    if (ref.get() != nullptr) return false;
    GameEvents::RaiseInteractionEnded(promptType);
    return true;
}

// The use routine. It holds its interactable by a Ref: an object gone midway ends the routine at its
// next step, and the hub still hears the interaction's end.
ScheduledCoroutine<struct GraphInteractableUse> UseRoutine(engine::Ref<GraphInteractable> ref,
                                                           int promptType) {
    if (Gone(ref, promptType)) co_return;
    // The previous use left the timer at 0, so it is put back to its full length.
    ref->SetCountdownValue(ref->ActiveTime);
    ref->UseEffects();
    if (ref->UseDuration > 0.0f) {
        // Taken before the first yield, so the wait for that step counts towards UseDuration.
        const float firstEnd = Now() + ref->UseDuration;
        co_yield 0.0f;
        if (Gone(ref, promptType)) co_return;
        if (ref->ShowCountdown && ref->Prompt) ref->Prompt->ShowCountdown(ref->UseDuration);
        ref->Closed = true;
        ref->Refresh();
        while (firstEnd >= Now()) {
            co_yield 0.0f;
            if (Gone(ref, promptType)) co_return;
        }
        if (ref->ShowCountdown && ref->Prompt) ref->Prompt->HideCountdown();
        Interactable::StopSound(ref->UseSound.get());
    } else {
        ref->Closed = true;
        ref->Refresh();
    }
    ref->MakeNoise(ref->TickNoiseTarget.get(), ref->TickNoiseRadius);
    Interactable::PlaySound(ref->ActiveSound.get());
    ref->OnActivated.Invoke();
    ref->Collect();
    // Collect can be overridden and may have removed the object, so it is checked here although
    // nothing was yielded.
    if (Gone(ref, promptType)) co_return;
    if (ref->ActiveTime > 0.0f) {
        if (ref->ShowCountdown && ref->Prompt) ref->Prompt->ShowCountdown(ref->ActiveTime);
        const float start = Now();
        // Rounded up so that a last partial interval gets its tick: 2 seconds at 0.6 give 4 ticks,
        // at about 0, 0.6, 1.2 and 1.8 seconds. The division relies on TickInterval being above 0.
        const int ticks = static_cast<int>(std::ceil(ref->ActiveTime / ref->TickInterval));
        for (int i = 0; i < ticks; ++i) {
            // Computed from the clock rather than from the tick number, so late steps add up to no
            // drift; the clamp keeps a late tick from showing a negative time.
            ref->SetCountdownValue(
                engine::Mathf::Clamp(ref->ActiveTime - (Now() - start), 0.0f, ref->ActiveTime));
            ref->MakeNoise(ref->TickNoiseTarget.get(), ref->TickNoiseRadius);
            ref->OnTick.Invoke();
            co_yield Now() + ref->TickInterval;
            if (Gone(ref, promptType)) co_return;
        }
        // The last tick still shows a remainder, about 0.2 in the example of 2 seconds, so the
        // timer is set to 0 explicitly.
        ref->SetCountdownValue(0.0f);
        if (ref->ShowCountdown && ref->Prompt) ref->Prompt->HideCountdown();
    }
    if (ref->EndDelay > 0.0f) {
        const float end = Now() + ref->EndDelay;
        while (end >= Now()) {
            co_yield 0.0f;
            if (Gone(ref, promptType)) co_return;
        }
    }
    Interactable::StopSound(ref->ActiveSound.get());
    Interactable::PlaySound(ref->EndSound.get());
    ref->OnFinished.Invoke();
    GameEvents::RaiseInteractionEnded(promptType);
    // Listeners of the two events above may have destroyed the object. Gone is not used here
    // because the end has already been reported. An object that is not reusable stays closed.
    if (GraphInteractable* self = ref.get(); self != nullptr && self->Reusable) {
        self->Closed = false;
        self->Refresh();
    }
}

} // namespace

void GraphInteractable::Start() {
    Interactable::Start();
    const GameEntity* target = TickNoiseTarget.get();
    // Read once and kept, because the timer itself is counted down during use. With no target or
    // no timers the length is 0 and the routine skips the ticks.
    ActiveTime = target != nullptr && !target->Timers.empty() ? target->Timers.front() : 0.0f;
}

void GraphInteractable::Use() {
    if (Suspended) return;
    // Closed at once, so a second press before the routine's first step starts no second routine.
    Closed = true;
    Refresh();
    // PromptType is handed over by value, so the routine can still report the end once the object
    // is gone.
    Scheduler::AddJob(UseRoutine(engine::Ref<GraphInteractable>(this), PromptType));
    GameEvents::RaiseInteractionStarted(PromptType);
}

void GraphInteractable::SetCountdownValue(float seconds) {
    GameEntity* target = TickNoiseTarget.get();
    if (target == nullptr) return;
    if (!target->Timers.empty()) target->Timers.front() = seconds;
}

void GraphInteractable::VisitFields(engine::FieldVisitor& v) {
    Interactable::VisitFields(v);
    v.Field("UseDuration", UseDuration);
    v.Field("TickNoiseRadius", TickNoiseRadius);
    v.Field("TickNoiseTarget", TickNoiseTarget);
    v.Field("OnActivated", OnActivated);
    v.Field("ActiveSound", ActiveSound);
    v.Field("TickInterval", TickInterval);
    // Written as a negation so that NaN is refused as well.
    if (!(TickInterval > 0.0f))
        engine::ReportFieldProblem(v, "TickInterval", "the time between ticks must be above 0 seconds");
    v.Field("OnTick", OnTick);
    v.Field("EndDelay", EndDelay);
    v.Field("OnFinished", OnFinished);
    v.Field("EndSound", EndSound);
    v.Field("ShowCountdown", ShowCountdown);
}

} // namespace gloamwick
