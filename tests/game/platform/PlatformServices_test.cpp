// PlatformServices on a persistent object in a build list of 25 code-built scenes (0 the first scene,
// 1 to 20 the levels, 21 the scene after the last level, 22 the interstitial, 23 the return scene).
#include "engine/ProjectSettings.h"
#include "engine/content/SceneManager.h"
#include "engine/social/FakeSocialPlatform.h"
#include "engine/social/Social.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/platform/GameCenterService.h"
#include "game/platform/INoticePresenter.h"
#include "game/platform/PlatformBackend4.h"
#include "game/platform/PlatformBackend6.h"
#include "game/platform/PlatformBackend7.h"
#include "game/platform/PlatformProgress.h"
#include "game/platform/PlatformServices.h"
#include "game/platform/SocialService.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

namespace gloamwick {
namespace {

using engine::SceneManager;
using Progress = engine::FakeSocialPlatform::ProgressReport;
using Score = engine::FakeSocialPlatform::ScoreReport;

// One test enters kLevel + 1 as well, so both must stay within the levels 1 to 20.
constexpr int kLevel = 3;
constexpr int kAfterLastLevel = 21;
constexpr int kReturnScene = 23;

// The pending notices as the platform services see them: it keeps what it was asked to show.
class NoticeRecorder : public engine::MonoBehaviour, public INoticePresenter {
  public:
    // The callback is kept, not run, so a test can look at the game while the notice is open and
    // then close it by calling confirm(). A second notice replaces the callback of the first,
    // while shown goes on growing.
    void ShowNotice(UiTextKey text, std::function<void()> onConfirmed) override {
        shown.push_back(text);
        confirm = std::move(onConfirmed);
    }
    std::vector<UiTextKey> shown;
    std::function<void()> confirm;
};

// A back-end that only writes down the leaderboard requests.
class LeaderboardRecorder final : public IPlatformBackend {
  public:
    // Plain numbers with a defaulted comparison, so a whole vector of requests can be checked
    // against rows such as {13, 4, 2, 1}.
    struct Request {
        int mode, level, sortOrder, displayKind;
        bool operator==(const Request&) const = default;
    };
    void ShowLeaderboard(LeaderboardId mode, int level, int sortOrder, int displayKind) override {
        requests.push_back({static_cast<int>(mode), level, sortOrder, displayKind});
    }
    std::vector<Request> requests;

    void Init() override {}
    // The three state queries have fixed answers, whatever SetInitialized is given.
    bool IsAuthenticated() override { return true; }
    void ShowAchievements() override {}
    void ReportAchievement(const std::string&, AchievementId, float) override {}
    bool IsAchievementDone(AchievementId) override { return false; }
    void ReportSteps(int, int, int, AchievementId) override {}
    void ReportScore(const std::string&, int, LeaderboardId) override {}
    void RequestLeaderboardText(LeaderboardId, int) override {}
    void ShowLeaderboards() override {}
    bool Initialized() override { return true; }
    void SetInitialized(bool) override {}
    bool IsReady() override { return true; }
};

// Stands outside the fixture because NoteReset is a free function without access to it. The
// fixture's constructor empties it before each test.
std::vector<bool> resets;
// A named function rather than a lambda, so that the same address can be handed to
// add_ResetRequested and later to remove_ResetRequested.
void NoteReset(bool restart) {
    resets.push_back(restart);
}

class PlatformServicesTest : public testing::TestWorld {
  protected:
    // Sets up the static state the tests share: the build list, the active social platform, the
    // look hook and the reset handler. No scene is loaded here; a test does that through Boot once
    // it has chosen a platform type.
    PlatformServicesTest() {
        // The list is static and a scene's index is its place in it, so it has to be empty before
        // "First" is added as scene 0.
        engine::ProjectSettings::SetBuildScenes({});
        // The content is built when scene 0 is loaded, not here, so platformType is read at that
        // moment. The lambda holds this fixture, and the list must therefore not outlive it.
        SceneManager::AddSceneToBuild("First", [this] {
            engine::GameObject* persistent = engine::GameObject::Create("Persistent");
            persistent->AddComponent<GameManager>();
            persistent->AddComponent<PlatformServices>()->PlatformType = platformType;
            persistent->AddComponent<NoticeRecorder>();
        });
        // Adds scenes 1 to 24 without content, which brings the list to 25, so that 21 and 23 can
        // be loaded like the levels.
        for (int i = 1; i < 25; ++i)
            SceneManager::AddSceneToBuild("Scene" + std::to_string(i), [] {});
        InstallFake();
        PlatformProgress::LookIndex = [this] { return lookIndex; };
        resets.clear();
        GameEvents::add_ResetRequested(&NoteReset);
    }
    // Undoes the static changes. The look hook and the content of scene 0 both capture this
    // fixture, so leaving either in place would give later code a dangling pointer.
    ~PlatformServicesTest() override {
        GameEvents::remove_ResetRequested(&NoteReset);
        PlatformProgress::LookIndex = previousLookIndex;
        engine::ProjectSettings::SetBuildScenes({});
    }

    // The plain pointer is taken before the move, because Social owns the platform afterwards.
    // Tests that reset the engine call this again, so that fake points at the platform then in
    // use, with its records still empty.
    void InstallFake() {
        auto platform = std::make_unique<engine::FakeSocialPlatform>();
        fake = platform.get();
        engine::Social::SetActive(std::move(platform));
    }

    // A new run of the game with the platform type in the first scene's content, one frame after the
    // start: the player is signed in unless the test holds the sign-in.
    PlatformServices& Boot(int type) {
        // Must come before the load, since the content of scene 0 copies the value into the new
        // component.
        platformType = type;
        SceneManager::LoadSceneImmediate(0);
        Step(2);
        return Services();
    }
    // Looks the component up at each call instead of keeping it, because every Boot builds a new
    // persistent object. The result is dereferenced unchecked, so Boot has to come first.
    static PlatformServices& Services() { return *engine::Object::FindObjectOfType<PlatformServices>(); }
    static NoticeRecorder& Notices() { return *engine::Object::FindObjectOfType<NoticeRecorder>(); }

    // The scene loader's part: the scene is loaded and the hub told.
    void Enter(int index) {
        // The load comes first so that those listening to the event find the new scene already in
        // place.
        SceneManager::LoadSceneImmediate(index);
        GameEvents::RaiseSceneLoaded();
    }

    int platformType = 0;
    int lookIndex = 0;
    // Default member initialisers run before the constructor's body, so this holds the hook as it
    // was before the body replaced it.
    std::function<int()> previousLookIndex = PlatformProgress::LookIndex;
    engine::FakeSocialPlatform* fake = nullptr;
};

// Types 2, 4, 6 and 7 have a back-end of their own; the other numbers tried, among them -1 and 8
// beyond either end, fall back to SocialService.
TEST_F(PlatformServicesTest, ThePlatformTypeChoosesTheBackEndWhichIsInitialisedOnce) {
    const std::vector<std::pair<int, const std::type_info*>> cases = {
        {2, &typeid(GameCenterService)}, {4, &typeid(PlatformBackend4)}, {6, &typeid(PlatformBackend6)},
        {7, &typeid(PlatformBackend7)},  {0, &typeid(SocialService)},    {1, &typeid(SocialService)},
        {3, &typeid(SocialService)},     {5, &typeid(SocialService)},    {8, &typeid(SocialService)},
        {-1, &typeid(SocialService)},
    };
    for (const auto& [type, backend] : cases) {
        SCOPED_TRACE(type);
        // Each case starts from a reset engine and a new fake, so authenticateCalls counts the
        // sign-ins of this type alone.
        engine::Engine::Reset();
        InstallFake();
        PlatformServices& services = Boot(type);
        ASSERT_NE(services.Backend, nullptr);
        EXPECT_EQ(typeid(*services.Backend), *backend);
        // Only these two back-ends are expected to sign in through the engine's social platform;
        // the others must leave the fake untouched.
        const bool social = *backend == typeid(GameCenterService) || *backend == typeid(SocialService);
        EXPECT_EQ(fake->authenticateCalls(), social ? 1 : 0);
        // Three more frames must not bring a second sign-in.
        Step(3);
        EXPECT_EQ(fake->authenticateCalls(), social ? 1 : 0);
    }
}

TEST_F(PlatformServicesTest, AchievementIdsGoOutAsPrefixedOrBareNames) {
    // id -> the name sent by the default back-end; the Game Center back-end sends "gloamwick." + name.
    const std::vector<std::pair<int, std::string>> table = {
        {0, "FinalModeExit"},
        {1, "Unused"},
        {2, "NewLook"},
        {3, "AllItemsFound"},
        {4, "Spotless"},
        {5, "EveryLevelVisited"},
        {6, "SomethingUnlocked"},
        {7, "EverythingUnlocked"},
        {8, "GuardsShaken"},
        {9, "HiddenInSight"},
        {10, "FirstTime"},
        {11, "EveryFirstTime"},
        {12, "FaceToFace"},
        {13, "Crowd"},
        {14, "LongChase"},
        {15, "NightShifts"},
        {16, "DayShifts"},
        {17, "FifthTry"},
        {18, "Overview"},
        {19, "NamedGuards"},
        {20, "StainTimeout"},
        {21, "Seen"},
        {22, "Pack"},
        {23, "TalkedToActor1"},
        {24, "TalkedToActor2"},
        {25, "TalkedToActor3"},
        {26, "TalkedToActor4"},
        {27, "Deliveries"},
        {99, "99"}, // a value without a name
    };
    for (const int type : {2, 0}) {
        engine::Engine::Reset();
        InstallFake();
        PlatformServices& services = Boot(type);
        for (const auto& [id, name] : table)
            services.ReportAchievement(id, 1.0f);
        const std::string prefix = type == 2 ? "gloamwick." : "";
        // An assertion that stops the test, because the loop below indexes the reports by the
        // table's rows.
        ASSERT_EQ(fake->progressReports().size(), table.size());
        // The share 1.0 handed in arrives as 100.0, so progress is turned into a percentage on the
        // way. The reports keep the order of the calls.
        for (std::size_t i = 0; i < table.size(); ++i)
            EXPECT_EQ(fake->progressReports()[i], (Progress{prefix + table[i].second, 100.0, true}));
    }
}

TEST_F(PlatformServicesTest, ScoresOfEachGameModeAreReportedOnlyWhenSignedIn) {
    // Has to be held before Boot, whose frames would otherwise complete the sign-in.
    fake->HoldSignIn();
    PlatformServices& services = Boot(2);
    EXPECT_FALSE(services.ReportIfSignedIn(GameManager::Instance()->Mode, 61250));
    fake->FinishSignIn(true);
    EXPECT_TRUE(fake->scoreReports().empty()) << "a score refused is not kept";

    const std::vector<std::pair<int, std::string>> modes = {
        {0, "gloamwick.Story"}, {3, "gloamwick.Mode03"}, {13, "gloamwick.Mode13"}, {20, "gloamwick.Mode20"}};
    // Each score is derived from its mode, so a mix-up would show: mode 13 must send 1013 to
    // "gloamwick.Mode13".
    for (const auto& [mode, board] : modes)
        EXPECT_TRUE(services.ReportIfSignedIn(mode, 1000 + mode));
    ASSERT_EQ(fake->scoreReports().size(), modes.size());
    for (std::size_t i = 0; i < modes.size(); ++i)
        EXPECT_EQ(fake->scoreReports()[i], (Score{1000 + modes[i].first, modes[i].second, true}));
}

// The caller gives only mode and level; sort order and display kind are filled in from the mode's
// row. Mode13 gets 2 and 1, Mode03 gets 1 and 3.
TEST_F(PlatformServicesTest, LeaderboardRequestsCarryTheModesRowOfTheTable) {
    PlatformServices& services = Boot(0);
    auto recorder = std::make_unique<LeaderboardRecorder>();
    // The reference stays good after the move below, since only ownership changes hands and the
    // recorder stays where it is on the heap.
    auto& requests = recorder->requests;
    services.Backend = std::move(recorder);

    services.ShowLeaderboard(LeaderboardId::Mode13, 4);
    services.ShowLeaderboard(LeaderboardId::Mode03, 4);
    // The level is passed on as it is, even -1.
    services.ShowLeaderboard(LeaderboardId::Story, -1);
    // Takes the mode as a bare number and, despite its name, reaches the back-end as a
    // ShowLeaderboard request.
    services.ReportByTable(16, 9);
    // Modes outside the table throw before the back-end is asked, so the list below holds just the
    // four earlier requests.
    EXPECT_THROW(services.ShowLeaderboard(static_cast<LeaderboardId>(21), 1), std::out_of_range);
    EXPECT_THROW(services.ReportByTable(-1, 1), std::out_of_range);
    using Request = LeaderboardRecorder::Request;
    EXPECT_EQ(requests, (std::vector<Request>{{13, 4, 2, 1}, {3, 4, 1, 3}, {0, -1, 1, 3}, {16, 9, 2, 1}}));
}

// Look 2 is reported for both entries of the same level, so repeats are not filtered out. The
// return scene reports nothing, and neither does a level entered with look 0.
TEST_F(PlatformServicesTest, TheNewLookIsReportedOnEveryGameplaySceneWithALookOtherThanTheDefault) {
    Boot(0);
    lookIndex = 2;
    Enter(kLevel);
    Enter(kLevel);
    Enter(kReturnScene);
    lookIndex = 0;
    Enter(kLevel + 1);
    EXPECT_EQ(fake->progressReports(),
              (std::vector<Progress>{{"NewLook", 100.0, true}, {"NewLook", 100.0, true}}));
}

TEST_F(PlatformServicesTest, EveryRequestBeforeStartFailsAndSendsNothing) {
    // No frame is stepped after the component is added, so its start has not run and it has no
    // back-end yet.
    engine::GameObject* object = Make("Early");
    auto* services = object->AddComponent<PlatformServices>();
    const std::vector<std::function<void()>> calls = {
        [&] { services->ReportAchievement(AchievementId::Spotless, 1.0f); },
        [&] { services->ReportSteps(0, 1, 20, AchievementId::NightShifts); },
        [&] { services->IsAchievementDone(AchievementId::Spotless); },
        [&] { services->IsSignedIn(); },
        [&] { services->ReportIfSignedIn(LeaderboardId::Story, 1); },
        [&] { services->ShowLeaderboard(LeaderboardId::Story, 1); },
        [&] { services->RequestLeaderboardText(LeaderboardId::Mode01, 1); },
        [&] { services->ShowLeaderboards(); },
        [&] { services->IsReady(); },
    };
    for (const auto& call : calls)
        EXPECT_THROW(call(), engine::NullReferenceException);
    EXPECT_TRUE(fake->progressReports().empty());
}

TEST_F(PlatformServicesTest, ClosingTheNotAvailableNoticeInALevelResumesTheGame) {
    PlatformServices& services = Boot(0);
    Enter(kLevel);
    services.ShowNotAvailableNotice();
    EXPECT_TRUE(GameManager::IsPaused);
    ASSERT_EQ(Notices().shown, std::vector<UiTextKey>{UiTextKey::ServiceUnavailable});
    // Stands for the player closing the notice. The pause came from the notice itself, so closing
    // it lifts the pause, and no reset is requested.
    Notices().confirm();
    EXPECT_FALSE(GameManager::IsPaused);
    EXPECT_TRUE(resets.empty());

    // Opened from a pause the player made, it leaves the game paused.
    GameEvents::RaisePauseRequested();
    // The game is already paused here, so the notice must not take that pause for its own and lift
    // it on closing.
    services.ShowNotAvailableNotice();
    Notices().confirm();
    EXPECT_TRUE(GameManager::IsPaused);
    EXPECT_TRUE(resets.empty());
}

// Neither scene is a level. There, closing the notice requests one reset, with restart false, and
// leaves the game unpaused.
TEST_F(PlatformServicesTest, ClosingTheNotAvailableNoticeInTheMenusDropsThePlayState) {
    for (const int scene : {kReturnScene, kAfterLastLevel}) {
        SCOPED_TRACE(scene);
        // The list outlives each pass, so without this the second scene would also see the reset
        // of the first.
        resets.clear();
        PlatformServices& services = Boot(0);
        Enter(scene);
        services.ShowNotAvailableNotice();
        Notices().confirm();
        EXPECT_EQ(resets, std::vector<bool>{false});
        EXPECT_FALSE(GameManager::IsPaused);
    }
}

} // namespace
} // namespace gloamwick
