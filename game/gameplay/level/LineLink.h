#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine {
class LineRenderer;
}

namespace gloamwick {

// A drawn connection between two objects: across from From at its height, then up or down to To.
class LineLink : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::Transform> From;
    engine::Ref<engine::Transform> To;
    engine::LineRenderer* Line = nullptr;

    void Awake() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  protected:
    virtual void Draw(engine::Vector3 from, engine::Vector3 to);
};

// Up from From by Height, across, and down to To.
class RaisedLineLink : public LineLink {
  public:
    float Height = 1.0f;
    void VisitFields(engine::FieldVisitor& visitor) override;

  protected:
    void Draw(engine::Vector3 from, engine::Vector3 to) override;
};

} // namespace gloamwick
