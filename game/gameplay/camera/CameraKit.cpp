/*
 * Sets up the game's follow camera: on waking it becomes the shared instance, finds the player if
 * no target is set, and jumps there when the player is out of view.
 */
#include "game/gameplay/camera/CameraKit.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/rendering/Camera.h"
#include "kits/lights/LightSystem.h"
#include "kits/tween/Shortcuts.h"

namespace gloamwick {

GLOAMWICK_CLASS(CameraKit, camerakit::FollowCamera) {}

CameraKit* CameraKit::get_Instance() {
    // Before a kit has woken, the scene is searched on each call and the result is not kept.
    if (CameraKit* kit = instance_.get()) return kit;
    return engine::Object::FindObjectOfType<CameraKit>();
}

void CameraKit::Awake() {
    instance_ = this;
    camerakit::FollowCamera::Awake();
    if (!Target) {
        for (engine::Collider2D* collider : engine::Object::FindObjectsOfType<engine::Collider2D>())
            if (collider->CompareTag(kPlayerTag)) {
                Target = collider;
                break;
            }
    }
    CollectBehaviours();
    if (engine::Camera* view = camera(); view != nullptr && Target) {
        const engine::Vector3 at = Target->transform()->position();
        const engine::Rect seen = lights::LightSystem::CameraWorldRect(*view, 0.0f);
        // A target already in view is not snapped to, which avoids a needless jump.
        if (!seen.Contains(engine::Vector2(at.x, at.y))) SnapToTarget();
    }
}

void CameraKit::OnDestroy() {
    // Another kit may have taken the place since; its entry must survive this one's end.
    if (instance_.get() == this) instance_ = nullptr;
}

tweenkit::Tween CameraKit::ZoomTo(tweenkit::Ease ease, float size, float duration) {
    tweenkit::Tween tween = tweenkit::DOOrthoSize(camera(), size, duration);
    tween.SetEase(ease);
    return tween;
}

} // namespace gloamwick
