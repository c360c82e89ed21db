#include "game/core/SceneIndex.h"

#include "engine/content/SceneManager.h"
#include "engine/math/Mathf.h"

namespace gloamwick {
namespace {
int Count() {
    return engine::SceneManager::sceneCountInBuildSettings();
}

// The roles at the end of the build list, counted back from the number of scenes.
constexpr int kAfterLastGameplayFromEnd = 4;
constexpr int kInterstitialFromEnd = 3;
constexpr int kEndingFromEnd = 2;
// The last gameplay scene is the one before the scene after it.
int LastGameplayScene() {
    return Count() - kAfterLastGameplayFromEnd - 1;
}
} // namespace

int SceneIndex::Current() {
    return engine::SceneManager::GetActiveScene().buildIndex();
}

bool SceneIndex::IsGameplayScene() {
    const int current = Current();
    return current > 0 && current <= LastGameplayScene();
}

int SceneIndex::LastLevel() {
    return LastGameplayScene();
}

int SceneIndex::ExtraSceneCount() {
    return engine::Mathf::Clamp(LastGameplayScene() - LevelCount, 0, LastGameplayScene());
}

int SceneIndex::NextLevelIndex() {
    return engine::Mathf::Clamp(Current() + 1, 1, LastGameplayScene());
}

bool SceneIndex::HasNextLevel() {
    return NextLevelIndex() != Current();
}

bool SceneIndex::IsAfterLastLevel() {
    return Current() == AfterLastLevelIndex();
}

int SceneIndex::AfterLastLevelIndex() {
    return Count() - kAfterLastGameplayFromEnd;
}

int SceneIndex::InterstitialIndex() {
    return Count() - kInterstitialFromEnd;
}

bool SceneIndex::IsInterstitial() {
    return Current() == InterstitialIndex();
}

int SceneIndex::EndingIndex() {
    return Count() - kEndingFromEnd;
}

bool SceneIndex::IsEnding() {
    return Current() == EndingIndex();
}

} // namespace gloamwick
