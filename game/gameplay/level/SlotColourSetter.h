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
}

namespace gloamwick {

// Tints named slots of the object's skeleton once, as the level starts, then goes (the component,
// not the object). A slot the skeleton does not have is skipped.
class SlotColourSetter : public engine::MonoBehaviour {
  public:
    struct Entry {
        std::string Slot;
        float R = 1.0f, G = 1.0f, B = 1.0f, A = 1.0f;
        void VisitFields(engine::FieldVisitor& v);
    };
    std::vector<Entry> Entries;

    void Start() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

// Draws one slot of a skeleton with its own material while enabled, replacing an earlier one for the
// slot; disabled, the slot draws as before. Without a material it warns and the slot's entry is an
// empty material.
class SlotMaterialOverride : public engine::MonoBehaviour {
  public:
    engine::Ref<skeleton::SkeletonRenderer> Renderer;
    std::string SlotName;
    std::shared_ptr<engine::Material> Material;

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
