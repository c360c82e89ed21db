/*
 * Resolves a pair of stains at one spot once it is known what stands there. Apply reads the
 * PromptType of the placed object's interactable, moves the matching stain to the object's
 * position and destroys the other. Start destroys both stains if Armed is set when it runs, so the
 * choice has to be made before then.
 */
#include "game/gameplay/cleaning/StainVariantHandler.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "game/gameplay/cleaning/Stain.h"
#include "game/gameplay/interaction/Interactable.h"

namespace gloamwick {

GLOAMWICK_CLASS(StainVariantHandler, PlacementHandler) {}

namespace {

// Destruction is immediate: the progress tracker, started after the placement pass, must not count
// the stain that went.
void DestroyIfThere(engine::Ref<engine::GameObject>& stain) {
    if (stain) engine::Object::DestroyImmediate(stain.get());
}

void AlignIfThere(engine::Ref<engine::GameObject>& stain, engine::GameObject& placed) {
    if (!stain) return;
    if (Stain* s = stain->GetComponent<Stain>()) s->AlignTo(placed.transform()->position());
}

} // namespace

void StainVariantHandler::VisitFields(engine::FieldVisitor& v) {
    PlacementHandler::VisitFields(v);
    v.Field("StainForType3", StainForType3);
    v.Field("StainForType2", StainForType2);
}

void StainVariantHandler::Start() {
    // Without this return, the stain that Apply kept would be destroyed here too.
    if (!Armed) return;
    DestroyIfThere(StainForType2);
    DestroyIfThere(StainForType3);
}

void StainVariantHandler::Apply(engine::GameObject* placed) {
    PlacementHandler::Apply(placed);
    // The base class still gets a null placement; the stains are left as they are.
    if (placed == nullptr) return;
    const Interactable* interactable = placed->GetComponentInChildren<Interactable>(true);
    if (interactable == nullptr) return;
    switch (interactable->PromptType) {
    case 2:
        AlignIfThere(StainForType2, *placed);
        DestroyIfThere(StainForType3);
        break;
    case 3:
        AlignIfThere(StainForType3, *placed);
        DestroyIfThere(StainForType2);
        break;
    default:
        // Any other type, 1 for example, suits neither stain, so both go.
        DestroyIfThere(StainForType2);
        DestroyIfThere(StainForType3);
        break;
    }
}

} // namespace gloamwick
