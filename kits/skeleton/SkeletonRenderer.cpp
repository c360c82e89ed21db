/*
 * Keeps one skeleton made from shared data and turns its slots into quads of a single mesh.
 * Initialize makes the skeleton, sets its first skin and builds the mesh once; LateUpdate then
 * rebuilds it every frame through BuildMesh. The material setters only write to two maps, keyed by
 * slot index and page index, which BuildMesh reads, so a change shows at the next build. The
 * buffers, the mesh and the list of materials last handed over live on between builds.
 */
#include "kits/skeleton/SkeletonRenderer.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "kits/skeleton/Skeleton.h"
#include "kits/skeleton/SkeletonData.h"

namespace skeleton {

GLOAMWICK_CLASS(SkeletonRenderer, engine::MonoBehaviour, ISkeletonSource) {}

// Both are defined here, where Skeleton is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
SkeletonRenderer::SkeletonRenderer() = default;
SkeletonRenderer::~SkeletonRenderer() = default;

void SkeletonRenderer::Awake() {
    // A renderer made in code gets its data after it wakes, and initialises then.
    if (data_) Initialize(false);
}

void SkeletonRenderer::Initialize(bool overwrite) {
    // Returns before OnRebuild, so holders of bones and slots are not told to look them up again
    // when nothing was replaced.
    if (skeleton_ && !overwrite) return;
    // A skeleton draws through the mesh components of its object; they come with it.
    if (GetComponent<engine::MeshFilter>() == nullptr) gameObject()->AddComponent<engine::MeshFilter>();
    if (GetComponent<engine::MeshRenderer>() == nullptr) gameObject()->AddComponent<engine::MeshRenderer>();
    // The old skeleton goes before the data is checked, so a rebuild without data ends with
    // valid() false. Pointers to its bones and slots dangle from here on, until OnRebuild lets
    // their holders fetch new ones.
    skeleton_.reset();
    if (!data_) {
        engine::Debug::LogError("Skeleton on \"" + gameObject()->name() + "\" has no skeleton data");
        OnRebuild.Raise(*this);
        return;
    }
    skeleton_ = std::make_unique<Skeleton>(data_);
    // If SetSkin throws std::invalid_argument, the message is logged and the set-up goes on, so a
    // bad skin name does not keep the skeleton from being drawn.
    if (!initialSkinName_.empty()) {
        try {
            skeleton_->SetSkin(initialSkinName_);
        } catch (const std::invalid_argument& e) {
            engine::Debug::LogError("Skeleton on \"" + gameObject()->name() + "\": " + e.what());
        }
    }
    // The hook runs before the first build, so what a derived class changes on the skeleton is
    // already in that mesh. OnRebuild comes last, when skeleton and mesh are both ready.
    OnInitialized();
    // Drawn once at once, so its renderer holds the skeleton's materials from the start.
    BuildMesh();
    OnRebuild.Raise(*this);
}

engine::MeshRenderer* SkeletonRenderer::meshRenderer() const {
    return GetComponent<engine::MeshRenderer>();
}

// Needs only the data, not a skeleton, so it can be called before Initialize. A null material is
// stored too and still overrides the page's; RemoveSlotMaterial is the way back.
bool SkeletonRenderer::SetSlotMaterial(std::string_view slotName,
                                       std::shared_ptr<engine::Material> material) {
    const int slot = data_ ? data_->FindSlot(slotName) : -1;
    if (slot < 0) return false;
    slotMaterials_[slot] = std::move(material);
    return true;
}

bool SkeletonRenderer::RemoveSlotMaterial(std::string_view slotName) {
    const int slot = data_ ? data_->FindSlot(slotName) : -1;
    if (slot < 0) return false;
    // Erasing a key that is not there does nothing, so true means that the slot exists, not that
    // it had a material.
    slotMaterials_.erase(slot);
    return true;
}

std::shared_ptr<engine::Material> SkeletonRenderer::SlotMaterial(std::string_view slotName) const {
    const int slot = data_ ? data_->FindSlot(slotName) : -1;
    // SetSlotMaterial stores nothing under a negative index, so the -1 used without data finds no
    // entry and gives nullptr.
    auto it = slotMaterials_.find(slot);
    return it != slotMaterials_.end() ? it->second : nullptr;
}

namespace {
// Index of the first page with exactly this name. Null data gives -1 like an unknown name, so
// callers can pass data_ unchecked.
int FindPage(const SkeletonData* data, std::string_view name) {
    if (data == nullptr) return -1;
    const auto& pages = data->pages();
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].name == name) return static_cast<int>(i);
    return -1;
}
} // namespace

bool SkeletonRenderer::SetPageMaterial(std::string_view pageName,
                                       std::shared_ptr<engine::Material> material) {
    const int page = FindPage(data_.get(), pageName);
    if (page < 0) return false;
    pageMaterials_[page] = std::move(material);
    return true;
}

bool SkeletonRenderer::RemovePageMaterial(std::string_view pageName) {
    const int page = FindPage(data_.get(), pageName);
    if (page < 0) return false;
    pageMaterials_.erase(page);
    return true;
}

std::shared_ptr<engine::Material> SkeletonRenderer::PageMaterial(std::string_view pageName) const {
    auto it = pageMaterials_.find(FindPage(data_.get(), pageName));
    return it != pageMaterials_.end() ? it->second : nullptr;
}

void SkeletonRenderer::LateUpdate() {
    BuildMesh();
}

// Walks the slots in drawing order, filling the buffers and opening a submesh at each change of
// material, then hands the result to the mesh.
void SkeletonRenderer::BuildMesh() {
    if (!skeleton_) return;
    // Bones posed by hand since the last frame (or flips changed) show in their world values.
    skeleton_->UpdateWorldTransform();
    if (!filter_) filter_ = GetComponent<engine::MeshFilter>();
    if (!renderer_) renderer_ = GetComponent<engine::MeshRenderer>();
    engine::MeshFilter* filter = filter_.get();
    engine::MeshRenderer* renderer = renderer_.get();
    if (filter == nullptr || renderer == nullptr) return;
    if (!mesh_) {
        mesh_ = std::make_shared<engine::Mesh>();
        mesh_->SetName(gameObject()->name() + " skeleton");
    }
    // Checked at every build, so a filter that was given another mesh gets this one back.
    if (filter->sharedMesh() != mesh_) filter->SetMesh(mesh_);

    vertices_.clear();
    uv_.clear();
    colors_.clear();
    for (auto& s : submeshes_)
        s.clear();
    // Counts the submeshes in use. submeshes_ itself never shrinks: its lists are emptied and kept
    // for later frames, so its size can be larger than this.
    std::size_t submeshCount = 0;
    materials_.clear();

    // Flipping changes the sign of the corners but not their uv, which mirrors the picture: x from
    // -2 to 6 becomes 2 to -6.
    const float fx = skeleton_->FlipX() ? -1.0f : 1.0f;
    const float fy = skeleton_->FlipY() ? -1.0f : 1.0f;
    const auto& pages = data_->pages();
    const engine::Material* current = nullptr;
    for (const Slot& slot : skeleton_->slots()) {
        const Attachment* a = slot.attachment();
        // Must come before the page lookup below, which indexes the list without a check.
        if (a == nullptr || a->page < 0 || a->page >= static_cast<int>(pages.size())) continue;
        std::shared_ptr<engine::Material> material = pages[static_cast<std::size_t>(a->page)].material;
        if (auto it = pageMaterials_.find(a->page); it != pageMaterials_.end()) material = it->second;
        if (auto it = slotMaterials_.find(slot.index()); it != slotMaterials_.end()) material = it->second;
        // Only neighbouring slots share a submesh, which keeps the drawing order: materials A, A,
        // B, A give three submeshes, with A listed twice. The count test opens the first submesh
        // even for a null material, which would otherwise equal the initial current.
        if (submeshCount == 0 || material.get() != current) {
            if (submeshes_.size() <= submeshCount) submeshes_.emplace_back();
            ++submeshCount;
            materials_.push_back(material);
            current = material.get();
        }
        const engine::Color color = skeleton_->color() * slot.color() * a->color;
        // Index of this quad's first vertex. The third quad drawn has base 8 and the triangles 8,
        // 9, 10 and 8, 10, 11.
        const auto base = static_cast<int>(vertices_.size());
        // Corners and uv must be added in the same order, around the quad from min to max and
        // back, since the triangle indices below rely on it.
        vertices_.emplace_back(a->min.x * fx, a->min.y * fy, 0.0f);
        vertices_.emplace_back(a->max.x * fx, a->min.y * fy, 0.0f);
        vertices_.emplace_back(a->max.x * fx, a->max.y * fy, 0.0f);
        vertices_.emplace_back(a->min.x * fx, a->max.y * fy, 0.0f);
        uv_.emplace_back(a->uvMin.x, a->uvMin.y);
        uv_.emplace_back(a->uvMax.x, a->uvMin.y);
        uv_.emplace_back(a->uvMax.x, a->uvMax.y);
        uv_.emplace_back(a->uvMin.x, a->uvMax.y);
        for (int k = 0; k < 4; ++k)
            colors_.push_back(color);
        auto& triangles = submeshes_[submeshCount - 1];
        for (int k : {0, 1, 2, 0, 2, 3})
            triangles.push_back(base + k);
    }
    mesh_->SetVertices(vertices_);
    mesh_->SetUv(uv_);
    mesh_->SetColors(colors_);
    // One submesh is kept even when nothing is drawn, so there is a list to empty below.
    mesh_->SetSubMeshCount(static_cast<int>(std::max<std::size_t>(submeshCount, 1)));
    for (std::size_t i = 0; i < submeshCount; ++i)
        mesh_->SetTriangles(submeshes_[i], static_cast<int>(i));
    if (submeshCount == 0) mesh_->SetTriangles(std::vector<int>{}, 0); // nothing shown: no stale triangles
    // Compares pointers in order: the same materials in another order count as a change, an edit
    // inside a material does not.
    if (materials_ != assigned_) {
        assigned_ = materials_;
        renderer->SetSharedMaterials(materials_);
    }
}

void SkeletonRenderer::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    // Of this class's own state only the data and the skin name are visited; the material
    // replacements are not.
    v.Field("skeletonDataAsset", data_);
    v.Field("initialSkinName", initialSkinName_);
}

} // namespace skeleton
