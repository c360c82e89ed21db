#pragma once
#include "engine/Component.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>

namespace engine {

class Font;

// Where a text's anchor point sits on the text's box.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// A text placed in the world, drawn by the MeshRenderer on its object with its font's material. Like
// MeshFilter it only holds what is drawn; the glyphs are not laid out yet.
class TextMesh : public Component {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // World units per point of the font's size.
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size) { characterSize_ = size; }
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }

    void VisitFields(FieldVisitor& visitor) override;

  private:
    std::string text_;
    std::shared_ptr<Font> font_;
    Color color_ = Color::white();
    float characterSize_ = 1.0f;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
};

} // namespace engine
