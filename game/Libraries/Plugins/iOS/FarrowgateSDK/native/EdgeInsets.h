#pragma once

namespace gloamwick::farrowgate::native {

// Space kept free around a button's image, in points.
struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

} // namespace gloamwick::farrowgate::native
