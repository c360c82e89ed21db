#pragma once
#include <string>

namespace gloamwick {

// Rich-text colour tags for texts.
struct RichTextColor {
    static std::string HexCode(float r, float g, float b);
    static std::string Wrap(const std::string& text, float r, float g, float b);
    static std::string OpenTag(float r, float g, float b);
    static std::string CloseTag();
};

} // namespace gloamwick
