#pragma once
#include "tools/artgen/ArtRecipes.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/SkeletonFile.h"

#include <string>
#include <vector>

namespace gloamwick::artgen {

// A character drawn from above: five facings (down, which also stands for no facing, up, right,
// down-right and up-right; the left ones are the right ones mirrored), each a skeleton of one slot
// whose attachments are the frames of that facing on a shared atlas page.
struct CharacterSheet {
    struct View {
        std::string name; // the skeleton file's suffix
        double facing;    // degrees clockwise from up
    };
    struct Frame {
        std::string attachment;
        Pose pose;
    };

    std::string folder; // content folder of the files, "art/player"
    std::string name;   // the files' stem, "player"
    int frameSize = 48;
    int pixelsPerUnit = 26;
    Look look;
    std::vector<View> views;
    std::vector<Frame> frames;
    // Skins beyond the default one, with the attachments they draw differently (frame names).
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> skins;
    std::vector<SkeletonFile::Animation> animations;

    // The atlas page and one skeleton per view.
    std::vector<ArtFile> Draw() const;
    // The atlas page drawn in another look: the same frames in the same cells, so that it can stand
    // in for the page under every skeleton of the sheet.
    std::vector<unsigned char> DrawPage(const Look& other) const;
};

class PlayerArt {
  public:
    static CharacterSheet Sheet();
    // The looks the looks page offers, by item number; look 0 is the sheet's own.
    static std::vector<Look> Looks();
    // The sheet, then a page for every look but the first and a material for every look (the page
    // a look's skeleton materials put in place of the player's page).
    static std::vector<ArtFile> Make();
};

} // namespace gloamwick::artgen
