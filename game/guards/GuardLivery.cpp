/*
 * Replaces one named atlas page's material on every skeleton below the guard, once, at Start. Each
 * renderer is initialised, its page's filter mode copied to the new texture, and the page then
 * swapped; a missing material or page is logged and otherwise skipped.
 */
#include "game/guards/GuardLivery.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Material.h"
#include "kits/skeleton/SkeletonData.h"
#include "kits/skeleton/SkeletonRenderer.h"

namespace gloamwick {

GLOAMWICK_CLASS(GuardLivery, engine::MonoBehaviour) {}

void GuardLivery::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("PageName", PageName);
    v.Field("Material", Material);
}

void GuardLivery::Start() {
    if (!Material) {
        engine::Debug::LogWarning("GuardLivery on \"" + gameObject()->name() + "\" has no material");
        return;
    }
    for (skeleton::SkeletonRenderer* renderer : GetComponentsInChildren<skeleton::SkeletonRenderer>(true)) {
        // The search includes inactive children, which may not have set themselves up yet, so each
        // renderer is initialised before its data is read.
        renderer->Initialize(false);
        const skeleton::SkeletonData* data = renderer->skeletonDataAsset().get();
        // All renderers share this material, so its texture ends with the filter mode of the last
        // matching page.
        if (data != nullptr && Material->mainTexture() != nullptr)
            for (const skeleton::AtlasPage& page : data->pages())
                if (page.name == PageName && page.texture != nullptr)
                    Material->mainTexture()->SetFilterMode(page.texture->filterMode());
        if (!renderer->SetPageMaterial(PageName, Material))
            engine::Debug::LogWarning("GuardLivery on \"" + gameObject()->name() + "\": \"" +
                                      renderer->gameObject()->name() + "\" has no atlas page \"" + PageName +
                                      "\"");
    }
}

} // namespace gloamwick
