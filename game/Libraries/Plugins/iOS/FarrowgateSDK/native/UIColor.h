#pragma once
#include <string_view>

namespace gloamwick::farrowgate::native {

// A colour with components from 0 to 1.
struct UIColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    static UIColor clearColor() { return {}; }

    // "RRGGBB" with an optional leading "0X" and then "#", white space around it allowed, any case.
    // Anything else gives the clear colour; a pair with a stray character reads the hex digits before it.
    static UIColor colorWithHexString(std::string_view text, double alpha);
    static UIColor colorWithHexString(std::string_view text) { return colorWithHexString(text, 1.0); }

    friend bool operator==(const UIColor&, const UIColor&) = default;
};

} // namespace gloamwick::farrowgate::native
