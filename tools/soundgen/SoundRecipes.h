#pragma once
#include "tools/soundgen/SoundBuffer.h"

#include <functional>
#include <string>
#include <vector>

namespace gloamwick::soundgen {

// One sound of the game: its file name under content/sounds/ and how it is made.
struct SoundRecipe {
    std::string file;
    std::string what;
    std::function<SoundBuffer()> make;
};

// All the sounds, mono at 22050 Hz.
class SoundRecipes {
  public:
    static constexpr int kRate = 22050;
    static const std::vector<SoundRecipe>& All();
};

} // namespace gloamwick::soundgen
