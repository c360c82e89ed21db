#include "tools/artgen/ArtRecipes.h"

#include "tools/artgen/InteractionArt.h"
#include "tools/artgen/LevelArt.h"
#include "tools/artgen/PlayerArt.h"

namespace gloamwick::artgen {

const std::vector<ArtRecipe>& ArtRecipes::All() {
    static const std::vector<ArtRecipe> recipes{
        {"player", "the player: one atlas page and a skeleton for each of the five drawn facings",
         &PlayerArt::Make},
        {"test-room", "the test room: plank floor, wall block and a rug", &LevelArt::TestRoom},
        {"interaction", "prompt background and icons; lamp, crate, bin, hatch, cupboard and kettle",
         &InteractionArt::Make},
    };
    return recipes;
}

} // namespace gloamwick::artgen
