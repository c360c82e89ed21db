#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/math/Color.h"

#include <string>

namespace engine {

class Font;

// Base of what the UI draws (images, texts): a tint colour. The render back end reads the graphics
// of the scene each frame; they keep what is drawn as data.
class Graphic : public MonoBehaviour {
  public:
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // What a text graphic shows, for the render back end: its text (none for graphics that show
    // no text) and its font (none: the default).
    virtual const std::string* shownText() const { return nullptr; }
    virtual const Font* shownFont() const { return nullptr; }
    // Its em in canvas units (0: the font's own size) and its TextAnchor in its rectangle.
    virtual int shownFontSize() const { return 0; }
    virtual int shownAlignment() const { return 4; }

    void VisitFields(FieldVisitor& visitor) override;

  private:
    Color color_ = Color::white();
};

} // namespace engine
