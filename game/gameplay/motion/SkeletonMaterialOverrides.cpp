#include "game/gameplay/motion/SkeletonMaterialOverrides.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/math/Mathf.h"
#include "game/core/GameManager.h"
#include "game/core/Settings.h"

namespace gloamwick {

GLOAMWICK_CLASS(SkeletonMaterialOverrides, skeleton::SkeletonCustomMaterials) {
    GLOAMWICK_METHOD(ClearAppliedInPlay);
}

namespace {
// The item chosen on the item page: the current settings' SelectedItem.
int SelectedItem() {
    const Settings* settings = GameManager::Settings();
    if (settings == nullptr)
        throw engine::NullReferenceException(
            "SkeletonMaterialOverrides: no Settings on the persistent object");
    return settings->Current.SelectedItem;
}
} // namespace

void SkeletonMaterialOverrides::OnEnable() {
    // The game is always running here (there is no editor): the first enable applies, later ones
    // change nothing.
    if (AppliedInPlay) return;
    if (UseSelectedItem) EnableAtlasOverride(SelectedItem());
    AppliedInPlay = true;
    skeleton::SkeletonCustomMaterials::OnEnable();
}

void SkeletonMaterialOverrides::OnDisable() {
    // While the game runs the materials stay on the renderer.
}

void SkeletonMaterialOverrides::EnableAtlasOverride(int index) {
    if (AtlasMaterials.empty()) return;
    const int last = static_cast<int>(AtlasMaterials.size()) - 1;
    AtlasMaterials[static_cast<std::size_t>(engine::Mathf::Clamp(index, 0, last))].overrideDisabled = false;
}

void SkeletonMaterialOverrides::VisitFields(engine::FieldVisitor& v) {
    skeleton::SkeletonCustomMaterials::VisitFields(v);
    v.Field("UseSelectedItem", UseSelectedItem);
    v.Field("AppliedInPlay", AppliedInPlay);
}

} // namespace gloamwick
