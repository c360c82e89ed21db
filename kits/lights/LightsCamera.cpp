/*
 * Registers the component with the engine and hands its layer mask to field visitors after the
 * base class's fields.
 */
#include "kits/lights/LightsCamera.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

namespace lights {

GLOAMWICK_CLASS(LightsCamera, engine::MonoBehaviour) {}

void LightsCamera::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("LightLayers", LightLayers);
}

} // namespace lights
