#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}

namespace gloamwick {

// Keeps a secondary camera (a child of the main one) at the main camera's orthographic size, so
// layers drawn by several cameras stay aligned when the main camera zooms or the screen changes.
// It copies only when the size or the screen has changed since the last copy.
class CameraSizeFollower : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::Camera> MainCamera;
    float Size = 0.0f;
    int ScreenWidth = -1;
    int ScreenHeight = -1;
    engine::Ref<engine::Camera> OwnCamera;

    void Start() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
