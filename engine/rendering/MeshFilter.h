#pragma once
#include "engine/Component.h"

#include <memory>

namespace engine {

class Mesh;

// Holds the mesh that the MeshRenderer on the same object draws.
class MeshFilter : public Component {
  public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        own_ = false;
    }
    // This filter's own copy of the mesh, made from the shared one on first use (an empty mesh
    // when there is none).
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        own_ = true;
    }

    void VisitFields(FieldVisitor& visitor) override;

  private:
    std::shared_ptr<Mesh> mesh_;
    bool own_ = false;
};

} // namespace engine
