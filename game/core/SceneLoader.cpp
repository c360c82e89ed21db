/*
 * Turns a scene request into an engine load in two stages: LoadScene settles the target and the
 * bookkeeping at once, and LoadRoutine does the waiting and then starts the load. TargetScene
 * links the two, so a newer request redirects routines that still wait. waitingRoutines_ covers
 * the time before a load starts and inFlight_ the time after, which lets IsLoading drop repeated
 * requests. A load started after the loading scene is also kept in pendingLoad_, where pause and
 * reset requests hold or release it.
 */
#include "game/core/SceneLoader.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/Serialization.h"
#include "engine/content/SceneManager.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionEntryPoints.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/IAchievementReporter.h"
#include "game/core/ITouchControls.h"
#include "game/core/PersistentService.h"
#include "game/core/SceneIndex.h"

#include <string>

namespace gloamwick {

GLOAMWICK_CLASS(SceneLoader, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(LoadNext);
}

namespace {
// What the promotion entry point is handed at start; it does not read it.
constexpr const char* PromotionText = "gloamwick";
} // namespace

class SceneLoader::WaitingRoutine {
  public:
    explicit WaitingRoutine(SceneLoader* loader) : loader_(loader) { ++loader->waitingRoutines_; }
    ~WaitingRoutine() { Done(); }
    // A copy would count down once more without ever having counted up.
    WaitingRoutine(const WaitingRoutine&) = delete;
    WaitingRoutine& operator=(const WaitingRoutine&) = delete;
    // A routine that reaches its load gets here twice, by its own call and from the destructor;
    // waiting_ lets just the first one count. If the loader is gone by then, there is no counter
    // left to change.
    void Done() {
        if (!waiting_) return;
        waiting_ = false;
        if (SceneLoader* loader = loader_.get()) --loader->waitingRoutines_;
    }

  private:
    engine::Ref<SceneLoader> loader_;
    bool waiting_ = true;
};

void SceneLoader::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("TargetScene", TargetScene);
    visitor.Field("RetryCount", RetryCount);
    visitor.Field("PreviousScene", PreviousScene);
    visitor.Field("PendingLevel", PendingLevel);
}

void SceneLoader::Start() {
    // A negative value keeps IsReload false until LoadScene records a real index.
    PreviousScene = -1;
    GameEvents::RaiseSceneLoaded(); // the first scene counts as loaded
    TargetScene = 0;
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Add(
        [self = engine::Ref<SceneLoader>(this)](engine::Scene scene, engine::LoadSceneMode) {
            if (SceneLoader* loader = self.get()) loader->OnSceneLoaded(scene.buildIndex());
        });
    GameEvents::add_PauseRequested({this, &SceneLoader::HoldActivation});
    GameEvents::add_ResetRequested({this, &SceneLoader::OnResetRequested});
    // Tells OnDestroy that there are handlers to take off again.
    started_ = true;
    engine::Debug::Log("SceneLoader: ready");
    // The promotion entry point takes a C string; ours lives until the call has returned.
    const std::string text = PromotionText;
    PromotionInit(text.c_str());
}

void SceneLoader::OnDestroy() {
    if (!started_) return;
    engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
    GameEvents::remove_PauseRequested({this, &SceneLoader::HoldActivation});
    GameEvents::remove_ResetRequested({this, &SceneLoader::OnResetRequested});
}

// Listeners are told of whichever scene arrived, the loading scene included. Only the arrival of
// the target lets go of the held load, so a later pause has nothing old to act on.
void SceneLoader::OnSceneLoaded(int buildIndex) {
    GameEvents::RaiseSceneLoaded();
    if (buildIndex == TargetScene) pendingLoad_.reset();
}

void SceneLoader::OnResetRequested(bool /*restart*/) {
    AllowActivation();
}

void SceneLoader::RaiseSceneLoadedHandler() {
    GameEvents::RaiseSceneLoaded();
}

// TargetScene keeps its value after a load has finished, so it counts only while a routine still
// waits to read it. After that the engine's unfinished operation and its own index decide.
bool SceneLoader::IsLoading(int index) const {
    if (waitingRoutines_ > 0 && TargetScene == index) return true;
    return inFlight_ != nullptr && !inFlight_->isDone() && inFlightIndex_ == index;
}

void SceneLoader::LoadScene(int index, bool viaLoadingScene, bool viaInterstitial, float delay, float wait) {
    const int active = SceneIndex::Current();
    if (viaInterstitial) {
        GameManager* controller = GameManager::Instance();
        if (controller == nullptr)
            throw engine::NullReferenceException("SceneLoader: no persistent controller");
        // Story mode passes through the interstitial between some levels.
        if (controller->Mode == GameMode::Story) {
            if (index >= SceneIndex::FirstLevelAfterInterstitial &&
                index <= SceneIndex::LastLevelAfterInterstitial) {
                // With 25 scenes, a story request for level 5 stores 5 here and loads index 22
                // instead. Level 1 is below the range and loads directly.
                PendingLevel = index;
                index = SceneIndex::InterstitialIndex();
            } else if (index == SceneIndex::AfterLastStoryLevel && active == SceneIndex::LevelCount) {
                PendingLevel = SceneIndex::AfterLastStoryLevel;
                index = SceneIndex::InterstitialIndex();
            }
        }
    }
    // Checked after the detour, so a second story request can still change PendingLevel although
    // its load of the interstitial is dropped.
    if (IsLoading(index)) {
        engine::Debug::Log("SceneLoader: scene " + std::to_string(index) + " is being loaded already");
        return;
    }
    // Reloading scene 7 from scene 7 keeps the count; going on to 8, or to the interstitial,
    // clears it.
    if (index != active) RetryCount = 0;
    PreviousScene = active;
    TargetScene = index;
    StartCoroutine(LoadRoutine(delay, viaLoadingScene, wait));
}

engine::Coroutine SceneLoader::LoadRoutine(float delay, bool viaLoadingScene, float wait) {
    WaitingRoutine waiting(this);
    // Lets go of an earlier held load, so pause and reset requests no longer reach it.
    pendingLoad_.reset();
    co_await engine::WaitForSeconds(delay);
    if (!viaLoadingScene) {
        waiting.Done();
        StartTargetLoad(); // a direct load is not kept, so a pause cannot hold it
        co_return;
    }
    engine::SceneManager::LoadScene(LoadingSceneName);
    co_await engine::WaitForSeconds(wait);
    waiting.Done();
    // The target is read only now: a request made meanwhile redirects this routine too.
    pendingLoad_ = StartTargetLoad();
}

// If 3 is requested and then 5 while both routines wait, both read 5 here: the first starts the
// load and the second gets null.
std::shared_ptr<engine::AsyncOperation> SceneLoader::StartTargetLoad() {
    if (inFlight_ != nullptr && !inFlight_->isDone() && inFlightIndex_ == TargetScene) return nullptr;
    inFlight_ = engine::SceneManager::LoadSceneAsync(TargetScene);
    inFlightIndex_ = TargetScene;
    return inFlight_;
}

void SceneLoader::ReloadScene(bool viaLoadingScene, bool resetRetries) {
    // LoadScene clears the count only on a change of scene, so a reload that should start afresh
    // has to do it here.
    if (resetRetries) RetryCount = 0;
    engine::Debug::Log("SceneLoader: reloading the scene");
    // The touch controls go off for the reload, the saved layout left as it is.
    if (ITouchControls* controls = PersistentService<ITouchControls>())
        StartCoroutine(controls->SetTouchControlsEnabled(false, false));
    LoadScene(SceneIndex::Current(), viaLoadingScene, false, 0.0f, 0.1f);
}

void SceneLoader::LoadNext() {
    if (SceneIndex::IsInterstitial()) {
        // Past the last level the story ends in the scene after it; with no level to continue to,
        // the interstitial leads to the menus.
        int index = PendingLevel;
        // 21 is a marker here, not an index to load: with 27 scenes, index 21 is an extra gameplay
        // scene and the scene after the last one is 23.
        if (index > SceneIndex::LevelCount)
            index = SceneIndex::AfterLastLevelIndex();
        else if (index <= 0)
            index = SceneIndex::EndingIndex();
        LoadScene(index, true, false, 0.0f, 0.1f);
    } else {
        // Allows the detour, which the branch above must refuse, or story mode would lead from the
        // interstitial back to itself.
        LoadScene(SceneIndex::NextLevelIndex(), true, true, 0.0f, 0.1f);
    }
}

void SceneLoader::SetRetryCount(int count) {
    RetryCount = count;
    // Tests for equality, so going on from 5 to 6 does not report again.
    if (count == RetryAchievementCount) ReportRetryAchievement();
}

// Ask after the requested scene has arrived: until then the active scene is still the one recorded
// as previous, and the answer is true for any target.
bool SceneLoader::IsReload() const {
    return PreviousScene >= 0 && PreviousScene == SceneIndex::Current();
}

void SceneLoader::AllowActivation() {
    if (pendingLoad_) pendingLoad_->SetAllowSceneActivation(true);
}

// Has no effect during the wait in the loading scene, when pendingLoad_ is still null.
void SceneLoader::HoldActivation() {
    if (pendingLoad_) pendingLoad_->SetAllowSceneActivation(false);
}

void SceneLoader::ReportRetryAchievement() {
    // The platform services report it; a persistent object without them (tests, tools) reports nothing.
    if (IAchievementReporter* reporter = PersistentService<IAchievementReporter>())
        reporter->ReportAchievement(RetryAchievementId, 1.0f);
}

} // namespace gloamwick
