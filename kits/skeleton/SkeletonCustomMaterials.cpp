#include "kits/skeleton/SkeletonCustomMaterials.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/rendering/Material.h"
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
    TargetRenderer->Initialize(false);
    ApplyAtlasMaterials();
    ApplySlotMaterials();
}

void SkeletonCustomMaterials::OnDisable() {
    if (!TargetRenderer) return;
    RemoveAtlasMaterials();
    RemoveSlotMaterials();
}

void SkeletonCustomMaterials::ApplyAtlasMaterials() {
    for (const AtlasMaterialEntry& e : AtlasMaterials) {
        if (e.overrideDisabled) continue;
        if (!TargetRenderer->SetPageMaterial(e.pageName, e.replacementMaterial))
            engine::Debug::LogWarning("Skeleton materials on \"" + gameObject()->name() +
                                      "\": no atlas page \"" + e.pageName + "\"");
    }
}

void SkeletonCustomMaterials::RemoveAtlasMaterials() {
    for (const AtlasMaterialEntry& e : AtlasMaterials)
        if (TargetRenderer->PageMaterial(e.pageName) == e.replacementMaterial)
            TargetRenderer->RemovePageMaterial(e.pageName);
}

void SkeletonCustomMaterials::ApplySlotMaterials() {
    for (const SlotMaterialEntry& e : SlotMaterials) {
        if (e.overrideDisabled) continue;
        if (!TargetRenderer->SetSlotMaterial(e.slotName, e.material))
            engine::Debug::LogWarning("Skeleton materials on \"" + gameObject()->name() + "\": no slot \"" +
                                      e.slotName + "\"");
    }
}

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
