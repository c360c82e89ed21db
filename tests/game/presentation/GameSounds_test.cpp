// The sounds as checked in are what the sound tool makes: a change to a sound is a change to its
// recipe, and the tool writes the same bytes on every run.
#include "tools/soundgen/SoundRecipes.h"
#include "tools/soundgen/WavWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace gloamwick {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(GameSounds, TheCheckedInSoundsAreWhatTheToolMakes) {
    const fs::path sounds = fs::path(GLOAMWICK_SOURCE_DIR) / "content/sounds";
    for (const soundgen::SoundRecipe& recipe : soundgen::SoundRecipes::All()) {
        const std::vector<std::uint8_t> bytes = soundgen::WavWriter::Encode(recipe.make());
        EXPECT_TRUE(ReadFile(sounds / recipe.file) == bytes)
            << recipe.file << " differs from what gloamwick_soundgen makes: run it on content/sounds";
        EXPECT_TRUE(soundgen::WavWriter::Encode(recipe.make()) == bytes) << recipe.file;
    }
}

} // namespace
} // namespace gloamwick
