/*
 * Keeps a material's rotation matrix turning. Awake fetches the material, then Start launches
 * Spin, a coroutine that writes a new matrix once a frame for as long as it runs.
 */
#include "game/gameplay/level/MaterialMatrixSpinner.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Matrix4x4.h"
#include "engine/rendering/Renderer.h"

namespace gloamwick {

GLOAMWICK_CLASS(MaterialMatrixSpinner, engine::MonoBehaviour) {}

void MaterialMatrixSpinner::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Speed", Speed);
}

void MaterialMatrixSpinner::Awake() {
    if (auto* renderer = GetComponent<engine::Renderer>()) Material = renderer->material();
}

engine::Coroutine MaterialMatrixSpinner::Spin() {
    for (;;) {
        if (engine::Material* material = Material.get()) {
            // The angle comes from total time rather than being added up, so uneven frames cause
            // no drift: a z speed of 90 gives 180 degrees at two seconds.
            const float t = engine::Time::time();
            material->SetMatrix(kProperty, engine::Matrix4x4::TRS(engine::Vector3(),
                                                                  engine::Quaternion::Euler(
                                                                      t * Speed.x, t * Speed.y, t * Speed.z),
                                                                  engine::Vector3(1, 1, 1)));
        }
        // Waits even when there is no material; otherwise the endless loop would never hand
        // control back.
        co_await engine::NextFrame();
    }
}

} // namespace gloamwick
