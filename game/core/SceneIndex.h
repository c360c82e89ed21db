#pragma once

namespace gloamwick {

// The places in the build list of scenes, relative to the number of scenes in the build:
//   0                     the first scene, with the persistent object
//   1 .. count - 5        gameplay scenes: 1 to 20 the levels, any further ones extra scenes
//   count - 4             the scene after the last gameplay scene
//   count - 3             the interstitial
//   count - 2             the return scene (the menus)
// All of them read the active scene and the scene count when called.
class SceneIndex {
  public:
    static constexpr int LevelCount = 20;
    // Story mode passes through the interstitial on the way to levels 2 to 15, and from the last
    // level to the scene after it.
    static constexpr int FirstLevelAfterInterstitial = 2;
    static constexpr int LastLevelAfterInterstitial = 15;
    static constexpr int AfterLastStoryLevel = LevelCount + 1;

    static int Current();
    static bool IsGameplayScene();
    static int LastLevel();
    static int ExtraSceneCount();
    static int NextLevelIndex();
    static bool HasNextLevel();
    static bool IsAfterLastLevel();
    // The scene after the last gameplay scene: where the story ends, after the last level.
    static int AfterLastLevelIndex();
    static int InterstitialIndex();
    static bool IsInterstitial();
    static int EndingIndex();
    static bool IsEnding();
};

} // namespace gloamwick
