#pragma once
#include "kits/skeleton/SkeletonCustomMaterials.h"

namespace gloamwick {

// The skeleton's custom materials with the game's two additions: it can switch on the atlas
// material of the item chosen on the item page (the player's appearance), and while the game runs
// it puts its materials on once, at its first enable, and never takes them off.
class SkeletonMaterialOverrides : public skeleton::SkeletonCustomMaterials {
  public:
    bool UseSelectedItem = false;
    bool AppliedInPlay = false;

    void OnEnable() override;
    void OnDisable() override;
    // Switches on the atlas material entry at `index`. A stored item number outside the list (a
    // damaged save) is clamped into it; an empty list has nothing to switch on.
    void EnableAtlasOverride(int index);
    void ClearAppliedInPlay() { AppliedInPlay = false; }
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
