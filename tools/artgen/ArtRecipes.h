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
