// Each scene's music starts on the music channel when the scene is entered, except where the music
// of the scene before is to go on.
#include "tests/game/presentation/AudioTestWorld.h"

#include "engine/content/SceneManager.h"
#include "game/core/GameEvents.h"
#include "game/core/SceneLoader.h"

#include <string>
#include <vector>

namespace gloamwick {
namespace {

// Twenty-five scenes: 1 to 20 the levels, 21 the one after the last level, 22 the interstitial, 23
// the return scene.
class SceneMusicTest : public testing::AudioTestWorld {
  protected:
    // Scenes are known by build index, and the music table is read by the same index, so both have
    // 25 entries. Scenes 21 and 22 do have clips of their own: where a case expects "before" or
    // silence there, a rule held the music back, not an empty entry. Scene 5 is set to null again
    // as the one level without music.
    SceneMusicTest() {
        for (int i = 0; i < 25; ++i)
            engine::SceneManager::AddSceneToBuild("Scene" + std::to_string(i), [] {});
        loader = services->AddComponent<SceneLoader>();
        manager->MusicByScene.resize(25);
        for (int i = 1; i <= 23; ++i)
            manager->MusicByScene[static_cast<std::size_t>(i)] = Clip("music" + std::to_string(i), 8.0f);
        manager->MusicByScene[5] = nullptr;
    }

    // An empty name stands for a channel without a clip, which is what the case of scene 5
    // expects.
    std::string ClipName() const { return music->Clip() ? music->Clip()->name() : ""; }

    SceneLoader* loader = nullptr;
};

TEST_F(SceneMusicTest, EnteringASceneStartsItsMusicUnlessTheOldGoesOn) {
    struct Case {
        const char* what;
        int previous;
        int entered;
        int pendingLevel;
        const char* clip; // on the channel afterwards
        bool playing;
    };
    const std::vector<Case> cases = {
        {"a new level starts its music", 1, 2, 0, "music2", true},
        {"the same level again keeps the music", 3, 3, 0, "before", true},
        {"the first scene keeps the music", 2, 0, 0, "before", true},
        {"the scene after the last level keeps the music", 20, 21, 0, "before", true},
        {"a scene without music is silent", 4, 5, 0, "", false},
        {"the interstitial before another level has its music", 5, 22, 6, "music22", true},
        {"the interstitial before the ending is silent", 20, 22, 21, "before", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with the same clip playing. "before" afterwards means that the clip was
        // not replaced, while the playing flag tells whether it was also stopped, as in the last
        // case.
        music->SetClip(Clip("before", 8.0f));
        music->Play(0.0f, 1.0f);
        // The loader's two fields are set before the event is raised, because the choice of music
        // depends on the scene left and the level still to come.
        loader->PreviousScene = c.previous;
        loader->PendingLevel = c.pendingLevel;
        engine::SceneManager::LoadSceneImmediate(c.entered);
        GameEvents::RaiseSceneLoaded();
        EXPECT_EQ(ClipName(), c.clip);
        EXPECT_EQ(music->IsPlaying(), c.playing);
    }
}

TEST_F(SceneMusicTest, AMusicFadeLastsUntilASceneIsEnteredFromTheInterstitial) {
    struct Case {
        int previous;
        bool fadeKept;
    };
    // Scene 6 is entered once straight from level 4 and once from the interstitial, 22. Its music
    // is on the channel in both cases, so a change of clip does not by itself end the fade; coming
    // from the interstitial does.
    for (const Case c : {Case{4, true}, Case{22, false}}) {
        SCOPED_TRACE(c.previous);
        music->FadeOut = true;
        music->FadeOutTime = 2.0f;
        loader->PreviousScene = c.previous;
        engine::SceneManager::LoadSceneImmediate(6);
        GameEvents::RaiseSceneLoaded();
        EXPECT_EQ(music->FadeOut, c.fadeKept);
        EXPECT_EQ(ClipName(), "music6");
    }
}

} // namespace
} // namespace gloamwick
