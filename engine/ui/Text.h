#pragma once
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

// A UI text label.
class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    void VisitFields(FieldVisitor& visitor) override;

  private:
    std::string text_;
};

} // namespace engine
