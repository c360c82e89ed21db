#pragma once
#include <functional>
#include <string>
#include <vector>

namespace gloamwick::artgen {

// One file the art tool writes: its content path and its bytes.
struct ArtFile {
    std::string path;
    std::vector<unsigned char> bytes;
};

// The pixels of a picture that make one world unit, for every sprite the tool draws.
inline constexpr int kPixelsPerUnit = 16;

// The .sprite file that shows the whole picture `path`.png at kPixelsPerUnit.
ArtFile SpriteFile(const std::string& path);
// A skeleton material (`path`, a .mat file) that draws the atlas page `page` (a .png under content/):
// a page put in place of a character's own.
ArtFile SkeletonMaterialFile(const std::string& path, const std::string& page);

// A set of files drawn together (a character: its atlas page and its skeletons).
struct ArtRecipe {
    std::string name;
    std::string what;
    std::function<std::vector<ArtFile>()> make;
};

class ArtRecipes {
  public:
    // Every recipe of the game, in a fixed order.
    static const std::vector<ArtRecipe>& All();
};

} // namespace gloamwick::artgen
