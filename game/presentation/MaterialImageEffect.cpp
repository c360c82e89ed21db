/*
 * Registers itself with the camera on the same object when enabled and withdraws when disabled;
 * without a camera it does nothing.
 */
#include "game/presentation/MaterialImageEffect.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/rendering/Material.h"

namespace gloamwick {

GLOAMWICK_CLASS(MaterialImageEffect, engine::MonoBehaviour) {}

void MaterialImageEffect::OnEnable() {
    camera_ = GetComponent<engine::Camera>();
    if (engine::Camera* camera = camera_.get()) camera->AddImageEffect(this);
}

void MaterialImageEffect::OnDisable() {
    // Uses the camera remembered from OnEnable, so the removal goes to the one that was given the
    // effect.
    if (engine::Camera* camera = camera_.get()) camera->RemoveImageEffect(this);
    camera_ = nullptr;
}

void MaterialImageEffect::VisitFields(engine::FieldVisitor& v) {
    MonoBehaviour::VisitFields(v);
    v.Field("EffectMaterial", EffectMaterial);
}

} // namespace gloamwick
