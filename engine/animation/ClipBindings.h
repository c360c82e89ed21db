#pragma once
#include "engine/Ref.h"

#include <vector>

namespace engine {

class AnimationClip;
class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
class SpriteRenderer;
class Transform;
struct FloatCurveBinding;
struct SpriteCurveBinding;

// A clip's curves tied to the objects under one root: found once, applied every frame.
class ClipBindings {
  public:
    // Colour curves animate the object's SpriteRenderer, or its UI Graphic when it has none; canvas
    // group alpha curves the object's CanvasGroup, anchored position curves its RectTransform. A path
    // that leads nowhere, or a curve whose object lacks what it animates, is left out; with `warn`
    // it is named in a warning of the log.
    ClipBindings(const AnimationClip& clip, GameObject& root, bool warn);

    // Sets every bound property to its value at `time` (clip seconds).
    void Apply(float time) const;

  private:
    struct FloatTarget {
        const FloatCurveBinding* binding;
        Ref<Transform> transform;
        Ref<SpriteRenderer> sprite;
        Ref<Graphic> graphic;
        Ref<CanvasGroup> group;
        Ref<RectTransform> rect;
    };
    struct SpriteTarget {
        const SpriteCurveBinding* binding;
        Ref<SpriteRenderer> renderer;
    };
    std::vector<FloatTarget> floats_;
    std::vector<SpriteTarget> sprites_;
};

} // namespace engine
