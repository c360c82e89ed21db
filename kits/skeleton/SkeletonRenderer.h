#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "kits/skeleton/ISkeletonSource.h"
#include "kits/skeleton/TrackCallbacks.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
} // namespace engine

namespace skeleton {

class Skeleton;
class SkeletonData;

// Draws a skeleton: every frame (LateUpdate) it builds the quads of the slots' attachments, in
// drawing order, into the mesh of the MeshFilter on its object, one submesh per run of slots with
// the same material, and gives the MeshRenderer those materials. A slot's material is its atlas
// page's, unless the slot has a material of its own here, or the page's material has a
// replacement here.
class SkeletonRenderer : public engine::MonoBehaviour, public ISkeletonSource {
  public:
    SkeletonRenderer();
    ~SkeletonRenderer() override;

    const std::shared_ptr<SkeletonData>& skeletonDataAsset() const { return data_; }
    void SetSkeletonDataAsset(std::shared_ptr<SkeletonData> data) { data_ = std::move(data); }
    // The skin set when the skeleton is made ("" keeps the data's default skin).
    const std::string& initialSkinName() const { return initialSkinName_; }
    void SetInitialSkinName(std::string name) { initialSkinName_ = std::move(name); }

    // Makes the skeleton from the data. Without `overwrite`, a renderer that has its skeleton
    // already keeps it. A renderer without data logs an error and stays without a skeleton.
    // Either way the old skeleton is gone: OnRebuild runs at the end.
    void Initialize(bool overwrite);
    // Runs whenever Initialize has replaced the skeleton (with a new one, or with none), so that
    // whoever holds its bones or slots can look them up again.
    TrackCallbacks<SkeletonRenderer&> OnRebuild;
    bool valid() const { return skeleton_ != nullptr; }
    Skeleton* skeleton() override { return skeleton_.get(); }

    // Materials of single slots, by slot name; false when the skeleton data has no such slot.
    bool SetSlotMaterial(std::string_view slotName, std::shared_ptr<engine::Material> material);
    bool RemoveSlotMaterial(std::string_view slotName);
    std::shared_ptr<engine::Material> SlotMaterial(std::string_view slotName) const;
    // Replacements of an atlas page's material, by page name; false when there is no such page.
    bool SetPageMaterial(std::string_view pageName, std::shared_ptr<engine::Material> material);
    bool RemovePageMaterial(std::string_view pageName);
    std::shared_ptr<engine::Material> PageMaterial(std::string_view pageName) const;

    engine::MeshRenderer* meshRenderer() const;

    void Awake() override;
    void LateUpdate() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  protected:
    // Runs when Initialize has made a new skeleton.
    virtual void OnInitialized() {}

  private:
    void BuildMesh();

    std::shared_ptr<SkeletonData> data_;
    std::string initialSkinName_;
    std::unique_ptr<Skeleton> skeleton_;
    std::map<int, std::shared_ptr<engine::Material>> slotMaterials_; // by slot index
    std::map<int, std::shared_ptr<engine::Material>> pageMaterials_; // by page index
    std::shared_ptr<engine::Mesh> mesh_;
    engine::Ref<engine::MeshFilter> filter_;
    engine::Ref<engine::MeshRenderer> renderer_;
    // This frame's mesh, reused from frame to frame.
    std::vector<engine::Vector3> vertices_;
    std::vector<engine::Vector2> uv_;
    std::vector<engine::Color> colors_;
    std::vector<std::vector<int>> submeshes_;
    std::vector<std::shared_ptr<engine::Material>> materials_;
    // What the MeshRenderer was last given: while the set stays the same it is left alone, so a
    // renderer's own material copy (Renderer::material) keeps what was set on it.
    std::vector<std::shared_ptr<engine::Material>> assigned_;
};

} // namespace skeleton
