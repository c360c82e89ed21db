/*
 * Two ways to change how single slots of a skeleton look. SlotColourSetter writes its colours in
 * Start and removes itself, so it does not put the old ones back; SlotMaterialOverride enters a
 * material when enabled and takes it out when disabled. Both address slots by name and do nothing
 * to the skeleton when they find none to work on.
 */
#include "game/gameplay/level/SlotColourSetter.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/rendering/Material.h"
#include "kits/skeleton/Skeleton.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "kits/skeleton/Slot.h"

namespace gloamwick {

GLOAMWICK_CLASS(SlotColourSetter, engine::MonoBehaviour) {}
GLOAMWICK_CLASS(SlotMaterialOverride, engine::MonoBehaviour) {}

void SlotColourSetter::Entry::VisitFields(engine::FieldVisitor& v) {
    v.Field("Slot", Slot);
    v.Field("R", R);
    v.Field("G", G);
    v.Field("B", B);
    v.Field("A", A);
}

void SlotColourSetter::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Entries", Entries);
}

void SlotColourSetter::Start() {
    auto* animation = GetComponent<skeleton::SkeletonAnimation>();
    if (skeleton::Skeleton* skeleton = animation != nullptr ? animation->skeleton() : nullptr)
        for (const Entry& entry : Entries)
            if (skeleton::Slot* slot = skeleton->FindSlot(entry.Slot))
                slot->SetColor(engine::Color(entry.R, entry.G, entry.B, entry.A));
    // Outside the checks above, so the component goes even when there was no skeleton to tint.
    engine::Object::Destroy(this);
}

void SlotMaterialOverride::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Renderer", Renderer);
    v.Field("SlotName", SlotName);
    v.Field("Material", Material);
}

void SlotMaterialOverride::OnEnable() {
    // A renderer that is already set wins. The one found here is kept in the field, so that
    // OnDisable reaches the same one.
    if (!Renderer) Renderer = GetComponent<skeleton::SkeletonRenderer>();
    skeleton::SkeletonRenderer* renderer = Renderer.get();
    if (renderer == nullptr) return;
    if (!Material)
        engine::Debug::LogWarning("SlotMaterialOverride '" + name() + "' has no material for slot " +
                                  SlotName);
    renderer->SetSlotMaterial(SlotName, Material);
}

void SlotMaterialOverride::OnDisable() {
    // The entry is removed by name, so SlotName must stay unchanged while the component is
    // enabled.
    if (skeleton::SkeletonRenderer* renderer = Renderer.get()) renderer->RemoveSlotMaterial(SlotName);
}

} // namespace gloamwick
