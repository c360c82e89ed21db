#pragma once
#include "engine/Asset.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationEvent.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Sprite;

// What a clip can animate on the object at a path below the animator's object ("" for the
// animator's own object): its transform's local position, Euler rotation and scale, the colour
// channels of its SpriteRenderer (or of its UI graphic), the alpha of its CanvasGroup, its active
// flag (on above 0.5) and the anchored position of its RectTransform. Sprites have curves of their
// own.
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    CanvasGroupAlpha,
    Active,
    AnchoredPositionX,
    AnchoredPositionY,
};

struct FloatCurveBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve;
};

// The SpriteRenderer's sprite, held from each key until the next.
struct SpriteCurveBinding {
    std::string path;
    std::vector<std::pair<float, std::shared_ptr<Sprite>>> keys; // sorted by time
    std::shared_ptr<Sprite> Evaluate(float time) const;
};

// Keyframed properties and events over a length of time.
class AnimationClip : public Asset {
  public:
    // Seconds; without an explicit length, the last key or event.
    float length() const;
    void SetLength(float seconds) { length_ = seconds; }
    bool isLooping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }
    float frameRate() const { return frameRate_; }
    void SetFrameRate(float fps) { frameRate_ = fps; }

    void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    void SetSpriteCurve(std::string path, std::vector<std::pair<float, std::shared_ptr<Sprite>>> keys);
    const std::vector<FloatCurveBinding>& floatCurves() const { return floatCurves_; }
    const std::vector<SpriteCurveBinding>& spriteCurves() const { return spriteCurves_; }

    // Events in time order.
    const std::vector<AnimationEvent>& events() const { return events_; }
    void AddEvent(AnimationEvent event);

    // Puts the properties the clip animates on `root` and the objects below it into their state at
    // `time`, without an animator (and without calling events).
    void SampleAnimation(GameObject& root, float time) const;

    // "position.x", "rotation.z", "scale.y", "color.a", "CanvasGroup.alpha", "active"...; false for an
    // unknown name.
    static bool ParseProperty(std::string_view text, AnimatedProperty& property);
    static std::string_view PropertyName(AnimatedProperty property);

  private:
    float length_ = -1.0f; // < 0: from the keys
    bool looping_ = false;
    float frameRate_ = 60.0f;
    std::vector<FloatCurveBinding> floatCurves_;
    std::vector<SpriteCurveBinding> spriteCurves_;
    std::vector<AnimationEvent> events_;
};

} // namespace engine
