#pragma once
// The kit's inside: what one pooled tween holds and the passes that step them. Only the kit's own
// sources include this.
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "kits/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace tweenkit::detail {

// Up to four float channels: a float, a vector, Euler angles, a colour or a quaternion.
struct Value {
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// How the channels move between start and end.
enum class Kind : std::uint8_t {
    Float,   // 1 channel
    Vector,  // 2 or 3 channels
    Color,   // 4 channels
    Euler,   // 3 angles in degrees, written as a rotation
    Rotation // a quaternion, turned the short way (look-at)
};

// Where the value is read from and written to.
enum class Property : std::uint8_t {
    Custom, // the getter and setter
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    LocalScale,
    SpriteColor,
    MaterialColor,
    MaterialFloat,
    GraphicColor,
    GroupAlpha,
    OrthoSize,
};

struct Core;

struct SequenceItem {
    float start = 0.0f;
    Core* tween = nullptr; // nullptr: a callback
    TweenCallback callback;
};

// What a tween reads only when it starts, ends or calls back: kept apart from the fields every
// frame's step reads, so that a running tween costs few cache lines.
struct ColdPart {
    Value end;
    float delay = 0.0f;
    float overshoot = kDefaultOvershoot;
    float period = 0.0f;
    bool relative = false;
    bool speedBased = false;
    bool autoKill = true;
    bool lookAt = false;
    RotateMode rotateMode = RotateMode::Fast;
    int vibrato = 10;
    float elasticity = 1.0f;
    int propertyId = 0; // material property
    std::string id;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<engine::Vector3()> getVector;
    std::function<void(engine::Vector3)> setVector;
    std::function<engine::Color()> getColor;
    std::function<void(engine::Color)> setColor;

    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;

    // A sequence's timeline.
    std::vector<SequenceItem> items;
    float lastItemStart = 0.0f;
    float timelinePrevious = -1.0f;
};

// Two cache lines, aligned, so that one tween never straddles a third.
struct alignas(64) Core {
    bool killed : 1 = true;
    bool playing : 1 = true;
    bool complete : 1 = false;
    bool started : 1 = false;
    bool delayDone : 1 = false;
    bool hasTarget : 1 = false;
    bool isSequence : 1 = false;
    bool independent : 1 = false;
    bool inList : 1 = false;
    bool hasOnUpdate : 1 = false;
    bool punch : 1 = false;
    bool snapping : 1 = false;
    UpdateType update = UpdateType::Normal;
    Kind kind = Kind::Float;
    Property property = Property::Custom;
    std::uint8_t channels = 1;
    std::uint8_t mask = 0xF; // channels written; the others keep the current value
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    std::uint32_t generation = 1;
    int createdFrame = 0;
    int loops = 1;
    int completedLoops = 0;
    float duration = 0.0f;
    float inverseDuration = 0.0f; // set at the start, when the duration is final
    float delayElapsed = 0.0f;
    float elapsed = 0.0f;
    Core* parent = nullptr; // the sequence that owns it
    engine::Ref<engine::Object> target;
    // The object a shortcut writes (its target): read through `target` first, which tells whether
    // it is still alive.
    engine::Object* object = nullptr;
    Value start;
    Value change;
    ColdPart* x = nullptr;

    // Back to a fresh tween, keeping the memory its strings and lists hold.
    void Clear();

    Tween Handle() { return Tween(this, generation); }
};

// A new tween in the normal update, its duration and kind set; the caller fills in the value.
Core* NewCore(float duration);
// A shortcut tween of an engine object: target set, the end value and the channels given.
Core* NewCore(Property property, Kind kind, const engine::Object* target, Value end, int channels,
              float duration);
// Kill without callbacks, as when the target is gone.
void KillQuietly(Core* core);
void Kill(Core* core, bool complete);
void Complete(Core* core);
// Every pooled tween, live or not (the DOTween queries filter them).
const std::vector<Core*>& AllCores();

inline Value FromVector(engine::Vector3 p) {
    return Value{{p.x, p.y, p.z, 0.0f}};
}
inline engine::Vector3 ToVector(const Value& v) {
    return {v.v[0], v.v[1], v.v[2]};
}
inline Value FromColor(engine::Color c) {
    return Value{{c.r, c.g, c.b, c.a}};
}
inline engine::Color ToColor(const Value& v) {
    return {v.v[0], v.v[1], v.v[2], v.v[3]};
}
inline Value FromFloat(float f) {
    return Value{{f, 0.0f, 0.0f, 0.0f}};
}

} // namespace tweenkit::detail
