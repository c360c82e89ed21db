#pragma once
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/content/AsyncOperation.h"

#include <memory>

namespace gloamwick {

// The one way the game changes scenes: asynchronous loads, some story-mode level changes routed through
// the interstitial, an optional stop in the loading scene (whose load can be held while the game is
// paused), and the count of retries of the same scene. It raises GameEvents::SceneLoaded for the first
// scene and after every scene the engine finishes loading.
class SceneLoader final : public engine::MonoBehaviour {
  public:
    // The loading scene is loaded by its name.
    static constexpr const char* LoadingSceneName = "Loading";
    // The retry that earns the achievement for persistence.
    static constexpr int RetryAchievementCount = 5;
    static constexpr int RetryAchievementId = 17;

    // Build index of the scene last asked for.
    int TargetScene = 0;
    // Knock-downs in the current scene since it was last entered from another scene.
    int RetryCount = 0;
    // The active index when the last request was made; -1 from the start on.
    int PreviousScene = 0;
    // The level the interstitial continues to.
    int PendingLevel = 0;

    void Start() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    // Every caller passes delay 0 and wait 0.1. A request for the scene that is being loaded already
    // is dropped: it would only load the same scene twice.
    void LoadScene(int index, bool viaLoadingScene, bool viaInterstitial, float delay, float wait);
    // The active scene again.
    void ReloadScene(bool viaLoadingScene, bool resetRetries);
    // From the interstitial on to its pending level (past the last level: the scene after it, where
    // the story ends), or anywhere else on to the next level.
    void LoadNext();

    void SetRetryCount(int count);
    // The active scene was entered by loading itself again.
    bool IsReload() const;

    // Release or hold the activation of the scene being loaded after the loading scene, if any.
    void AllowActivation();
    void HoldActivation();

    void RaiseSceneLoadedHandler();

  private:
    // Counts a routine as waiting until it starts its load or ends, however it ends.
    class WaitingRoutine;

    engine::Coroutine LoadRoutine(float delay, bool viaLoadingScene, float wait);
    // Starts the engine's load of TargetScene unless that load runs already.
    std::shared_ptr<engine::AsyncOperation> StartTargetLoad();
    bool IsLoading(int index) const;
    void OnSceneLoaded(int buildIndex);
    void OnResetRequested(bool restart);
    void ReportRetryAchievement();

    // The load after the loading scene: the one a pause holds.
    std::shared_ptr<engine::AsyncOperation> pendingLoad_;
    // The engine load last started, of whichever kind, and its scene.
    std::shared_ptr<engine::AsyncOperation> inFlight_;
    int inFlightIndex_ = -1;
    // Routines still waiting before they start their load.
    int waitingRoutines_ = 0;
    int sceneLoadedToken_ = 0;
    bool started_ = false;
};

} // namespace gloamwick
