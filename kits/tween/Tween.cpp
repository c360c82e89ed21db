/*
 * Implements the handle through which callers set up, control and query a tween, and the building
 * of sequences. Every public call first asks Live for the core, so a handle to an ended tween does
 * nothing or reads as empty. Settings that shape the timeline are accepted only until the core has
 * started, and playback control is refused for a tween that has a parent. The Sequence methods
 * turn tweens, gaps and callbacks into items with start times, and keep the sequence's duration in
 * step with them.
 */
#include "kits/tween/Tween.h"

#include "engine/Debug.h"
#include "kits/tween/TweenCore.h"

#include <utility>

namespace tweenkit {

using detail::Core;

// A handle is live only while its generation equals the core's. If the handle holds 3 and the slot
// has been reused as 4, this gives nullptr. The core is read even after its tween has ended, so
// its memory must outlast the handles.
detail::Core* Tween::Live() const {
    if (core_ == nullptr || core_->generation != generation_ || core_->killed) return nullptr;
    return core_;
}

Tween& Tween::SetEase(Ease ease) {
    // Unset is replaced at once, so code that reads the core's ease finds the real curve.
    if (Core* c = Live()) c->ease = ease == Ease::Unset ? kDefaultEase : ease;
    return *this;
}
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    SetEase(ease);
    if (Core* c = Live()) {
        // Both numbers are stored whatever the ease is. Evaluate uses the first as overshoot or
        // amplitude, and a period of 0 selects its built-in one.
        c->x->overshoot = overshootOrAmplitude;
        c->x->period = period;
    }
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (Core* c = Live(); c != nullptr && !c->started) c->x->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Core* c = Live(); c != nullptr && !c->started) {
        // Reduces the count to -1 or at least 1: -5 becomes -1, 0 becomes 1 and 3 stays. Duration
        // relies on this when it multiplies by the count.
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (Core* c = Live(); c != nullptr && !c->started) c->x->relative = relative;
    return *this;
}
Tween& Tween::SetSpeedBased(bool speedBased) {
    // Sequences are left out because their duration is the sum of what was placed in them and
    // cannot be read as a speed.
    if (Core* c = Live(); c != nullptr && !c->started && !c->isSequence) c->x->speedBased = speedBased;
    return *this;
}
Tween& Tween::SetId(std::string_view id) {
    if (Core* c = Live()) c->x->id.assign(id);
    return *this;
}
Tween& Tween::SetTarget(const engine::Object* target) {
    // A shortcut's target is the object it writes: that one stays.
    if (Core* c = Live(); c != nullptr && c->property == detail::Property::Custom) {
        c->target = const_cast<engine::Object*>(target);
        c->hasTarget = target != nullptr;
    }
    return *this;
}
Tween& Tween::SetUpdate(UpdateType type, bool independentOfTimeScale) {
    if (Core* c = Live()) {
        c->update = type;
        c->independent = independentOfTimeScale;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool independentOfTimeScale) {
    if (Core* c = Live()) c->independent = independentOfTimeScale;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (Core* c = Live()) c->x->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnStart(TweenCallback callback) {
    if (Core* c = Live()) c->x->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(TweenCallback callback) {
    if (Core* c = Live()) {
        c->x->onUpdate = std::move(callback);
        // The flag is taken from the stored function, since the parameter has been moved from.
        // Passing an empty callback clears it again.
        c->hasOnUpdate = static_cast<bool>(c->x->onUpdate);
    }
    return *this;
}
Tween& Tween::OnStepComplete(TweenCallback callback) {
    if (Core* c = Live()) c->x->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(TweenCallback callback) {
    if (Core* c = Live()) c->x->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(TweenCallback callback) {
    if (Core* c = Live()) c->x->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // Children are skipped because the sequence still holds a pointer to them in its items.
    if (Core* c = Live(); c != nullptr && c->parent == nullptr) detail::Kill(c, complete);
}
void Tween::Complete() {
    if (Core* c = Live(); c != nullptr && c->parent == nullptr) detail::Complete(c);
}
void Tween::Pause() {
    if (Core* c = Live(); c != nullptr && c->parent == nullptr) c->playing = false;
}
void Tween::Play() {
    if (Core* c = Live(); c != nullptr && c->parent == nullptr) c->playing = true;
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}
bool Tween::IsPlaying() const {
    const Core* c = Live();
    if (c == nullptr || c->complete) return false;
    // A child plays only if every sequence above it plays too, so pausing the outermost one makes
    // all nested tweens report false.
    for (const Core* p = c; p != nullptr; p = p->parent)
        if (!p->playing) return false;
    return true;
}
bool Tween::IsComplete() const {
    const Core* c = Live();
    return c != nullptr && c->complete;
}
float Tween::Elapsed(bool includeLoops) const {
    const Core* c = Live();
    if (c == nullptr) return 0.0f;
    if (includeLoops || c->duration <= 0.0f) return c->elapsed;
    // A finished tween would otherwise read 0: with three loops of 2 seconds, 6 - 2 * 3 = 0,
    // whereas its last loop stands at 2. Midway, 5 seconds with two loops done gives 1.
    if (c->complete) return c->duration;
    return c->elapsed - c->duration * static_cast<float>(c->completedLoops);
}
float Tween::Duration(bool includeLoops) const {
    const Core* c = Live();
    if (c == nullptr) return 0.0f;
    if (!includeLoops) return c->duration;
    return c->loops < 0 ? -1.0f : c->duration * static_cast<float>(c->loops);
}
int Tween::CompletedLoops() const {
    const Core* c = Live();
    return c != nullptr ? c->completedLoops : 0;
}
const std::string& Tween::Id() const {
    // The result is a reference, so a dead handle needs a string that outlives the call.
    static const std::string none;
    const Core* c = Live();
    return c != nullptr ? c->x->id : none;
}

// ---- sequences ------------------------------------------------------------------------------

namespace {

// What a sequence may take: a live tween of its own that runs on its own and has not started.
Core* Adoptable(Core* sequence, const Tween& tween, Core* core) {
    // The sequence is tested first because the next check reads it. A sequence that has started
    // logs a warning, while an unsuitable tween is refused silently.
    if (sequence == nullptr) return nullptr;
    if (sequence->started) {
        engine::Debug::LogWarning("tween: a sequence that has started takes no more tweens");
        return nullptr;
    }
    if (core == nullptr || core == sequence || core->parent != nullptr || core->started) return nullptr;
    (void)tween;
    return core;
}

float Length(const Core* c) {
    // A delay of 0.5 and three loops of 2 seconds take 6.5 seconds. An endless count is measured
    // as one loop.
    return c->x->delay + c->duration * static_cast<float>(c->loops < 1 ? 1 : c->loops);
}

void Place(Core* s, Core* child, float at) {
    child->parent = s;
    if (child->loops < 0) child->loops = 1; // an endless loop would never let the sequence end
    s->x->items.push_back({at, child, nullptr});
    s->x->lastItemStart = at;
    // The length is measured once, so set a child's loops before adding it. The duration only
    // grows: in a 3 second sequence, a child ending at 2.5 changes nothing and one ending at 5
    // makes it 5.
    const float end = at + Length(child);
    if (end > s->duration) s->duration = end;
}

} // namespace

Sequence& Sequence::Append(Tween tween) {
    Core* s = Live();
    // Adoptable returns null for a dead sequence, so s is valid whenever its duration is read. The
    // same holds in Join and Insert.
    if (Core* child = Adoptable(s, tween, tween.Live())) Place(s, child, s->duration);
    return *this;
}
Sequence& Sequence::Join(Tween tween) {
    Core* s = Live();
    // Only tweens move lastItemStart forward, so Join still lines up with the last tween when an
    // interval or callback was added in between.
    if (Core* child = Adoptable(s, tween, tween.Live())) Place(s, child, s->x->lastItemStart);
    return *this;
}
Sequence& Sequence::Insert(float atPosition, Tween tween) {
    Core* s = Live();
    if (Core* child = Adoptable(s, tween, tween.Live()))
        Place(s, child, atPosition < 0.0f ? 0.0f : atPosition);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // A gap needs no item. Lengthening 2 seconds by 0.5 makes the next Append start at 2.5.
    if (Core* s = Live(); s != nullptr && !s->started && seconds > 0.0f) s->duration += seconds;
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (Core* s = Live(); s != nullptr && !s->started && seconds > 0.0f) {
        for (detail::SequenceItem& item : s->x->items)
            item.start += seconds;
        // Item starts, the Join position and the duration must shift together, or later additions
        // would land too early.
        s->x->lastItemStart += seconds;
        s->duration += seconds;
    }
    return *this;
}
Sequence& Sequence::AppendCallback(TweenCallback callback) {
    // An item with no child is a callback. It takes no time, so a tween appended next starts at
    // the same moment.
    if (Core* s = Live(); s != nullptr && !s->started)
        s->x->items.push_back({s->duration, nullptr, std::move(callback)});
    return *this;
}
Sequence& Sequence::InsertCallback(float atPosition, TweenCallback callback) {
    if (Core* s = Live(); s != nullptr && !s->started) {
        const float at = atPosition < 0.0f ? 0.0f : atPosition;
        s->x->items.push_back({at, nullptr, std::move(callback)});
        // A callback beyond the end stretches the sequence, so that its time is still within the
        // timeline. Items stay in the order of the calls and are not sorted by time here.
        if (at > s->duration) s->duration = at;
    }
    return *this;
}

} // namespace tweenkit
