#pragma once

namespace gloamwick::farrowgate::native {

// A view's frame: origin and size in points, in the coordinates of the parent view.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double maxX() const { return x + width; }
    double maxY() const { return y + height; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace gloamwick::farrowgate::native
