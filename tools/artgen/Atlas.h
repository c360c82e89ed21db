#pragma once
#include "tools/artgen/Image.h"

#include <string>
#include <vector>

namespace gloamwick::artgen {

// A region of an atlas page, in pixels from the page's bottom-left corner (as skeleton files count).
struct Region {
    int x = 0, y = 0, width = 0, height = 0;
};

// One atlas page of equal cells, filled row by row from the top-left.
class Atlas {
  public:
    Atlas(int cellWidth, int cellHeight, int columns, int rows);

    // Places the frame in the next free cell; throws std::length_error when the page is full.
    Region Add(const Image& frame);
    const Image& page() const { return page_; }

  private:
    int cellWidth_, cellHeight_, columns_, rows_;
    int next_ = 0;
    Image page_;
};

} // namespace gloamwick::artgen
