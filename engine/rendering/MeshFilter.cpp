/*
 * Gives out a mesh that belongs to this filter alone, copying a shared one on the first request
 * and returning that same copy until another mesh is set.
 */
#include "engine/rendering/MeshFilter.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/rendering/Mesh.h"

namespace engine {

GLOAMWICK_CLASS(MeshFilter, Component) {}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        own_ = true;
    } else if (!own_) {
        auto copy = std::make_shared<Mesh>(*mesh_);
        copy->SetName(mesh_->name() + " Instance");
        mesh_ = std::move(copy);
        own_ = true;
    }
    return mesh_;
}

void MeshFilter::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    // own_ is not visited, so a mesh read into a new filter counts as shared.
    v.Field("mesh", mesh_);
}

} // namespace engine
