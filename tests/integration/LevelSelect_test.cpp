// The level select of the real menu scene with scripted controller input: the story page opens on
// the level the player left, confirm picks it in story mode and the level loads through the
// interstitial; the modes page of a level refuses what the level does not offer and fills its lines
// from the leaderboard's answer; the looks page stores the chosen look, which the player wears in
// level 1 after a restart; the extra page takes an unlocked extra and refuses the locked ones; and the
// whole loop from the menu through level 1 back to the menu, where level 2 is open and chosen.
// Pictures of the pages in English and German are kept as artefacts.
#include "tests/integration/GameBoot.h"
#include "tests/support/ScriptedInput.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/content/Resources.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/sdl/Screenshots.h"
#include "engine/social/LocalSocialPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/NoiseInfo.h"
#include "game/core/ProgressRecord.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneLoader.h"
#include "game/core/Settings.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/platform/LeaderboardId.h"
#include "game/platform/PlatformProgress.h"
#include "game/platform/PlatformServices.h"
#include "game/presentation/BlinkingCanvasGroup.h"
#include "game/presentation/EntryMenuPage.h"
#include "game/presentation/LevelEndPanel.h"
#include "game/presentation/ResultsScreen.h"
#include "game/presentation/StoryLevelPage.h"
#include "game/presentation/TintedMenuPage.h"
#include "kits/skeleton/SkeletonAnimation.h"

#include <filesystem>
#include <vector>

namespace gloamwick::testing {
namespace {

constexpr int kMenuScene = 33;
constexpr int kInterstitial = 32;

struct Heard {
    std::vector<float> noises;
    std::vector<bool> resets;
    static Heard& Get() {
        static Heard heard;
        return heard;
    }
    static void Noise(engine::Object*, NoiseInfo info) { Get().noises.push_back(info.Radius); }
    static void Reset(bool restart) { Get().resets.push_back(restart); }
};

class LevelSelectTest : public GameBoot {
  protected:
    LevelSelectTest() {
        Heard::Get() = {};
        GameEvents::add_NoiseMade({&Heard::Noise});
        GameEvents::add_ResetRequested({&Heard::Reset});
    }
    ~LevelSelectTest() override {
        GameEvents::remove_NoiseMade({&Heard::Noise});
        GameEvents::remove_ResetRequested({&Heard::Reset});
    }

    void Press(engine::GamepadButton button) {
        input.Hold(button);
        Step(2);
        input.Release(button);
        Step(2);
    }
    void Key(engine::KeyCode key) {
        input.HoldKey(key);
        Step(2);
        input.ReleaseKey(key);
        Step(2);
    }
    void Tap(engine::GameObject* control) {
        ASSERT_NE(control, nullptr);
        const engine::Vector2 at = control->GetComponent<engine::RectTransform>()->screenRect().center();
        input.Touch(0, at.x, at.y);
        Step(2);
        input.Lift(0);
        Step(2);
    }
    void Push(float x) {
        input.Stick(x, 0.0f);
        Step(2);
        input.Stick(0.0f, 0.0f);
        Step(40);
    }
    // The title, then the menu; with `previous` the menu is entered again as if coming back from
    // that scene, with the progress as the test set it.
    void Boot() {
        engine::SceneManager::LoadSceneImmediate(0);
        ASSERT_TRUE(StepUntilScene(kMenuScene));
        Step(5);
    }
    void ReenterMenuFrom(int previous) {
        GameManager::SceneLoader()->PreviousScene = previous;
        engine::SceneManager::LoadSceneImmediate(kMenuScene);
        Step(5);
    }
    static ProgressRecord& Progress() { return *GameManager::LevelManager()->Progress; }
    static void UnlockUpTo(int level) {
        for (int n = 1; n <= level; ++n)
            Progress().UnlockLevel(n);
    }
    static StoryLevelPage& Story() { return dynamic_cast<StoryLevelPage&>(*MenuPages::Instance()->Page3); }
    static ResultsScreen& Results() {
        return dynamic_cast<ResultsScreen&>(*MenuPages::Instance()->ResultsPage);
    }
    static VariantSelectPage& Looks() {
        return dynamic_cast<VariantSelectPage&>(*MenuPages::Instance()->Page5);
    }
    static ExtraLevelPage& Extras() { return dynamic_cast<ExtraLevelPage&>(*MenuPages::Instance()->Page4); }
    static MenuPage* Current() { return MenuPages::Instance()->Current.get(); }

    void Picture(const std::string& name) {
        std::filesystem::create_directories("screenshots");
        for (const auto& [language, code] : {std::pair{1, "en"}, std::pair{0, "de"}}) {
            GameManager::Settings()->Current.Language = language;
            GameManager::Settings()->SetLanguage(language);
            Step();
            EXPECT_TRUE(engine::Screenshots::Capture("screenshots/" + name + "-" + code + ".png"));
        }
        GameManager::Settings()->Current.Language = 1;
        GameManager::Settings()->SetLanguage(1);
        Step();
    }

    ScriptedInput input;
};

TEST_F(LevelSelectTest, TheStoryPageOpensOnTheLevelLeftAndItsConfirmLoadsThroughTheInterstitial) {
    Boot();
    UnlockUpTo(5);
    ReenterMenuFrom(8); // level 7 was left; only levels 0 to 5 are open
    StoryLevelPage& story = Story();
    EXPECT_FLOAT_EQ(story.PageSlider->maxValue(), 5.0f);
    EXPECT_FLOAT_EQ(story.CurrentPage, 5.0f);
    Push(1.0f); // a closed page leaves the stick and Escape to the main menu
    input.HoldKey(engine::KeyCode::Escape);
    Step(2);
    input.ReleaseKey(engine::KeyCode::Escape);
    Step(2);
    EXPECT_FLOAT_EQ(story.CurrentPage, 5.0f);
    EXPECT_EQ(Current(), nullptr);

    Press(engine::GamepadButton::A); // the play entry opens the story page
    EXPECT_EQ(Current(), &story);
    Press(engine::GamepadButton::A); // within 0.3 s of opening: not taken
    EXPECT_TRUE(Heard::Get().noises.empty());
    Step(20);
    Picture("story");

    Push(1.0f); // the stick right lowers the page, left raises it again
    EXPECT_FLOAT_EQ(story.CurrentPage, 4.0f);
    EXPECT_FLOAT_EQ(story.MovingDirection, 0.0f);
    Push(-1.0f);
    EXPECT_FLOAT_EQ(story.CurrentPage, 5.0f);
    EXPECT_NEAR(story.LockedOverlay->alpha(), 0.0f, 1e-3f);

    GameManager::Instance()->SetMode(3);
    Press(engine::GamepadButton::A);
    EXPECT_EQ(GameManager::Instance()->Mode, 0);
    ASSERT_EQ(Heard::Get().noises.size(), 1u);
    EXPECT_FLOAT_EQ(Heard::Get().noises[0], 20.0f);
    Press(engine::GamepadButton::A); // chosen already: once only
    EXPECT_EQ(Heard::Get().noises.size(), 1u);
    Heard::Get().resets.clear(); // (the menu's presses ask for their own resets)
    Step(12);
    EXPECT_TRUE(Heard::Get().resets.empty()); // 0.4 s after the choice
    Step(12);
    EXPECT_EQ(Heard::Get().resets, std::vector<bool>{false});

    ASSERT_TRUE(StepUntilScene(kInterstitial, 300));
    EXPECT_EQ(GameManager::SceneLoader()->PendingLevel, 6);
    Step(20);
    Picture("interstitial");
    Press(engine::GamepadButton::A); // go on
    ASSERT_TRUE(StepUntilScene(6, 300));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

TEST_F(LevelSelectTest, TheModesPageRefusesWhatTheLevelLacksAndFillsItsLinesFromTheLeaderboard) {
    Boot();
    UnlockUpTo(19);
    ReenterMenuFrom(20); // back from the last story level: its page
    EXPECT_FLOAT_EQ(Story().CurrentPage, 19.0f);
    GameManager::SceneLoader()->PendingLevel = 12; // through the interstitial towards level 12
    ReenterMenuFrom(kInterstitial);
    EXPECT_FLOAT_EQ(Story().CurrentPage, 11.0f);
    ReenterMenuFrom(19);
    Press(engine::GamepadButton::A);
    Step(20);
    StoryLevelPage& story = Story();
    ASSERT_FLOAT_EQ(story.CurrentPage, 18.0f);
    input.Trigger(engine::GamepadAxis::RightTrigger, 1.0f); // the level's modes
    Step(2);
    input.Trigger(engine::GamepadAxis::RightTrigger, 0.0f);
    Step(2);
    ResultsScreen& results = Results();
    ASSERT_EQ(Current(), &results);
    EXPECT_EQ(results.Level, 19);
    for (int mode = 1; mode <= 20; ++mode) {
        const bool blocked = mode == 5 || mode == 6 || mode == 11 || mode == 12 || mode == 13 || mode == 14 ||
                             mode == 16 || mode == 17;
        EXPECT_EQ(results.Entries[mode - 1]->IsInteractable(), !blocked) << "mode " << mode;
    }

    // A time of the player's on mode 3's board of the desktop's local platform.
    ASSERT_TRUE(GameManager::PlatformServices()->ReportIfSignedIn(LeaderboardId::Mode03, 61250));
    Step(2);
    engine::EventSystem& system = *engine::EventSystem::current();
    system.SetSelectedGameObject(results.Entries[2]->gameObject()); // mode 3
    Step();
    EXPECT_EQ(GameManager::Instance()->Mode, 3);
    Step(55);
    EXPECT_FALSE(results.Requested); // asked only a second after the highlight
    Step(6);
    ASSERT_TRUE(results.Requested);
    engine::GameObject* title = results.Record->Title->gameObject();
    // The platform answers a frame later with the player's best, and the loading title stops.
    Step(3);
    EXPECT_EQ(results.Lines[1]->text(), "61250 ms");
    EXPECT_EQ(title->GetComponent<BlinkingCanvasGroup>(), nullptr);
    // A platform with other players' lines fills them all.
    GameEvents::RaiseMessageRequested({"1. Wren   1:02", "2. Ash   1:10", "3. Moss   1:31"});
    Step();
    EXPECT_EQ(results.Lines[0]->text(), "1. Wren   1:02");
    EXPECT_EQ(results.Lines[2]->text(), "3. Moss   1:31");
    EXPECT_EQ(results.Lines[3]->text(), "");
    EXPECT_EQ(title->GetComponent<BlinkingCanvasGroup>(), nullptr);
    Picture("modes");

    // Chosen, then back within half a second: no load, and the screen still starts the mode.
    Press(engine::GamepadButton::A);
    EXPECT_TRUE(results.Starting);
    Press(engine::GamepadButton::B);
    EXPECT_EQ(Current(), &story);
    EXPECT_FALSE(results.Starting);
    Step(60);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kMenuScene);
    EXPECT_FALSE(Progress().ModeFinished[2]); // the cancelled start counted no first play
    Step(20);
    input.Trigger(engine::GamepadAxis::RightTrigger, 1.0f);
    Step(2);
    input.Trigger(engine::GamepadAxis::RightTrigger, 0.0f);
    Step(2);
    ASSERT_EQ(Current(), &results);
    system.SetSelectedGameObject(results.Entries[2]->gameObject());
    Step();
    Press(engine::GamepadButton::A);
    ASSERT_TRUE(StepUntilScene(19, 300));
    EXPECT_TRUE(Progress().ModeFinished[2]);
    EXPECT_EQ(GameManager::Instance()->Mode, 3);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

TEST_F(LevelSelectTest, AChosenLookIsStoredAndStillWornAfterARestart) {
    Boot();
    Progress().ItemUnlocked[4] = true;
    ReenterMenuFrom(0);
    Press(engine::GamepadButton::A);
    Step(20);
    input.Trigger(engine::GamepadAxis::LeftTrigger, 1.0f); // the looks
    Step(2);
    input.Trigger(engine::GamepadAxis::LeftTrigger, 0.0f);
    Step(25);
    VariantSelectPage& looks = Looks();
    ASSERT_EQ(Current(), &looks);
    looks.PageSlider->SetValue(3); // locked: not worn
    Step(60);
    EXPECT_NEAR(looks.LockedOverlay->alpha(), 1.0f, 1e-3f);
    Press(engine::GamepadButton::A);
    Step(10);
    EXPECT_EQ(GameManager::Settings()->Current.SelectedItem, 0);
    looks.PageSlider->SetValue(4);
    Step(60);
    Picture("looks");
    Press(engine::GamepadButton::A);
    EXPECT_EQ(GameManager::Settings()->Current.SelectedItem, 4);
    Step(20);
    EXPECT_EQ(Current(), MenuPages::Instance()->Page3.get()); // back where the looks were opened

    engine::Engine::Reset(); // a new start of the game on the same save
    engine::Social::SetActive(std::make_unique<engine::LocalSocialPlatform>());
    engine::ContentFolder::LoadProject();
    Boot();
    EXPECT_EQ(GameManager::Settings()->Current.SelectedItem, 4);
    EXPECT_EQ(PlatformProgress::CurrentLookIndex(), 4);

    // Level 1 draws him in it: whichever way he faces, the skeleton shown has the look's page in
    // place of its own.
    engine::SceneManager::LoadSceneImmediate(1);
    Step(10);
    const auto look = engine::Resources::Load<engine::Material>("art/player/player_look04.mat");
    ASSERT_NE(look, nullptr);
    auto* player = engine::Object::FindObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    auto& animator = *player->GetComponent<DirectionalSpineAnimator>();
    for (const engine::Vector2 facing : {engine::Vector2(1, 0), engine::Vector2(0, 1), engine::Vector2(1, 1),
                                         engine::Vector2(1, -1), engine::Vector2(0, -1)}) {
        animator.SetDirection(facing);
        Step();
        ASSERT_NE(animator.Current.get(), nullptr);
        EXPECT_EQ(animator.Current->PageMaterial("player"), look) << animator.Current->gameObject()->name();
    }
    EXPECT_EQ(look->mainTexture()->filterMode(), engine::FilterMode::Point) << "as crisp as his own page";
    std::filesystem::create_directories("screenshots");
    EXPECT_TRUE(engine::Screenshots::Capture("screenshots/level1-look4.png"));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

TEST_F(LevelSelectTest, AnUnlockedExtraIsChosenOnTheExtraPageAndLoadsWhileLockedOnesAreRefused) {
    Boot();
    constexpr int k = 3; // extra 3: level 22, build index 23
    Progress().UnlockLevel(SceneIndex::LevelCount + k - 1);
    ReenterMenuFrom(SceneIndex::LevelCount + k); // back from extra 3: its page
    ExtraLevelPage& extras = Extras();
    EXPECT_FLOAT_EQ(extras.PageSlider->maxValue(), 9.0f);
    EXPECT_FLOAT_EQ(extras.CurrentPage, k - 1.0f);

    Step(20);
    Tap(MainMenu::Instance()->Entries[3]->gameObject()); // the main menu's extras entry
    Step(10);
    ASSERT_EQ(Current(), &extras);
    Step(10);
    EXPECT_NEAR(extras.LockedOverlay->alpha(), 0.0f, 1e-3f);
    Picture("extras");

    Push(1.0f); // extra 2 is locked: its overlay shows and confirm is refused
    ASSERT_FLOAT_EQ(extras.CurrentPage, k - 2.0f);
    EXPECT_NEAR(extras.LockedOverlay->alpha(), 1.0f, 1e-3f);
    GameManager::Instance()->SetMode(3);
    for (int i = 0; i < 2; ++i)
        Press(engine::GamepadButton::A);
    Step(40);
    EXPECT_TRUE(Heard::Get().noises.empty());
    EXPECT_FLOAT_EQ(extras.CurrentPage, k - 2.0f);
    EXPECT_EQ(GameManager::Instance()->Mode, 3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kMenuScene);

    Push(-1.0f);
    ASSERT_FLOAT_EQ(extras.CurrentPage, k - 1.0f);
    Press(engine::GamepadButton::A);
    EXPECT_EQ(GameManager::Instance()->Mode, 0);
    ASSERT_EQ(Heard::Get().noises.size(), 1u);
    EXPECT_FLOAT_EQ(Heard::Get().noises[0], 20.0f);
    ASSERT_TRUE(StepUntilScene(SceneIndex::LevelCount + k, 300));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

TEST_F(LevelSelectTest, FinishingLevelOneOpensLevelTwoOnTheStoryPage) {
    Boot();
    Press(engine::GamepadButton::A);
    Step(20);
    Press(engine::GamepadButton::B); // back: the play entry has the selection again
    Step(5);
    EXPECT_EQ(Current(), MenuPages::Instance()->MainMenuPage.get());
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject()->name(), "Play");
    Press(engine::GamepadButton::A);
    Step(20);
    EXPECT_FLOAT_EQ(Story().PageSlider->maxValue(), 0.0f); // a new player: level 1 only
    Press(engine::GamepadButton::A);
    ASSERT_TRUE(StepUntilScene(1, 600));
    Step(10);
    // The level finished as its exit finishes it.
    GameManager::LevelManager()->CompleteLevel();
    GameEvents::RaiseLevelCompleted();
    Step(10);
    LevelEndPanel::Leave();
    ASSERT_TRUE(StepUntilScene(kMenuScene, 600));
    Step(5);
    EXPECT_TRUE(Progress().IsLevelUnlocked(1));

    Press(engine::GamepadButton::A);
    Step(20);
    StoryLevelPage& story = Story();
    EXPECT_FLOAT_EQ(story.PageSlider->maxValue(), 1.0f);
    EXPECT_FLOAT_EQ(story.CurrentPage, 0.0f); // on the level just left
    // The mouse and the keyboard page too: a click on the arrow, the arrow keys; Return plays.
    Tap(engine::GameObject::Find("Level Select Canvas/Story Levels/Content/Next"));
    Step(30);
    EXPECT_FLOAT_EQ(story.CurrentPage, 1.0f);
    Key(engine::KeyCode::RightArrow);
    Step(30);
    EXPECT_FLOAT_EQ(story.CurrentPage, 0.0f);
    Key(engine::KeyCode::LeftArrow);
    Step(30);
    EXPECT_FLOAT_EQ(story.CurrentPage, 1.0f);
    EXPECT_NEAR(story.LockedOverlay->alpha(), 0.0f, 1e-3f);
    Key(engine::KeyCode::Return);
    ASSERT_TRUE(StepUntilScene(kInterstitial, 300));
    EXPECT_EQ(GameManager::SceneLoader()->PendingLevel, 2);
    Step(20);
    Press(engine::GamepadButton::A);
    ASSERT_TRUE(StepUntilScene(2, 300));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

} // namespace
} // namespace gloamwick::testing
