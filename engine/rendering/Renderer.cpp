/*
 * Holds the state a drawable component brings to the draw list: its sorting layer, its materials
 * and its property block, along with its place in RenderSystem's register. OnEnable and OnDisable
 * put the renderer in that register and take it out. The sorting layer is kept as a name plus an
 * index remembered for one version of the project's list, so a change to the list costs one new
 * lookup per renderer. Each material slot has a flag in ownMaterial_ telling whether this renderer
 * already has its own copy, and the two vectors must stay the same length.
 */
#include "engine/rendering/Renderer.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderSystem.h"

#include <stdexcept>

namespace engine {

GLOAMWICK_CLASS(Renderer, Behaviour) {}

Renderer::Renderer() : drawSequence_(RenderSystem::NextSequence()) {}

Renderer::~Renderer() {
    // RenderSystem hands out raw Renderer pointers, so none may outlive the object. This also runs
    // for a renderer that was disabled or never enabled, so Unregister has to accept one that is
    // not registered.
    RenderSystem::Unregister(*this);
}

void Renderer::SetSortingLayerName(std::string_view name) {
    const int index = ProjectSettings::SortingLayerIndex(name);
    if (index < 0) {
        Debug::LogError("Renderer of \"" + (gameObject() != nullptr ? gameObject()->name() : std::string()) +
                        "\": there is no sorting layer \"" + std::string(name) + "\"; it stays on \"" +
                        sortingLayerName_ + "\"");
        return;
    }
    // Name, index and list version are set together, so the next ResolvedSortingLayer returns the
    // index without a lookup.
    sortingLayerName_ = std::string(name);
    sortingLayerIndex_ = index;
    sortingLayersSeen_ = ProjectSettings::sortingLayersVersion();
}

int Renderer::sortingLayerID() const {
    return ResolvedSortingLayer();
}

void Renderer::SetSortingLayerID(int id) {
    const auto& layers = ProjectSettings::sortingLayers();
    // Ids are positions in the list: with three layers, 0 to 2 are accepted, and 3 or -1 is logged
    // and changes nothing.
    if (id < 0 || id >= static_cast<int>(layers.size())) {
        Debug::LogError("Renderer of \"" + (gameObject() != nullptr ? gameObject()->name() : std::string()) +
                        "\": there is no sorting layer with id " + std::to_string(id));
        return;
    }
    sortingLayerName_ = layers[id];
    sortingLayerIndex_ = id;
    sortingLayersSeen_ = ProjectSettings::sortingLayersVersion();
}

int Renderer::ResolvedSortingLayer() const {
    // Asked for every renderer every frame: the name is looked up again only when the project's
    // list changed since (a layer that went is drawn as Default).
    const std::uint64_t version = ProjectSettings::sortingLayersVersion();
    if (sortingLayersSeen_ == version) return sortingLayerIndex_;
    const int index = ProjectSettings::SortingLayerIndex(sortingLayerName_);
    // Only the index falls back to 0. The name is kept, so the renderer returns to its layer if a
    // later version of the list has it again.
    sortingLayerIndex_ = index < 0 ? 0 : index;
    sortingLayersSeen_ = version;
    return sortingLayerIndex_;
}

Bounds Renderer::bounds() const {
    // The base knows no extent, so the box has zero size at the transform's position, or at the
    // origin without a transform.
    return Bounds(transform() != nullptr ? transform()->position() : Vector3(), Vector3());
}

bool Renderer::WorldCullBox(CullBox&) const {
    return false;
}

void Renderer::BoxChanged() {
    RenderSystem::ForgetCullBox(*this);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        ownMaterial_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        ownMaterial_[0] = false;
    }
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    // The flag makes the copy happen once: a shared "Stone" becomes "Stone (Instance)" on the
    // first call, and later calls return that same copy.
    if (!ownMaterial_[0]) {
        auto copy = std::make_shared<Material>(*materials_[0]);
        copy->SetName(materials_[0]->name() + " (Instance)");
        materials_[0] = std::move(copy);
        ownMaterial_[0] = true;
    }
    return materials_[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Has to follow SetSharedMaterial, which makes sure slot 0 exists but marks it as shared.
    ownMaterial_[0] = true;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownMaterial_.assign(materials_.size(), false);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (ownMaterial_[i] || !materials_[i]) continue;
        auto copy = std::make_shared<Material>(*materials_[i]);
        copy->SetName(materials_[i]->name() + " (Instance)");
        materials_[i] = std::move(copy);
        ownMaterial_[i] = true;
    }
    // The vector returned is a copy, though its pointers are the renderer's own materials: editing
    // a material shows, replacing an element does not.
    return materials_;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    propertyBlock_ = block;
}
void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    block = propertyBlock_;
}

void Renderer::OnEnable() {
    RenderSystem::Register(*this);
}
void Renderer::OnDisable() {
    RenderSystem::Unregister(*this);
}

void Renderer::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("sortingLayerName", sortingLayerName_);
    sortingLayersSeen_ = 0; // the name may be new: found again when next drawn
    // Content naming a layer the project does not have is a content error, not a silent Default.
    if (ProjectSettings::SortingLayerIndex(sortingLayerName_) < 0)
        throw std::invalid_argument("there is no sorting layer \"" + sortingLayerName_ + "\"");
    v.Field("sortingOrder", sortingOrder_);
    v.Field("materials", materials_);
    // The visit may have changed the number of materials; slots that were added start as shared.
    ownMaterial_.resize(materials_.size(), false);
}

} // namespace engine
