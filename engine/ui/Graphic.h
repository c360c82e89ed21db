#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/math/Color.h"

namespace engine {

// Base of what the UI draws (images, texts): a tint colour. The render back end reads the graphics
// of the scene each frame; they keep what is drawn as data.
class Graphic : public MonoBehaviour {
  public:
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    void VisitFields(FieldVisitor& visitor) override;

  private:
    Color color_ = Color::white();
};

} // namespace engine
