#include "tools/artgen/ArtRecipes.h"

#include "tools/artgen/LevelArt.h"
#include "tools/artgen/PlayerArt.h"
#include "tools/artgen/UiArt.h"

namespace gloamwick::artgen {

const std::vector<ArtRecipe>& ArtRecipes::All() {
    static const std::vector<ArtRecipe> recipes{
        {"player", "the player: one atlas page and a skeleton for each of the five drawn facings",
         &PlayerArt::Make},
        {"test-room", "the test room: plank floor, wall block and a rug", &LevelArt::TestRoom},
        {"menus", "the menus: sliced panel, entry and bar frames, the dusk backdrop", &UiArt::Menus},
    };
    return recipes;
}

} // namespace gloamwick::artgen
