// The player's art as checked in: the art tool draws the same bytes again (so the files are what the
// tool makes, and a change to the look is a change to the tool), and every skeleton has each skin and
// animation the character animator can ask for.
#include "engine/content/ContentFolder.h"
#include "engine/content/Resources.h"
#include "game/gameplay/motion/CharacterAnimation.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "kits/skeleton/SkeletonData.h"
#include "tests/support/TestWorld.h"
#include "tools/artgen/ArtRecipes.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gloamwick::testing {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = fs::path(GLOAMWICK_SOURCE_DIR) / "content";

std::vector<unsigned char> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

TEST(PlayerArt, TheCheckedInArtIsWhatTheToolDraws) {
    for (const artgen::ArtRecipe& recipe : artgen::ArtRecipes::All()) {
        const std::vector<artgen::ArtFile> files = recipe.make();
        ASSERT_FALSE(files.empty()) << recipe.name;
        for (const artgen::ArtFile& file : files)
            EXPECT_TRUE(ReadFile(kContent / file.path) == file.bytes)
                << file.path << " differs from what gloamwick_artgen draws: run it on content/";
        // Twice the same input, twice the same bytes.
        const std::vector<artgen::ArtFile> again = recipe.make();
        for (std::size_t i = 0; i < files.size(); ++i)
            EXPECT_TRUE(again[i].bytes == files[i].bytes) << files[i].path;
    }
}

class PlayerSkeletons : public TestWorld {
  protected:
    PlayerSkeletons() { engine::ContentFolder::SetRoot(kContent); }
    ~PlayerSkeletons() override { engine::ContentFolder::SetRoot(previous_); }

  private:
    fs::path previous_ = engine::ContentFolder::root();
};

TEST_F(PlayerSkeletons, EveryViewHasEverySkinAndAnimationTheAnimatorNames) {
    for (const char* view : {"down", "up", "right", "downright", "upright"}) {
        const std::string file = std::string("art/player/player_") + view + ".skeleton";
        auto data = engine::Resources::Load<skeleton::SkeletonData>(file);
        ASSERT_NE(data, nullptr) << file;
        for (const char* skin :
             {"normal", "cleaning", "knocked", "knocked_carrying", "pose", "fallen", "player"})
            EXPECT_NE(data->FindSkin(skin), nullptr) << file << ": skin " << skin;
        for (int state = 0; state <= 17; ++state)
            for (bool moving : {false, true}) {
                const std::string& name =
                    DirectionalSpineAnimator::AnimationName(static_cast<CharacterAnimation>(state), moving);
                EXPECT_NE(data->FindAnimation(name), nullptr) << file << ": animation " << name;
            }
        ASSERT_NE(data->FindAnimation("walk"), nullptr);
        EXPECT_FALSE(data->FindAnimation("walk")->events().empty()) << file << ": the walk's steps";
    }
}

} // namespace
} // namespace gloamwick::testing
