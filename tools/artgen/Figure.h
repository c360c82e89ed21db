#pragma once
#include "tools/artgen/Image.h"

namespace gloamwick::artgen {

// The colours of one character.
struct Look {
    Rgba body;   // coat or uniform, seen from above as the shoulders
    Rgba sleeve; // the arms
    Rgba skin;   // face and hands
    Rgba hair;   // the back of the head
    Rgba cap;    // the cap's crown
    Rgba brim;   // the cap's brim, which points where the character faces
    Rgba shoes;
    Rgba outline; // the rim around the whole figure
};

// What the character is doing in one frame.
struct Pose {
    enum class Arms { Sides, Forward, Wide };
    enum class Held { Nothing, Mop, Load };
    // Clockwise from up, in degrees: 0 up, 90 right, 180 down.
    double facing = 180.0;
    // -1 .. 1: which foot is ahead and how far.
    double stride = 0.0;
    Arms arms = Arms::Sides;
    Held held = Held::Nothing;
    // Sways the mop head sideways (-1 .. 1).
    double sweep = 0.0;
    // Lying on the floor, head towards the facing.
    bool lying = false;
    // Curled up where he stands (a fall without a direction).
    bool curled = false;
};

// Draws a top-down character into a square frame, centred, at one pixel per unit of the figure's
// own measure (a frame of 48 holds a figure about 30 across). Every shape is worked out in the
// figure's own axes (right, forward) and turned with the facing, so each facing is the same figure.
void DrawFigure(Image& frame, const Look& look, const Pose& pose);

} // namespace gloamwick::artgen
