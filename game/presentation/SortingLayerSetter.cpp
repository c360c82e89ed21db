/*
 * Applies a sorting layer and order to the renderer found beside it, once at Start or again
 * through Apply.
 */
#include "game/presentation/SortingLayerSetter.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/content/Application.h"
#include "engine/rendering/Renderer.h"

namespace gloamwick {

GLOAMWICK_CLASS(SortingLayerSetter, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(Apply);
}

void SortingLayerSetter::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("LayerName", LayerName);
    v.Field("Order", Order);
}

void SortingLayerSetter::Start() {
    Renderer = GetComponent<engine::Renderer>();
    Apply();
    // Outside play the component stays, so its settings remain on the object and can be applied
    // again.
    if (engine::Application::isPlaying()) engine::Object::Destroy(this);
}

void SortingLayerSetter::Apply() {
    engine::Renderer* renderer = Renderer.get();
    // Covers both an object without a renderer and a call made before Start has looked it up.
    if (renderer == nullptr) return;
    if (!LayerName.empty()) renderer->SetSortingLayerName(LayerName);
    renderer->SetSortingOrder(Order);
}

} // namespace gloamwick
