#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <string>

namespace skeleton {

// A picture a slot can show: a region of an atlas page drawn as a quad in skeleton space.
struct Attachment {
    std::string name;
    int page = 0;          // index into the skeleton data's pages
    engine::Vector2 uvMin; // texture coordinates of the region (0..1, bottom-left origin)
    engine::Vector2 uvMax{1, 1};
    engine::Vector2 min; // the quad's corners in skeleton space (world units)
    engine::Vector2 max{1, 1};
    engine::Color color = engine::Color::white();
};

} // namespace skeleton
