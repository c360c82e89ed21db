#pragma once
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace engine {

class Font;

// A UI text label.
class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // The font it is set in; none until content or code gives it one.
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
    const std::string* shownText() const override { return &text_; }
    const Font* shownFont() const override { return font_.get(); }

    void VisitFields(FieldVisitor& visitor) override;

  private:
    std::string text_;
    std::shared_ptr<Font> font_;
};

} // namespace engine
