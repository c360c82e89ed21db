#include "tools/artgen/Figure.h"

#include <cmath>
#include <functional>
#include <vector>

namespace gloamwick::artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A point in the figure's axes: u to its right, v forward.
struct Local {
    double u, v;
};

struct Shape {
    std::function<bool(Local)> inside;
    Rgba colour;
};

std::function<bool(Local)> Ellipse(double cu, double cv, double ru, double rv) {
    return [=](Local p) {
        const double du = (p.u - cu) / ru, dv = (p.v - cv) / rv;
        return du * du + dv * dv <= 1.0;
    };
}

std::function<bool(Local)> Circle(double cu, double cv, double r) {
    return Ellipse(cu, cv, r, r);
}

// A stroke of the given half width from a to b.
std::function<bool(Local)> Capsule(Local a, Local b, double halfWidth) {
    return [=](Local p) {
        const double du = b.u - a.u, dv = b.v - a.v;
        const double length2 = du * du + dv * dv;
        double t = length2 > 0 ? ((p.u - a.u) * du + (p.v - a.v) * dv) / length2 : 0.0;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        const double eu = p.u - (a.u + t * du), ev = p.v - (a.v + t * dv);
        return eu * eu + ev * ev <= halfWidth * halfWidth;
    };
}

std::function<bool(Local)> Box(double cu, double cv, double hu, double hv) {
    return [=](Local p) { return std::abs(p.u - cu) <= hu && std::abs(p.v - cv) <= hv; };
}

std::function<bool(Local)> Both(std::function<bool(Local)> a, std::function<bool(Local)> b) {
    return [=](Local p) { return a(p) && b(p); };
}

Rgba Darker(Rgba c, double f) {
    auto d = [f](std::uint8_t x) { return static_cast<std::uint8_t>(std::lround(x * f)); };
    return {d(c.r), d(c.g), d(c.b), c.a};
}

const Rgba kMopStick{139, 94, 52, 255};
const Rgba kMopHead{196, 222, 236, 255};
const Rgba kLoad{201, 150, 74, 255};
const Rgba kLoadBand{150, 104, 44, 255};

// The shapes of a standing or walking figure, drawn in order (later ones cover earlier ones).
std::vector<Shape> Standing(const Look& look, const Pose& pose) {
    std::vector<Shape> shapes;
    const double step = 5.0 * pose.stride;
    shapes.push_back({Ellipse(-5, step, 3.2, 4.2), look.shoes});
    shapes.push_back({Ellipse(5, -step, 3.2, 4.2), look.shoes});
    // Where the hands are.
    Local left{-11.5, -0.5 * step}, right{11.5, 0.5 * step};
    if (pose.arms == Pose::Arms::Forward) left = {-5.5, 9.0}, right = {5.5, 9.0};
    if (pose.arms == Pose::Arms::Wide) left = {-14.5, 5.0}, right = {14.5, 5.0};
    if (pose.held == Pose::Held::Mop) {
        const Local head{6.0 * pose.sweep, 19.5};
        shapes.push_back({Capsule({0.0, 8.0}, head, 1.2), kMopStick});
        shapes.push_back({Ellipse(head.u, head.v, 6.5, 2.8), kMopHead});
    }
    shapes.push_back({Ellipse(0, -1, 11.5, 7.0), look.body});
    shapes.push_back({Ellipse(0, -3.5, 9.0, 3.5), Darker(look.body, 0.82)}); // the back of the coat
    shapes.push_back({Capsule({-8.5, 0.5}, left, 2.6), look.sleeve});
    shapes.push_back({Capsule({8.5, 0.5}, right, 2.6), look.sleeve});
    if (pose.held == Pose::Held::Load) {
        shapes.push_back({Box(0, 11.0, 7.5, 5.0), kLoad});
        shapes.push_back({Box(0, 11.0, 7.5, 1.0), kLoadBand});
    }
    shapes.push_back({Circle(left.u, left.v, 2.4), look.skin});
    shapes.push_back({Circle(right.u, right.v, 2.4), look.skin});
    // The head: hair behind, the face in front, and the cap's brim pointing ahead.
    shapes.push_back({Circle(0, 0.5, 6.5), look.hair});
    shapes.push_back({Both(Circle(0, 0.5, 6.5), [](Local p) { return p.v > 2.0; }), look.skin});
    // The brim sticks out well ahead of the head, in a deeper shade than the crown, so the facing
    // reads even where the figure is only a few pixels across.
    shapes.push_back({Both(Ellipse(0, 4.0, 6.0, 5.6), [](Local p) { return p.v > 3.0; }), look.brim});
    shapes.push_back({Circle(0, -0.5, 4.6), look.cap});
    shapes.push_back({Circle(0, -0.5, 1.5), Darker(look.cap, 0.7)}); // the cap's button
    return shapes;
}

// Flat on the floor along the facing, head first, arms thrown out.
std::vector<Shape> Lying(const Look& look, const Pose& pose) {
    std::vector<Shape> shapes;
    shapes.push_back({Ellipse(-4, -15, 3.0, 3.6), look.shoes});
    shapes.push_back({Ellipse(5, -14, 3.0, 3.6), look.shoes});
    shapes.push_back({Capsule({-6, 3}, {-15, 9}, 2.5), look.sleeve});
    shapes.push_back({Capsule({6, 3}, {15, 7}, 2.5), look.sleeve});
    shapes.push_back({Circle(-15, 9, 2.4), look.skin});
    shapes.push_back({Circle(15, 7, 2.4), look.skin});
    shapes.push_back({Ellipse(0, -2, 8.0, 12.0), look.body});
    if (pose.held == Pose::Held::Load) {
        shapes.push_back({Box(11, -12, 6.0, 5.0), kLoad});
        shapes.push_back({Box(11, -12, 6.0, 1.0), kLoadBand});
    }
    shapes.push_back({Circle(0, 14, 6.0), look.hair});
    shapes.push_back({Both(Circle(0, 14, 6.0), [](Local p) { return p.u > 1.5; }), look.skin});
    shapes.push_back({Ellipse(-8, 19, 4.5, 2.4), look.cap}); // the cap, knocked off
    return shapes;
}

// Sat down in a heap: the coat spread round, the head bowed.
std::vector<Shape> Curled(const Look& look) {
    std::vector<Shape> shapes;
    shapes.push_back({Ellipse(-6, 9, 3.0, 4.0), look.shoes});
    shapes.push_back({Ellipse(6, 9, 3.0, 4.0), look.shoes});
    shapes.push_back({Ellipse(0, 0, 12.5, 10.0), look.body});
    shapes.push_back({Circle(-9, 5, 2.4), look.skin});
    shapes.push_back({Circle(9, 5, 2.4), look.skin});
    shapes.push_back({Circle(0, 1, 6.0), look.hair});
    shapes.push_back({Ellipse(11, -10, 4.5, 2.4), look.cap});
    return shapes;
}

} // namespace

void DrawFigure(Image& frame, const Look& look, const Pose& pose) {
    const std::vector<Shape> shapes =
        pose.curled ? Curled(look) : (pose.lying ? Lying(look, pose) : Standing(look, pose));
    const double angle = pose.facing * kPi / 180.0;
    // The figure's forward and right, on screen with y up.
    const double fx = std::sin(angle), fy = std::cos(angle);
    const double rx = std::cos(angle), ry = -std::sin(angle);
    const double cx = frame.width() / 2.0, cy = frame.height() / 2.0;
    for (int row = 0; row < frame.height(); ++row)
        for (int column = 0; column < frame.width(); ++column) {
            // The pixel's centre, y up, relative to the frame's centre.
            const double x = column + 0.5 - cx, y = cy - (row + 0.5);
            const Local p{x * rx + y * ry, x * fx + y * fy};
            for (const Shape& s : shapes)
                if (s.inside(p)) frame.Set(column, row, s.colour);
        }
    frame.Outline(look.outline);
}

} // namespace gloamwick::artgen
