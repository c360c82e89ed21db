/*
 * Builds colour tags around a text from red, green and blue shares, which are expected to lie
 * between 0 and 1.
 */
#include "game/gameplay/level/RichTextColor.h"

#include <cstdio>

namespace gloamwick {

std::string RichTextColor::HexCode(float r, float g, float b) {
    // Room for eight hex digits and the closing null.
    char text[9];
    // The casts cut off fractions: (1, 0.5, 0) gives FF7F00FF, with alpha fixed at full.
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", static_cast<int>(r * 255.0f),
                  static_cast<int>(g * 255.0f), static_cast<int>(b * 255.0f), 255);
    return text;
}

std::string RichTextColor::OpenTag(float r, float g, float b) {
    return "<color=#" + HexCode(r, g, b) + ">";
}

std::string RichTextColor::CloseTag() {
    return "</color>";
}

std::string RichTextColor::Wrap(const std::string& text, float r, float g, float b) {
    return OpenTag(r, g, b) + text + CloseTag();
}

} // namespace gloamwick
