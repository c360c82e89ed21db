/*
 * Makes sequences and getter/setter tweens from pooled cores, and controls or counts live tweens
 * by id, by target or all together. The controls and queries go through Each, which walks the
 * pool, skips killed tweens and those with a parent, applies an action to each match and returns
 * how many it reached. Pure queries pass an action that does nothing.
 */
#include "kits/tween/DOTween.h"

#include "kits/tween/TweenCore.h"

#include <utility>

namespace tweenkit {

using detail::Core;

namespace {

bool TopLevel(const Core* c) {
    return !c->killed && c->parent == nullptr;
}

// The null test matters because a target reference that reads null would otherwise match a null
// argument.
bool HasTarget(const Core* c, const engine::Object* target) {
    return c->hasTarget && c->target.get() == target && target != nullptr;
}

// Calls `f` on each matching top-level tween. The pool's list is taken by index, since a kill's
// callbacks may make new tweens (and grow the pool) meanwhile.
template <class Match, class F> int Each(Match match, F f) {
    int count = 0;
    const std::vector<Core*>& all = detail::AllCores();
    // The size is read again on each round, so a tween that a callback appends is visited in the
    // same walk.
    for (std::size_t i = 0; i < all.size(); ++i) {
        Core* c = all[i];
        if (!TopLevel(c) || !match(c)) continue;
        // Counted before the action runs, so a tween that the action kills is still in the result.
        ++count;
        f(c);
    }
    return count;
}

auto ById(std::string_view id) {
    return [id](const Core* c) { return c->x->id == id; };
}
auto ByTarget(const engine::Object* target) {
    return [target](const Core* c) { return HasTarget(c, target); };
}

// The common part of the To overloads: kind, end value and channel count (1 for a float, 3 for a
// vector, 4 for a colour). The handle it returns has no getter or setter yet; each overload moves
// its own into the core before handing it out.
Tween Virtual(detail::Kind kind, detail::Value end, int channels, float duration) {
    Core* c = detail::NewCore(duration);
    c->kind = kind;
    c->property = detail::Property::Custom;
    c->x->end = end;
    c->channels = static_cast<std::uint8_t>(channels);
    return c->Handle();
}

} // namespace

// A sequence is an ordinary core with a flag, made with zero duration and a linear ease.
tweenkit::Sequence DOTween::Sequence() {
    Core* c = detail::NewCore(0.0f);
    c->isSequence = true;
    c->ease = Ease::Linear;
    return tweenkit::Sequence(c, c->generation);
}

Tween DOTween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                  float duration) {
    Tween t = Virtual(detail::Kind::Float, detail::FromFloat(endValue), 1, duration);
    t.core_->x->getFloat = std::move(getter);
    t.core_->x->setFloat = std::move(setter);
    return t;
}

Tween DOTween::To(std::function<engine::Vector3()> getter, std::function<void(engine::Vector3)> setter,
                  engine::Vector3 endValue, float duration) {
    Tween t = Virtual(detail::Kind::Vector, detail::FromVector(endValue), 3, duration);
    t.core_->x->getVector = std::move(getter);
    t.core_->x->setVector = std::move(setter);
    return t;
}

Tween DOTween::To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                  engine::Color endValue, float duration) {
    Tween t = Virtual(detail::Kind::Color, detail::FromColor(endValue), 4, duration);
    t.core_->x->getColor = std::move(getter);
    t.core_->x->setColor = std::move(setter);
    return t;
}

int DOTween::Kill(std::string_view id, bool complete) {
    return Each(ById(id), [complete](Core* c) { detail::Kill(c, complete); });
}
int DOTween::Kill(const engine::Object* target, bool complete) {
    return Each(ByTarget(target), [complete](Core* c) { detail::Kill(c, complete); });
}
int DOTween::KillAll(bool complete) {
    return Each([](const Core*) { return true; }, [complete](Core* c) { detail::Kill(c, complete); });
}
int DOTween::Complete(std::string_view id) {
    return Each(ById(id), [](Core* c) { detail::Complete(c); });
}
int DOTween::Complete(const engine::Object* target) {
    return Each(ByTarget(target), [](Core* c) { detail::Complete(c); });
}
// Pausing only clears the playing flag and Play sets it again. Tweens already in that state are
// counted as well.
int DOTween::Pause(std::string_view id) {
    return Each(ById(id), [](Core* c) { c->playing = false; });
}
int DOTween::Pause(const engine::Object* target) {
    return Each(ByTarget(target), [](Core* c) { c->playing = false; });
}
int DOTween::Play(std::string_view id) {
    return Each(ById(id), [](Core* c) { c->playing = true; });
}
int DOTween::Play(const engine::Object* target) {
    return Each(ByTarget(target), [](Core* c) { c->playing = true; });
}

// Paused and completed tweens also count here, as long as they have not been killed.
bool DOTween::IsTweening(const engine::Object* target) {
    return Each(ByTarget(target), [](Core*) {}) > 0;
}
bool DOTween::IsTweening(std::string_view id) {
    return Each(ById(id), [](Core*) {}) > 0;
}
// The handles are collected first, so the caller can kill or change these tweens without
// disturbing the walk.
std::vector<Tween> DOTween::TweensById(std::string_view id) {
    std::vector<Tween> found;
    Each(ById(id), [&found](Core* c) { found.push_back(c->Handle()); });
    return found;
}
int DOTween::TotalActiveTweens() {
    return Each([](const Core*) { return true; }, [](Core*) {});
}
// Both flags are tested, so a completed tween whose playing flag is still set is left out, though
// TotalActiveTweens counts it.
int DOTween::TotalPlayingTweens() {
    return Each([](const Core* c) { return c->playing && !c->complete; }, [](Core*) {});
}

} // namespace tweenkit
