#include "game/core/SceneIndex.h"

#include "engine/content/SceneManager.h"
#include "engine/math/Mathf.h"

namespace gloamwick {
namespace {
int Count() {
    return engine::SceneManager::sceneCountInBuildSettings();
}
} // namespace

int SceneIndex::Current() {
    return engine::SceneManager::GetActiveScene().buildIndex();
}

bool SceneIndex::IsGameplayScene() {
    const int current = Current();
    return current > 0 && current <= Count() - 5;
}

int SceneIndex::LastLevel() {
    return Count() - 5;
}

int SceneIndex::ExtraSceneCount() {
    return engine::Mathf::Clamp(Count() - 25, 0, Count() - 5);
}

int SceneIndex::NextLevelIndex() {
    return engine::Mathf::Clamp(Current() + 1, 1, Count() - 5);
}

bool SceneIndex::HasNextLevel() {
    return NextLevelIndex() != Current();
}

bool SceneIndex::IsAfterLastLevel() {
    return Current() == Count() - 4;
}

int SceneIndex::InterstitialIndex() {
    return Count() - 3;
}

bool SceneIndex::IsInterstitial() {
    return Current() == Count() - 3;
}

int SceneIndex::EndingIndex() {
    return Count() - 2;
}

bool SceneIndex::IsEnding() {
    return Current() == Count() - 2;
}

} // namespace gloamwick
