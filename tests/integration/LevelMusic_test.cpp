// Each group of levels has its own music loop: entering a level of a group plays that group's loop
// on the music channel, from the real boot scene's list, and the menus keep theirs.
#include "tests/integration/GameBoot.h"

#include "engine/audio/AudioClip.h"
#include "game/core/GameManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundEmitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloamwick::testing {
namespace {

constexpr int kReturnScene = 33;

class LevelMusic : public GameBoot {
  protected:
    std::string ChannelClip() const {
        const auto clip = GameManager::AudioManager()->MusicChannel->Clip();
        return clip ? clip->name() : "";
    }
};

TEST_F(LevelMusic, EachGroupOfLevelsPlaysItsOwnLoopAndTheMenusKeepTheirs) {
    engine::SceneManager::LoadSceneImmediate(0);
    ASSERT_TRUE(StepUntilScene(kReturnScene));
    AudioManager& audio = *GameManager::AudioManager();
    ASSERT_TRUE(audio.MusicChannel);
    EXPECT_EQ(ChannelClip(), "music_menu");

    struct Case {
        int buildIndex;
        const char* clip;
    };
    const std::vector<Case> cases = {
        {1, "music_level"},         {5, "music_level"},           {6, "music_levels_06_10"},
        {10, "music_levels_06_10"}, {11, "music_levels_11_15"},   {15, "music_levels_11_15"},
        {16, "music_levels_16_20"}, {20, "music_levels_16_20"},   {21, "music_extras"},
        {30, "music_extras"},       {kReturnScene, "music_menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buildIndex);
        audio.PlayMusicForScene(c.buildIndex);
        EXPECT_EQ(ChannelClip(), c.clip);
        EXPECT_TRUE(audio.MusicChannel->IsPlaying());
    }
}

} // namespace
} // namespace gloamwick::testing
