/*
 * Shifts a sprite's shadow away from the averaged light position, further the more distant that
 * position is. Refresh uses the registry, transform and material that Start collects, without
 * testing them, so Start has to run first.
 */
#include "game/presentation/SpriteShadow.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "game/presentation/LightRegistry.h"

namespace gloamwick {

GLOAMWICK_CLASS(SpriteShadow, engine::MonoBehaviour) {}

void SpriteShadow::Start() {
    Registry = engine::Object::FindObjectOfType<LightRegistry>();
    cachedTransform_ = transform();
    auto* renderer = GetComponent<engine::Renderer>();
    if (renderer == nullptr)
        throw engine::NullReferenceException("SpriteShadow on " + gameObject()->name() +
                                             ": no renderer to shade");
    ShadowMaterial = renderer->material();
}

void SpriteShadow::Refresh() {
    const engine::Vector3 at = cachedTransform_->position();
    // Depth is dropped, so the sprite's z does not affect which way the shadow falls.
    const engine::Vector3 p(at.x, at.y, 0.0f);
    const engine::Vector3 light = Registry->GetAveragedLightPosition(p, MaxDistance);
    const float d = LightRegistry::PlanarDistance(p, light);
    engine::Vector3 away = p - light;
    // A light exactly on the sprite gives no direction, so the shadow gets no offset.
    away = away.magnitude() > 0.0f ? away.normalized() : engine::Vector3(0, 0, 0);
    // With the defaults, a light 20 away gives a length of 0.2. At 80 it gives 0.8, which the
    // clamp cuts to 0.5 if it lies along one axis.
    const engine::Vector3 v = away * (d * Strength / MaxDistance);
    ShadowMaterial->SetFloat(kOffsetX, engine::Mathf::Clamp(v.x, -MaxOffset, MaxOffset));
    ShadowMaterial->SetFloat(kOffsetY, engine::Mathf::Clamp(v.y, -MaxOffset, MaxOffset));
}

void SpriteShadow::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("MaxDistance", MaxDistance);
    v.Field("MaxOffset", MaxOffset);
    v.Field("Strength", Strength);
}

} // namespace gloamwick
