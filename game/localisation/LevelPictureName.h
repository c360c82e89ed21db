#pragma once
#include <string>

namespace gloamwick {

// The names of the level pictures in the content, by build index: the overview picture for the first
// scene and for every scene that is not a gameplay scene, then one per level. Extra scenes (21 on) have
// no name; their pictures are named by their digits.
enum class LevelPictureName : int {
    Overview = 0,
    Level01,
    Level02,
    Level03,
    Level04,
    Level05,
    Level06,
    Level07,
    Level08,
    Level09,
    Level10,
    Level11,
    Level12,
    Level13,
    Level14,
    Level15,
    Level16,
    Level17,
    Level18,
    Level19,
    Level20,
};

// The picture name of a build index: its member's name, or its decimal digits when it is no member.
std::string LevelPictureNameOf(int number);

} // namespace gloamwick
