#pragma once
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace engine {

class Font;

// A UI text label. In a rect transform it is set `fontSize` canvas units tall and placed in its
// rectangle by `alignment` (a TextAnchor: 0 upper left ... 4 middle centre ... 8 lower right).
class Text : public Graphic {
  public:
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size > 0 ? size : 1; }
    int alignment() const { return alignment_; }
    void SetAlignment(int anchor) { alignment_ = anchor >= 0 && anchor <= 8 ? anchor : 4; }
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // The font it is set in; none until content or code gives it one.
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
    const std::string* shownText() const override { return &text_; }
    const Font* shownFont() const override { return font_.get(); }
    int shownFontSize() const override { return fontSize_; }
    int shownAlignment() const override { return alignment_; }

    void VisitFields(FieldVisitor& visitor) override;

  private:
    std::string text_;
    int fontSize_ = 24;
    int alignment_ = 4;
    std::shared_ptr<Font> font_;
};

} // namespace engine
