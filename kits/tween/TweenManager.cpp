// The pools and the frame passes. A running game reuses pooled tweens and list capacity, so
// stepping the tweens allocates nothing once the pools have grown to the game's needs.
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "kits/tween/TweenCore.h"
#include "kits/tween/TweenValues.h"

#include <cmath>
#include <exception>
#include <memory>
#include <utility>

namespace tweenkit::detail {

namespace {

struct Pools {
    std::vector<std::unique_ptr<Core[]>> blocks;
    std::vector<std::unique_ptr<ColdPart[]>> coldBlocks;
    std::vector<Core*> all;
    std::vector<Core*> free;
    std::vector<Core*> lists[3];
};

Pools& P() {
    static Pools pools;
    return pools;
}

void Recycle(Core* c);

// A killed tween goes back to the pool once no list and no sequence holds it.
void TryRecycle(Core* c) {
    if (c->killed && !c->inList && c->parent == nullptr) Recycle(c);
}

void Recycle(Core* c) {
    for (SequenceItem& item : c->x->items)
        if (item.tween != nullptr) {
            item.tween->killed = true;
            item.tween->parent = nullptr;
            TryRecycle(item.tween);
        }
    ++c->generation;
    c->Clear();
    P().free.push_back(c);
}

// Runs a callback that fires once: moved out first, so the callback may set a new one.
void Fire(TweenCallback& slot) {
    if (!slot) return;
    TweenCallback call = std::move(slot);
    slot = nullptr;
    call();
}

void Startup(Core* c) {
    c->started = true;
    if (!c->isSequence) {
        c->start = Read(*c);
        PrepareChange(*c);
        if (c->x->speedBased) c->duration = SpeedBasedDuration(*c);
    }
    c->inverseDuration = c->duration > 0.0f ? 1.0f / c->duration : 0.0f;
    Fire(c->x->onStart);
}

void Goto(Core* c, float to);

// The eased progress; only the Elastic and Back eases read their parameters (kept apart).
float Eased(const Core* c, float t) {
    if (c->ease >= Ease::InElastic && c->ease <= Ease::InOutBack)
        return Evaluate(c->ease, t, c->x->overshoot, c->x->period);
    return Evaluate(c->ease, t);
}

// A sequence's children and callbacks at `time` on its timeline.
void RunTimeline(Core* s, float time) {
    const float previous = s->x->timelinePrevious;
    s->x->timelinePrevious = time;
    const bool forward = time >= previous;
    const std::size_t count = s->x->items.size();
    for (std::size_t i = 0; i < count && !s->killed; ++i) {
        SequenceItem& item = s->x->items[i];
        if (item.tween == nullptr) {
            if (forward && item.start <= time && item.start > previous && item.callback) item.callback();
            continue;
        }
        Core* child = item.tween;
        if (child->hasTarget && !child->target) continue; // its object is gone: left alone
        float local = time - item.start - child->x->delay;
        if (local < 0.0f) {
            if (!child->started) continue;
            local = 0.0f;
        }
        const float length = child->duration * static_cast<float>(child->loops < 1 ? 1 : child->loops);
        if (forward && child->complete && local >= length) continue;
        Goto(child, local < length ? local : length);
    }
}

void Goto(Core* c, float to) {
    if (!c->started) {
        Startup(c);
        if (c->killed) return;
        // Its start callback may have destroyed what it tweens.
        if (c->hasTarget && !c->target) {
            KillQuietly(c);
            return;
        }
    }
    const bool endless = c->loops < 0;
    const int loops = c->loops < 1 ? 1 : c->loops;
    const float d = c->duration;
    int completed = 0;
    float position = 0.0f;
    bool finished = false;
    if (d <= 0.0f) {
        completed = loops;
        finished = true;
    } else {
        if (!endless && to >= d * static_cast<float>(loops)) {
            completed = loops;
            position = d;
            finished = true;
            to = d * static_cast<float>(loops);
        } else {
            // `to` is never negative, so truncation floors; the product may land one loop off right
            // at a loop's end, where both loops show the same value.
            completed = static_cast<int>(to * c->inverseDuration);
            if (!endless && completed > loops - 1) completed = loops - 1;
            position = to - static_cast<float>(completed) * d;
        }
    }
    const int previousLoops = c->completedLoops;
    c->elapsed = to;
    c->completedLoops = completed;
    if (!finished) c->complete = false;

    const int loopIndex = finished ? completed - 1 : completed;
    const bool backward = c->loopType == LoopType::Yoyo && (loopIndex % 2) == 1;
    float t = d > 0.0f ? position * c->inverseDuration : 1.0f;
    if (backward) t = 1.0f - t;

    if (c->isSequence) {
        if (c->loopType == LoopType::Restart && completed != previousLoops && !finished)
            c->x->timelinePrevious = -1.0f; // a new pass: its callbacks fire again
        const float eased = c->ease == Ease::Linear ? t : Eased(c, t);
        RunTimeline(c, eased * d);
    } else {
        Apply(*c, Eased(c, t));
    }
    if (c->killed) return;
    if (c->hasOnUpdate && c->x->onUpdate) c->x->onUpdate();
    for (int k = previousLoops; k < completed && !c->killed; ++k)
        if (c->x->onStepComplete) c->x->onStepComplete();
    if (finished && !c->complete && !c->killed) {
        c->complete = true;
        Fire(c->x->onComplete);
        if (c->x->autoKill && c->parent == nullptr) Kill(c, false);
    }
}

std::string TargetName(const Core* c) {
    const engine::Object* target = c->target.get();
    return target != nullptr ? target->name() : std::string();
}

void Step(Core* c, float dt) {
    try {
        if (c->hasTarget && !c->target) {
            KillQuietly(c);
            return;
        }
        if (!c->delayDone) {
            c->delayElapsed += dt;
            if (c->delayElapsed < c->x->delay) return;
            c->delayDone = true;
            dt = c->delayElapsed - c->x->delay;
        }
        Goto(c, c->elapsed + dt);
    } catch (...) {
        // Like a script error in a message: logged, and the tween that raised it stops.
        engine::Debug::LogException(std::current_exception(), TargetName(c));
        KillQuietly(c);
    }
}

// One walk over the phase's list steps each tween and compacts the list behind it: the killed go
// back to the pool, sequence children leave, tweens moved to another phase change lists. Tweens
// made during the walk wait at the end of the list for the next frame.
void Pass(UpdateType type, float dt) {
    Pools& p = P();
    std::vector<Core*>& list = p.lists[static_cast<int>(type)];
    const int frame = engine::Time::frameCount();
    const float independentDt =
        type == UpdateType::Fixed ? engine::Time::fixedDeltaTime() : engine::Time::unscaledDeltaTime();
    const std::size_t count = list.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Core* c = list[i];
        if (!c->killed && c->parent == nullptr && c->update == type && c->playing && !c->complete &&
            c->createdFrame != frame) // a tween starts moving in the frame after it is made
            Step(c, c->independent ? independentDt : dt);
        if (c->killed || c->parent != nullptr) {
            c->inList = false;
            TryRecycle(c);
        } else if (c->update != type) {
            p.lists[static_cast<int>(c->update)].push_back(c);
        } else {
            list[kept++] = c;
        }
    }
    for (std::size_t i = count; i < list.size(); ++i)
        list[kept++] = list[i];
    list.resize(kept);
}

void ResetAll() {
    Pools& p = P();
    for (auto& list : p.lists)
        list.clear();
    p.free.clear();
    for (Core* c : p.all) {
        if (!c->killed || c->inList || c->parent != nullptr) ++c->generation;
        c->Clear();
        p.free.push_back(c);
    }
}

[[maybe_unused]] const bool registered = [] {
    for (auto& list : P().lists)
        list.reserve(256);
    engine::Engine::AddHook(engine::FramePhase::Update,
                            [] { Pass(UpdateType::Normal, engine::Time::deltaTime()); });
    engine::Engine::AddHook(engine::FramePhase::LateUpdate,
                            [] { Pass(UpdateType::Late, engine::Time::deltaTime()); });
    // Before the physics step, so bodies see where fixed tweens put them.
    engine::Engine::AddHook(
        engine::FramePhase::PhysicsStep, [] { Pass(UpdateType::Fixed, engine::Time::fixedDeltaTime()); },
        -100);
    engine::Engine::AddHook(engine::FramePhase::Reset, [] { ResetAll(); });
    return true;
}();

} // namespace

void Core::Clear() {
    ColdPart* cold = x;
    const std::uint32_t keptGeneration = generation;
    *this = Core();
    generation = keptGeneration;
    x = cold;
    x->end = Value{};
    x->delay = 0.0f;
    x->overshoot = kDefaultOvershoot;
    x->period = 0.0f;
    x->relative = false;
    x->speedBased = false;
    x->autoKill = true;
    x->lookAt = false;
    x->rotateMode = RotateMode::Fast;
    x->vibrato = 10;
    x->elasticity = 1.0f;
    x->propertyId = 0;
    x->id.clear();
    x->getFloat = nullptr;
    x->setFloat = nullptr;
    x->getVector = nullptr;
    x->setVector = nullptr;
    x->getColor = nullptr;
    x->setColor = nullptr;
    x->onStart = nullptr;
    x->onUpdate = nullptr;
    x->onStepComplete = nullptr;
    x->onComplete = nullptr;
    x->onKill = nullptr;
    x->items.clear();
    x->lastItemStart = 0.0f;
    x->timelinePrevious = -1.0f;
}

Core* NewCore(float duration) {
    Pools& p = P();
    if (p.free.empty()) {
        // Grow in blocks: growth stays rare, and tweens made together sit together in memory.
        constexpr int kBlock = 256;
        p.blocks.push_back(std::make_unique<Core[]>(kBlock));
        p.coldBlocks.push_back(std::make_unique<ColdPart[]>(kBlock));
        Core* block = p.blocks.back().get();
        for (int i = 0; i < kBlock; ++i)
            block[i].x = &p.coldBlocks.back()[i];
        for (int i = kBlock - 1; i >= 0; --i)
            p.free.push_back(&block[i]);
        for (int i = 0; i < kBlock; ++i)
            p.all.push_back(&block[i]);
    }
    Core* c = p.free.back();
    p.free.pop_back();
    c->killed = false;
    c->duration = duration < 0.0f ? 0.0f : duration;
    c->createdFrame = engine::Time::frameCount();
    c->inList = true;
    p.lists[static_cast<int>(UpdateType::Normal)].push_back(c);
    return c;
}

Core* NewCore(Property property, Kind kind, const engine::Object* target, Value end, int channels,
              float duration) {
    Core* c = NewCore(duration);
    c->property = property;
    c->kind = kind;
    c->x->end = end;
    c->channels = static_cast<std::uint8_t>(channels);
    c->target = const_cast<engine::Object*>(target);
    c->object = const_cast<engine::Object*>(target);
    c->hasTarget = true;
    return c;
}

void KillQuietly(Core* c) {
    if (c->killed) return;
    c->killed = true;
    for (SequenceItem& item : c->x->items)
        if (item.tween != nullptr) KillQuietly(item.tween);
}

void Kill(Core* c, bool complete) {
    if (c->killed) return;
    if (complete) Complete(c);
    if (c->killed) return;
    c->killed = true;
    for (SequenceItem& item : c->x->items)
        if (item.tween != nullptr) KillQuietly(item.tween);
    Fire(c->x->onKill);
}

void Complete(Core* c) {
    if (c->killed || c->complete) return;
    if (c->hasTarget && !c->target) {
        KillQuietly(c);
        return;
    }
    c->delayDone = true;
    const int loops = c->loops < 1 ? 1 : c->loops;
    if (!c->started) Startup(c);
    if (c->killed) return;
    if (c->hasTarget && !c->target) { // gone in its start callback
        KillQuietly(c);
        return;
    }
    // Without an end, the end of the loop it is in.
    const float to = c->loops < 0 ? c->duration * static_cast<float>(c->completedLoops + 1)
                                  : c->duration * static_cast<float>(loops);
    Goto(c, c->loops < 0 ? to - 1e-6f : to);
}

const std::vector<Core*>& AllCores() {
    return P().all;
}

} // namespace tweenkit::detail
