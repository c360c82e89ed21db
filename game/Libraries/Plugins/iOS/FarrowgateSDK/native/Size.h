#pragma once

namespace gloamwick::farrowgate::native {

// A width and a height in points.
struct Size {
    double width = 0;
    double height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

} // namespace gloamwick::farrowgate::native
