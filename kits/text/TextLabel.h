#pragma once
#include "engine/ui/Graphic.h"

#include <string>

namespace textkit {

// The kit's text label: a UI graphic that shows a text, tinted with the graphic's colour.
class TextLabel : public engine::Graphic {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::string* shownText() const override { return &text_; }

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    std::string text_;
};

} // namespace textkit
