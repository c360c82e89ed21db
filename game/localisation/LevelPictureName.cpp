/*
 * Maps a build index to its picture name through an array whose positions must match the
 * enumeration's values.
 */
#include "game/localisation/LevelPictureName.h"

#include <array>
#include <string_view>

namespace gloamwick {

std::string LevelPictureNameOf(int number) {
    static constexpr std::array<std::string_view, 21> names = {
        "Overview", "Level01", "Level02", "Level03", "Level04", "Level05", "Level06",
        "Level07",  "Level08", "Level09", "Level10", "Level11", "Level12", "Level13",
        "Level14",  "Level15", "Level16", "Level17", "Level18", "Level19", "Level20",
    };
    // 7 gives "Level07"; 21 and -1 miss the array and give "21" and "-1".
    if (number >= 0 && number < static_cast<int>(names.size())) return std::string(names[number]);
    return std::to_string(number);
}

} // namespace gloamwick
