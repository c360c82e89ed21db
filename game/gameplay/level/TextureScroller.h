#pragma once
#include "engine/MonoBehaviour.h"

namespace gloamwick {

// Scrolls its renderer's main texture, wrapping each coordinate into (-1, 1).
class TextureScroller : public engine::MonoBehaviour {
  public:
    float SpeedX = 0.0f;
    float SpeedY = 0.0f;
    void Update() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
