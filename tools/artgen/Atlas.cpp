/*
 * Hands out the equal cells of one page in reading order and reports where each frame landed.
 */
#include "tools/artgen/Atlas.h"

#include <stdexcept>

namespace gloamwick::artgen {

Atlas::Atlas(int cellWidth, int cellHeight, int columns, int rows)
    : cellWidth_(cellWidth), cellHeight_(cellHeight), columns_(columns), rows_(rows),
      page_(cellWidth * columns, cellHeight * rows) {}

Region Atlas::Add(const Image& frame) {
    if (next_ >= columns_ * rows_) throw std::length_error("the atlas page is full");
    const int column = next_ % columns_, row = next_ / columns_;
    ++next_;
    const int left = column * cellWidth_, top = row * cellHeight_;
    page_.Blit(frame, left, top);
    // Here y turns to count from the bottom: on a page 64 pixels high, a 32-pixel cell at top 0
    // gets y 32.
    return Region{left, page_.height() - top - cellHeight_, cellWidth_, cellHeight_};
}

} // namespace gloamwick::artgen
