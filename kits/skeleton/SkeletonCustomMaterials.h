#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
}

namespace skeleton {

class SkeletonRenderer;

// A material for one slot of the skeleton.
struct SlotMaterialEntry {
    bool overrideDisabled = false;
    std::string slotName;
    std::shared_ptr<engine::Material> material;
    void VisitFields(engine::FieldVisitor& visitor);
};

// A replacement for the material of one atlas page of the skeleton.
struct AtlasMaterialEntry {
    bool overrideDisabled = false;
    std::string pageName;
    std::shared_ptr<engine::Material> replacementMaterial;
    void VisitFields(engine::FieldVisitor& visitor);
};

// Puts its material entries on a skeleton renderer while it is enabled: the atlas page
// replacements, then the slot materials (entries whose override is disabled are skipped).
// Disabling takes them off again. The game's own custom-materials component builds on it.
class SkeletonCustomMaterials : public engine::MonoBehaviour {
  public:
    engine::Ref<SkeletonRenderer> TargetRenderer; // the renderer on the same object when not set
    std::vector<SlotMaterialEntry> SlotMaterials;
    std::vector<AtlasMaterialEntry> AtlasMaterials;

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  protected:
    void ApplyAtlasMaterials();
    void RemoveAtlasMaterials();
    void ApplySlotMaterials();
    void RemoveSlotMaterials();
};

} // namespace skeleton
