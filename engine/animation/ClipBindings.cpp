/*
 * Connects the curves of a clip to the objects and components below a root, then writes the
 * curves' values at a given time into them. The constructor does the lookups once and drops curves
 * whose target is missing; Apply goes through what remains, float curves first and sprite curves
 * after. Components that have gone since are skipped. The entries point at the clip's own
 * bindings, so the clip must outlive this object and its curve lists must not change meanwhile.
 */
#include "engine/animation/ClipBindings.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/AnimationClip.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// An empty path means the root object itself; other paths are searched from the root's transform.
Transform* FindTarget(GameObject& root, const std::string& path) {
    return path.empty() ? root.transform() : root.transform()->Find(path);
}

bool IsColour(AnimatedProperty p) {
    return p == AnimatedProperty::ColorR || p == AnimatedProperty::ColorG || p == AnimatedProperty::ColorB ||
           p == AnimatedProperty::ColorA;
}

// The flag silences only the message: the constructor skips the curve either way.
void Warn(bool warn, const AnimationClip& clip, const GameObject& root, const std::string& what) {
    if (!warn) return;
    Debug::LogWarning("Animator on \"" + root.name() + "\": clip \"" + clip.name() + "\" " + what);
}

} // namespace

ClipBindings::ClipBindings(const AnimationClip& clip, GameObject& root, bool warn) {
    for (const FloatCurveBinding& b : clip.floatCurves()) {
        Transform* target = FindTarget(root, b.path);
        if (target == nullptr) {
            Warn(warn, clip, root, "animates \"" + b.path + "\", which is not there");
            continue;
        }
        // The component pointers stay null unless the property needs them, and Apply reads just
        // the ones that belong to the property.
        SpriteRenderer* sprite = nullptr;
        Graphic* graphic = nullptr;
        if (IsColour(b.property)) {
            sprite = target->GetComponent<SpriteRenderer>();
            // A SpriteRenderer wins over a Graphic on the same object, and the graphic is then not
            // even looked up.
            if (sprite == nullptr) graphic = target->GetComponent<Graphic>();
            if (sprite == nullptr && graphic == nullptr) {
                Warn(warn, clip, root,
                     "animates the colour of \"" + b.path + "\", which has no SpriteRenderer or UI graphic");
                continue;
            }
        }
        CanvasGroup* group = nullptr;
        if (b.property == AnimatedProperty::CanvasGroupAlpha) {
            group = target->GetComponent<CanvasGroup>();
            if (group == nullptr) {
                Warn(warn, clip, root,
                     "animates the canvas group alpha of \"" + b.path + "\", which has no CanvasGroup");
                continue;
            }
        }
        RectTransform* rect = nullptr;
        if (b.property == AnimatedProperty::AnchoredPositionX ||
            b.property == AnimatedProperty::AnchoredPositionY) {
            rect = target->GetComponent<RectTransform>();
            if (rect == nullptr) {
                Warn(warn, clip, root,
                     "animates the anchored position of \"" + b.path + "\", which has no RectTransform");
                continue;
            }
        }
        floats_.push_back({&b, target, sprite, graphic, group, rect});
    }
    for (const SpriteCurveBinding& b : clip.spriteCurves()) {
        Transform* target = FindTarget(root, b.path);
        // A missing object and a missing renderer end in the same warning.
        SpriteRenderer* renderer = target != nullptr ? target->GetComponent<SpriteRenderer>() : nullptr;
        if (renderer == nullptr) {
            Warn(warn, clip, root, "animates the sprite of \"" + b.path + "\", which has no SpriteRenderer");
            continue;
        }
        sprites_.push_back({&b, renderer});
    }
}

void ClipBindings::Apply(float time) const {
    for (const FloatTarget& f : floats_) {
        Transform* t = f.transform.get();
        // The object may have been destroyed since the lookup; its curve is then passed over and
        // the others still run.
        if (t == nullptr) continue;
        const float value = f.binding->curve.Evaluate(time);
        using P = AnimatedProperty;
        switch (f.binding->property) {
        case P::PositionX:
        case P::PositionY:
        case P::PositionZ: {
            // Reads the whole vector and replaces one axis, so a clip with only an x curve leaves
            // y and z as they are, and separate x and y curves add up.
            Vector3 p = t->localPosition();
            // Subtracting the first enumerator gives the axis, so PositionY gives 1. This needs X,
            // Y and Z to stay consecutive and in that order in the enum; rotation and scale below
            // depend on the same.
            p[static_cast<int>(f.binding->property) - static_cast<int>(P::PositionX)] = value;
            t->SetLocalPosition(p);
            break;
        }
        case P::RotationX:
        case P::RotationY:
        case P::RotationZ: {
            Vector3 e = t->localEulerAngles();
            e[static_cast<int>(f.binding->property) - static_cast<int>(P::RotationX)] = value;
            t->SetLocalEulerAngles(e);
            break;
        }
        case P::ScaleX:
        case P::ScaleY:
        case P::ScaleZ: {
            Vector3 s = t->localScale();
            s[static_cast<int>(f.binding->property) - static_cast<int>(P::ScaleX)] = value;
            t->SetLocalScale(s);
            break;
        }
        case P::ColorR:
        case P::ColorG:
        case P::ColorB:
        case P::ColorA: {
            SpriteRenderer* r = f.sprite.get();
            Graphic* g = f.graphic.get();
            if (r == nullptr && g == nullptr) break;
            Color c = r != nullptr ? r->color() : g->color();
            // The array order must match ColorR to ColorA in the enum, since the difference picks
            // the channel to overwrite. The other three keep their current values.
            float* channels[] = {&c.r, &c.g, &c.b, &c.a};
            *channels[static_cast<int>(f.binding->property) - static_cast<int>(P::ColorR)] = value;
            if (r != nullptr)
                r->SetColor(c);
            else
                g->SetColor(c);
            break;
        }
        case P::CanvasGroupAlpha:
            if (CanvasGroup* g = f.group.get()) g->SetAlpha(value);
            break;
        case P::AnchoredPositionX:
        case P::AnchoredPositionY:
            if (RectTransform* r = f.rect.get()) {
                Vector2 at = r->anchoredPosition();
                (f.binding->property == P::AnchoredPositionX ? at.x : at.y) = value;
                r->SetAnchoredPosition(at);
            }
            break;
        case P::Active: {
            // The curve is read as a switch: 0.5 is still inactive, 0.6 is active. SetActive is
            // called only on a change, so a held value does not repeat it.
            const bool active = value > 0.5f;
            if (t->gameObject()->activeSelf() != active) t->gameObject()->SetActive(active);
            break;
        }
        }
    }
    // Runs after the float curves, so objects have already been switched on or off for this time
    // when their sprites are set.
    for (const SpriteTarget& s : sprites_) {
        if (SpriteRenderer* r = s.renderer.get()) r->SetSprite(s.binding->Evaluate(time));
    }
}

} // namespace engine
