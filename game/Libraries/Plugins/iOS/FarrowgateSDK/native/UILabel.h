#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIView.h"

#include <string>

namespace gloamwick::farrowgate::native {

// A single line of text in the system font.
class UILabel : public UIView {
  public:
    explicit UILabel(Rect frame = {}) : UIView(frame) {}

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    UIColor textColor() const { return textColor_; }
    void setTextColor(UIColor colour) { textColor_ = colour; }
    double fontSize() const { return fontSize_; }
    void setFontSize(double size) { fontSize_ = size; }

    // Until the engine's text kit measures labels, a character is taken as 0.6 of the font size wide
    // and a line as 1.2 of it high; an empty text has no width.
    Size sizeThatFits(Size size) const override;

  private:
    std::string text_;
    UIColor textColor_ = {0, 0, 0, 1};
    double fontSize_ = 17;
};

} // namespace gloamwick::farrowgate::native
