/*
 * Swaps materials on a skeleton renderer for as long as the component is enabled. Enabling finds
 * the renderer, has it initialised and hands it the atlas page replacements and then the slot
 * materials; disabling removes those the renderer still holds. The entries themselves are the only
 * record of what was put on, so removal compares materials rather than keeping a list.
 */
#include "kits/skeleton/SkeletonCustomMaterials.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Material.h"
#include "kits/skeleton/SkeletonData.h"
#include "kits/skeleton/SkeletonRenderer.h"

namespace skeleton {

GLOAMWICK_CLASS(SkeletonCustomMaterials, engine::MonoBehaviour) {}

void SlotMaterialEntry::VisitFields(engine::FieldVisitor& v) {
    v.Field("overrideDisabled", overrideDisabled);
    v.Field("slotName", slotName);
    v.Field("material", material);
}

void AtlasMaterialEntry::VisitFields(engine::FieldVisitor& v) {
    v.Field("overrideDisabled", overrideDisabled);
    v.Field("pageName", pageName);
    v.Field("replacementMaterial", replacementMaterial);
}

void SkeletonCustomMaterials::OnEnable() {
    if (!TargetRenderer) TargetRenderer = GetComponent<SkeletonRenderer>();
    if (!TargetRenderer) {
        engine::Debug::LogError("Skeleton materials on \"" + gameObject()->name() +
                                "\": there is no skeleton renderer to put them on");
        return;
    }
    // Comes before the entries, which are matched by name against the renderer's pages and slots.
    TargetRenderer->Initialize(false);
    ApplyAtlasMaterials();
    ApplySlotMaterials();
}

void SkeletonCustomMaterials::OnDisable() {
    if (!TargetRenderer) return;
    RemoveAtlasMaterials();
    RemoveSlotMaterials();
}

namespace {
// A page drawn in place of another keeps that page's filtering: pixel art stays crisp in every look.
void MatchPageFilter(const SkeletonData* data, const AtlasMaterialEntry& entry) {
    if (data == nullptr || entry.replacementMaterial == nullptr) return;
    const std::shared_ptr<engine::Texture2D> replacement = entry.replacementMaterial->mainTexture();
    if (replacement == nullptr) return;
    // Setting the mode changes the texture itself, so anything else that draws with the
    // replacement texture gets it too.
    for (const AtlasPage& page : data->pages())
        if (page.name == entry.pageName && page.texture != nullptr)
            replacement->SetFilterMode(page.texture->filterMode());
}
} // namespace

void SkeletonCustomMaterials::ApplyAtlasMaterials() {
    for (const AtlasMaterialEntry& e : AtlasMaterials) {
        if (e.overrideDisabled) continue;
        // Does nothing for an unknown page, a missing material or a material without a texture.
        MatchPageFilter(TargetRenderer->skeletonDataAsset().get(), e);
        if (!TargetRenderer->SetPageMaterial(e.pageName, e.replacementMaterial))
            engine::Debug::LogWarning("Skeleton materials on \"" + gameObject()->name() +
                                      "\": no atlas page \"" + e.pageName + "\"");
    }
}

// Disabled entries are visited too, so one switched off after it was applied is still taken off. A
// material that something else has put on the page since then does not match and stays.
void SkeletonCustomMaterials::RemoveAtlasMaterials() {
    for (const AtlasMaterialEntry& e : AtlasMaterials)
        if (TargetRenderer->PageMaterial(e.pageName) == e.replacementMaterial)
            TargetRenderer->RemovePageMaterial(e.pageName);
}

// An unknown slot name only logs a warning, and the remaining entries are still applied.
void SkeletonCustomMaterials::ApplySlotMaterials() {
    for (const SlotMaterialEntry& e : SlotMaterials) {
        if (e.overrideDisabled) continue;
        if (!TargetRenderer->SetSlotMaterial(e.slotName, e.material))
            engine::Debug::LogWarning("Skeleton materials on \"" + gameObject()->name() + "\": no slot \"" +
                                      e.slotName + "\"");
    }
}

// The same comparison as for pages: with material A in the entry and B now on the slot, B stays.
void SkeletonCustomMaterials::RemoveSlotMaterials() {
    for (const SlotMaterialEntry& e : SlotMaterials)
        if (TargetRenderer->SlotMaterial(e.slotName) == e.material)
            TargetRenderer->RemoveSlotMaterial(e.slotName);
}

void SkeletonCustomMaterials::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("skeletonRenderer", TargetRenderer);
    v.Field("slotMaterials", SlotMaterials);
    v.Field("atlasMaterials", AtlasMaterials);
}

} // namespace skeleton
