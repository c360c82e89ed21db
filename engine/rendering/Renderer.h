#pragma once
#include "engine/Component.h"
#include "engine/math/Bounds.h"
#include "engine/rendering/MaterialPropertyBlock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Material;
class DrawCollector;

// Base of everything drawn in the world. A renderer takes part in the frame's draw list while it is
// enabled on an active object; it is drawn in the order of its sorting layer (the project's list),
// then its sorting order, then farther (greater z) first, then creation.
class Renderer : public Behaviour {
  public:
    Renderer();
    ~Renderer() override;

    // The sorting layer by name; an unknown name is refused with an error in the log and the
    // renderer stays on its layer. A layer's id is its place in the project's list (0 is "Default").
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string_view name);
    int sortingLayerID() const;
    void SetSortingLayerID(int id);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The world-space box around what the renderer draws.
    virtual Bounds bounds() const;

    // The first material. `material` is this renderer's own copy, made from the shared one on first
    // use (so changing it changes no other renderer); SetMaterial hands the renderer a material
    // that then counts as its own.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Own copies of every material, made as `material` makes the first.
    std::vector<std::shared_ptr<Material>> materials();

    // The block is copied; an empty block removes it.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    bool HasPropertyBlock() const { return !propertyBlock_.isEmpty(); }
    const MaterialPropertyBlock* propertyBlock() const {
        return HasPropertyBlock() ? &propertyBlock_ : nullptr;
    }

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;

    // What the renderer draws this frame, added to the camera's list.
    virtual void CollectDrawItems(DrawCollector& collector) const = 0;

    // The world box (x and y) holding all it draws, which the draw list keeps and tests against
    // each view before asking for the items; false when it keeps none (then it is always asked).
    // The box may change only with the transforms up the hierarchy, which the draw list follows,
    // or where the renderer calls BoxChanged.
    struct CullBox {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
    };
    virtual bool WorldCullBox(CullBox& box) const;

    // Sorting layer index as drawn; re-resolved when the project's list changed.
    int ResolvedSortingLayer() const;
    std::uint64_t drawSequence() const { return drawSequence_; }

  protected:
    // What the box is made of changed (not the transforms): the draw list asks for it again.
    void BoxChanged();

  private:
    std::string sortingLayerName_ = "Default";
    mutable int sortingLayerIndex_ = 0;
    mutable std::uint64_t sortingLayersSeen_ = 0; // the project's list that the index was found in
    int sortingOrder_ = 0;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownMaterial_;
    MaterialPropertyBlock propertyBlock_;
    std::uint64_t drawSequence_ = 0;
    int registrySlot_ = -1;
    std::uint64_t drawMark_ = 0; // the render system's, while it puts the renderers in order

    friend class RenderSystem;
};

} // namespace engine
