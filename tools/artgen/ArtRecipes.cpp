/*
 * Builds the small JSON files that go with drawn pictures, and keeps the table that ties each
 * recipe's name and description to the function that draws it. The table holds the functions
 * uncalled, so listing the recipes draws nothing; a recipe's files come into being when its make
 * is called. The drawing code uses the helpers in turn: the dialogue recipe adds a PNG and then
 * the sprite file for the same path. Everything here stays in memory as paths and bytes.
 */
#include "tools/artgen/ArtRecipes.h"

#include "tools/artgen/DialogueArt.h"
#include "tools/artgen/GuardArt.h"
#include "tools/artgen/InteractionArt.h"
#include "tools/artgen/LevelArt.h"
#include "tools/artgen/LevelObjectArt.h"
#include "tools/artgen/LookArt.h"
#include "tools/artgen/PlayerArt.h"
#include "tools/artgen/UiArt.h"

namespace gloamwick::artgen {

// The path comes without an extension: "art/dialogue/bubble" gives "art/dialogue/bubble.sprite",
// which names "art/dialogue/bubble.png". It goes into the JSON unescaped, so it must hold no
// quotes or backslashes.
ArtFile SpriteFile(const std::string& path) {
    const std::string text = "{\"texture\": {\"asset\": \"" + path +
                             ".png\"}, \"pixelsPerUnit\": " + std::to_string(kPixelsPerUnit) + "}\n";
    return {path + ".sprite", std::vector<unsigned char>(text.begin(), text.end())};
}

// Unlike SpriteFile, this adds no extension, so both paths must be given in full.
ArtFile SkeletonMaterialFile(const std::string& path, const std::string& page) {
    const std::string text = "{\"shader\": \"Skeleton/Default\", \"textures\": [{\"name\": \"_MainTex\", "
                             "\"texture\": {\"asset\": \"" +
                             page + "\"}}]}\n";
    return {path, std::vector<unsigned char>(text.begin(), text.end())};
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<ArtRecipe>& ArtRecipes::All() {
    // The entries keep the order written here.
    static const std::vector<ArtRecipe> recipes{
        {"player",
         "the player: one atlas page and a skeleton for each of the five drawn facings, and the "
         "looks: a page and a material each",
         &PlayerArt::Make},
        {"test-room", "the test room: plank floor, wall block and a rug", &LevelArt::TestRoom},
        {"dialogue", "the speech bubble of the conversations, the plate of its continue prompt and its icon",
         &DialogueArt::Bubble},
        {"stains", "the stains: dirt blots of 32, 48 and 64 pixels", &LevelArt::Stains},
        {"guard", "the night guard: one atlas page and a skeleton for each of the five drawn facings",
         &GuardArt::Make},
        {"menus", "the menus: sliced panel, entry and bar frames, the dusk backdrop", &UiArt::Menus},
        {"levelselect",
         "the level-select pages: twenty level and ten extra thumbnails, the lock and the badge",
         &UiArt::LevelSelect},
        {"interaction",
         "prompt background and icons; lamp, crate, bin, hatch, cupboard, kettle and a swinging door",
         &InteractionArt::Make},
        {"level-objects", "the level's moving pieces: a wall piece that collapses and a barred gate",
         &LevelObjectArt::Make},
        {"noise-ring", "the noise hint bubble: a pale ring of 4 units' radius", &GuardArt::NoiseRing},
        {"looks", "the levels' looks by group: a repeating floor, a wall block and floor props each",
         &LookArt::Looks},
        {"speakers", "the conversations' speakers standing: Marrow, Tamsin, Odell and Brannock",
         &LookArt::Speakers},
        {"liveries",
         "the guards' liveries of the state rooms and the outbuildings: a page and a material each",
         &LookArt::Liveries},
        {"pickups", "the finds that open the extras and the looks: a brass key and a ribbon rosette",
         &LevelArt::Pickups},
        {"night-and-variants",
         "by night and day: a lamp's light, a guard's lantern, the night's shade, daylight through a "
         "window; a table that may be there or not",
         &LevelArt::NightAndVariants},
    };
    return recipes;
}

} // namespace gloamwick::artgen
