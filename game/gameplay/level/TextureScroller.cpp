/*
 * Each frame moves the texture offset of the renderer's material by speed times frame time. The
 * offset is read back from the material, so the component keeps no scroll position of its own, and
 * a missing renderer or material just skips the frame.
 */
#include "game/gameplay/level/TextureScroller.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"

#include <cmath>

namespace gloamwick {

GLOAMWICK_CLASS(TextureScroller, engine::MonoBehaviour) {}

void TextureScroller::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("SpeedX", SpeedX);
    v.Field("SpeedY", SpeedY);
}

void TextureScroller::Update() {
    auto* renderer = gameObject()->GetComponent<engine::Renderer>();
    if (renderer == nullptr) return;
    const std::shared_ptr<engine::Material> material = renderer->material();
    if (material == nullptr) return;
    const engine::Vector2 offset = material->mainTextureOffset();
    const float dt = engine::Time::deltaTime();
    // The remainder keeps its sign: 0.98 + 0.04 becomes 0.02, and -0.98 - 0.04 becomes -0.02.
    // Wrapping also keeps the offset small enough for fine float steps.
    material->SetMainTextureOffset(
        engine::Vector2(std::fmod(offset.x + SpeedX * dt, 1.0f), std::fmod(offset.y + SpeedY * dt, 1.0f)));
}

} // namespace gloamwick
