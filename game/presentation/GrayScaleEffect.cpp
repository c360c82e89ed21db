/*
 * Builds a material from the named shader when the component awakes without one; a material that
 * is already assigned is kept as it is.
 */
#include "game/presentation/GrayScaleEffect.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"

namespace gloamwick {

GLOAMWICK_CLASS(GrayScaleEffect, MaterialImageEffect) {}

void GrayScaleEffect::Awake() {
    if (!EffectMaterial)
        EffectMaterial = std::make_shared<engine::Material>(engine::Shader::Find(ShaderName));
}

} // namespace gloamwick
