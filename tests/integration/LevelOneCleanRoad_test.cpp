// Level 1 from the real content, end to end with scripted input: the player holds the clean trigger
// and sweeps the stains, the wiped pixels raise the clean share, the goal shows the exit, the exit
// shows its use prompt to a player who walks onto it, the use button completes the level once, and the
// saved progress read back after a restart has level 1 completed
// and level 2 open. The completed level stops the game's time and slides in the level-end panel, which
// reports the run's time to a signed-in player's board and tells a player who is not signed in so.
// Pictures of the level at the start, after cleaning and at its end are kept as artefacts.
// The camera button's overview frames the level's own camera bounds.
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Application.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneManager.h"
#include "engine/content/SystemLanguage.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/TextMesh.h"
#include "engine/rendering/sdl/Screenshots.h"
#include "engine/social/ISocialPlatform.h"
#include "engine/social/Social.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionSettings.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/RunLoop.h"
#include "game/core/ActionCode.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ProgressRecord.h"
#include "game/core/SceneLoader.h"
#include "game/gameplay/camera/CameraKit.h"
#include "game/gameplay/cleaning/CleaningTool.h"
#include "game/gameplay/cleaning/Stain.h"
#include "game/gameplay/interaction/CarryInteractable.h"
#include "game/gameplay/interaction/Interactable.h"
#include "game/gameplay/interaction/InteractionPrompt.h"
#include "game/gameplay/interaction/InteractionSensor.h"
#include "game/gameplay/level/LevelExit.h"
#include "game/gameplay/level/LevelProgressTracker.h"
#include "game/gameplay/player/CameraTransition.h"
#include "game/gameplay/player/CarriableObject.h"
#include "game/gameplay/player/CarriedObjectHolder.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/gameplay/player/PlayerMotor.h"
#include "game/gameplay/player/PlayerStates.h"
#include "game/input/ControlsManager.h"
#include "game/localisation/Localization.h"
#include "game/presentation/LevelEndPanel.h"
#include "game/presentation/PendingNotices.h"
#include "kits/input/TouchStickControl.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/StainSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gloamwick::testing {
namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kMenuScene = 33;
constexpr int kLevelOne = 1;

struct RoadLog {
    std::vector<ActionCode> pressed;
    std::vector<int> wiped;
    int goals = 0;
    int completed = 0;
    int progressCompleted = 0;
    int delivered = 0;
    int flightsIn = 0;
    int flightsOut = 0;
    static RoadLog& Get() {
        static RoadLog log;
        return log;
    }
    static void Pressed(ActionCode code) { Get().pressed.push_back(code); }
    static void Wiped(int count) { Get().wiped.push_back(count); }
    static void Goal() { ++Get().goals; }
    static void Completed() { ++Get().completed; }
    static void Spotless() { ++Get().progressCompleted; }
    static void Delivered(engine::GameObject*) { ++Get().delivered; }
    static void FlewIn() { ++Get().flightsIn; }
    static void FlewOut() { ++Get().flightsOut; }
};

// The player's platform account: signed in or not as the test says, and the scores it was sent.
struct SocialLog {
    bool signIn = true;
    std::vector<std::pair<std::int64_t, std::string>> scores;
    static SocialLog& Get() {
        static SocialLog log;
        return log;
    }
};

class FakeSocialPlatform final : public engine::ISocialPlatform {
  public:
    void Authenticate(std::function<void(bool)> callback) override {
        authenticated_ = SocialLog::Get().signIn;
        callback(authenticated_);
    }
    bool authenticated() const override { return authenticated_; }
    void ReportProgress(const std::string&, double, std::function<void(bool)> callback) override {
        callback(authenticated_);
    }
    void ReportScore(std::int64_t score, const std::string& board,
                     std::function<void(bool)> callback) override {
        if (authenticated_) SocialLog::Get().scores.emplace_back(score, board);
        callback(authenticated_);
    }
    void LoadAchievements(std::function<void(std::vector<engine::Achievement>)> callback) override {
        callback({});
    }
    void ShowAchievementsUI() override {}
    void ShowDefaultAchievementCompletionBanner(bool) override {}

  private:
    bool authenticated_ = false;
};

fs::path ArtefactDir() {
    const char* dir = std::getenv("GLOAMWICK_ARTEFACTS");
    const fs::path path = dir != nullptr ? fs::path(dir) : fs::temp_directory_path() / "gloamwick-artefacts";
    fs::create_directories(path);
    return path;
}

class LevelOne : public ::testing::Test {

  protected:
    LevelOne() {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        userDir_ = fs::temp_directory_path() / ("gloamwick-level1-" + std::to_string(stamp));
        engine::Debug::SetConsoleLevel(engine::LogType::Error);
        engine::Application::SetPersistentDataPath(userDir_.string());
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        engine::ContentFolder::SetRoot(fs::path(GLOAMWICK_SOURCE_DIR) / "content");
        farrowgate::PromotionSettings::Install(farrowgate::PromotionSettings{});
        Start();
    }
    ~LevelOne() override {
        input_.reset();
        engine::Engine::Reset();
        engine::Time::SetTimeScale(1.0f);
        SocialLog::Get() = {};
        engine::ContentFolder::SetRoot(previousContent_);
        engine::Application::SetSystemLanguage(std::nullopt);
        engine::Application::SetPersistentDataPath("");
        std::error_code ec;
        fs::remove_all(userDir_, ec);
    }

    // A fresh start of the game on the same user folder, up to the menus.
    void Start() {
        input_.reset();
        engine::Engine::Reset();
        engine::Time::SetTimeScale(1.0f);
        SocialLog::Get().scores.clear();
        engine::Social::SetActive(std::make_unique<FakeSocialPlatform>());
        engine::ContentFolder::LoadProject();
        input_ = std::make_unique<ScriptedInput>();
        RoadLog::Get() = {};
        GameEvents::add_ActionPressed(&RoadLog::Pressed);
        GameEvents::add_PixelsWiped(&RoadLog::Wiped);
        GameEvents::add_GoalReached(&RoadLog::Goal);
        GameEvents::add_LevelCompleted(&RoadLog::Completed);
        GameEvents::add_ProgressCompleted(&RoadLog::Spotless);
        GameEvents::add_ObjectDelivered(&RoadLog::Delivered);
        GameEvents::add_CameraTransitionIn(&RoadLog::FlewIn);
        GameEvents::add_CameraTransitionOut(&RoadLog::FlewOut);
        engine::SceneManager::LoadSceneImmediate(0);
        for (int i = 0; i < 300 && engine::SceneManager::GetActiveScene().buildIndex() != kMenuScene; ++i)
            Step();
        ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kMenuScene);
        // The pad is taken up in the menus, where it asks for no pause.
        input_->Attach(1);
        Step(3);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(kFrame);
            farrowgate::native::RunLoop::main().tick(kFrame);
            ASSERT_EQ(engine::SceneManager::lastLoadError(), "");
        }
    }

    PlayerController& Player() { return *engine::Object::FindObjectOfType<PlayerController>(); }
    engine::Rigidbody2D& Body() { return *Player().GetComponent<engine::Rigidbody2D>(); }
    LevelProgressTracker& Tracker() { return *engine::Object::FindObjectOfType<LevelProgressTracker>(); }
    // The exit is hidden at the start: it is looked for among the scene's roots, active or not.
    engine::GameObject* ExitObject() {
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (root->name() == "Exit") return root;
        return nullptr;
    }
    LevelExit& Exit() { return *ExitObject()->GetComponent<LevelExit>(); }
    InteractionSensor& Sensor() {
        return *Player().gameObject()->GetComponentInChildren<InteractionSensor>();
    }
    static bool Playing(const char* emitter) {
        engine::GameObject* object = engine::GameObject::Find(emitter);
        return object != nullptr && object->GetComponent<engine::AudioSource>()->isPlaying();
    }

    void Tap(engine::GamepadButton button) {
        input_->Hold(button);
        Step(1);
        input_->Release(button);
        Step(1);
    }

    // Puts the player at `from` (if given), then walks him with the stick held at `stick` until `arrived`
    // holds (at most three seconds) and lets go of the stick. Returns whether he arrived.
    bool WalkUntil(std::optional<engine::Vector2> from, engine::Vector2 stick,
                   const std::function<bool()>& arrived) {
        if (from) {
            input_->Stick(0, 0);
            Step(1);
            Body().SetPosition(*from);
            Body().SetVelocity(engine::Vector2(0, 0));
            Step(1);
        }
        input_->Stick(stick.x, stick.y);
        bool done = arrived();
        for (int f = 0; f < 240 && !done; ++f) {
            Step(1);
            done = arrived();
        }
        input_->Stick(0, 0);
        Step(1);
        return done;
    }

    // What the mop's emitter played while sweeping: its idle loop and its wiping sounds, by name.
    std::set<std::string> mopSounds_;
    void NoteMopSound() {
        const engine::AudioSource* sound = Player().Tool->Sound.get();
        if (sound != nullptr && sound->isPlaying() && sound->clip()) mopSounds_.insert(sound->clip()->name());
    }

    // Sweeps every stain row by row, left to right, with the clean trigger held, until the goal is
    // reached. The tool sits ahead of the player in the facing.
    void SweepUntilGoal() {
        input_->Trigger(engine::GamepadAxis::RightTrigger, 1.0f);
        Step(2);
        for (const SweepRow& row : StainSweepRows()) {
            if (RoadLog::Get().goals > 0) break;
            input_->Stick(0, 0);
            Step(1);
            Body().SetPosition(row.start);
            Body().SetVelocity(engine::Vector2(0, 0));
            input_->Stick(1, 0);
            for (int f = 0; f < 200 && Body().position().x < row.endX; ++f) {
                Step(1);
                ASSERT_TRUE(Player().Tool->Active);
                NoteMopSound();
            }
        }
        input_->Stick(0, 0);
        input_->Trigger(engine::GamepadAxis::RightTrigger, 0.0f);
        Step(2);
    }

    std::unique_ptr<ScriptedInput> input_;
    fs::path userDir_;
    engine::LogCapture log_;

  private:
    fs::path previousContent_ = engine::ContentFolder::root();
};

// Run signed in to the platform and not.
class LevelOneRoad : public LevelOne, public ::testing::WithParamInterface<bool> {
  protected:
    LevelOneRoad() {
        SocialLog::Get().signIn = GetParam();
        Start();
    }

    LevelEndPanel& EndPanel() { return *engine::Object::FindObjectOfType<LevelEndPanel>(); }
};

TEST_P(LevelOneRoad, TheCleanRoadFinishesLevelOneAndTheSaveKeepsItAfterARestart) {
    const bool signedIn = GetParam();
    engine::SceneManager::LoadSceneImmediate(kLevelOne);
    Step(5);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kLevelOne);
    SendGuardsOff();
    // Rooms, walls, stains of several sizes, the tracker and the hidden exit.
    ASSERT_GE(Stain::Active().size(), 3u);
    std::vector<int> sizes;
    for (const Stain* stain : Stain::Active()) {
        EXPECT_GT(stain->DirtyPixelCount, 0) << stain->gameObject()->name();
        sizes.push_back(stain->Size);
    }
    EXPECT_NE(std::ranges::min(sizes), std::ranges::max(sizes));
    EXPECT_GT(Tracker().TotalPixels, 0);
    EXPECT_EQ(Tracker().Threshold, 50.0f);
    EXPECT_EQ(Tracker().CleanPercent(), 0);
    ASSERT_NE(ExitObject(), nullptr);
    EXPECT_FALSE(ExitObject()->activeSelf());
    engine::Screenshots::Capture((ArtefactDir() / "level01-start.png").string());

    SweepUntilGoal();
    const RoadLog& road = RoadLog::Get();
    // The mop was heard: its wiping sounds over the stains (and its idle loop between them).
    EXPECT_TRUE(std::ranges::any_of(
        mopSounds_, [](const std::string& name) { return name.find("wipe") != std::string::npos; }))
        << mopSounds_.size() << " sounds heard";
    // The trigger went through the controls as the clean button.
    EXPECT_NE(std::ranges::find(road.pressed, ActionCode::RightTrigger), road.pressed.end());
    ASSERT_FALSE(road.wiped.empty());
    for (int count : road.wiped)
        EXPECT_GE(count, 0);
    EXPECT_GE(Tracker().CleanPercent(), 50);
    EXPECT_GT(road.goals, 0);
    EXPECT_TRUE(Tracker().IsComplete);
    EXPECT_TRUE(ExitObject()->activeSelf());
    engine::Screenshots::Capture((ArtefactDir() / "level01-cleaned.png").string());

    // Through the exit: walking onto its mat offers it in the use slot with the use prompt, and the use
    // button (pressed twice) completes the level once, after the exit's delay.
    Interactable& door = *ExitObject()->GetComponent<Interactable>();
    ASSERT_TRUE(WalkUntil(engine::Vector2(6.0f, -3.5f), engine::Vector2(1, 0),
                          [&] { return Sensor().UseSlot.get() == &door; }));
    ASSERT_NE(door.Prompt.get(), nullptr);
    EXPECT_TRUE(door.Prompt->Shown);
    EXPECT_EQ(door.Prompt->Label->text(), "USE");
    EXPECT_EQ(road.completed, 0);
    Tap(engine::GamepadButton::A);
    EXPECT_NE(std::ranges::find(road.pressed, ActionCode::Primary), road.pressed.end());
    EXPECT_FALSE(ExitObject()->children().front()->activeSelf()) << "the used exit puts its mat away";
    Tap(engine::GamepadButton::A);
    Step(26);
    EXPECT_EQ(road.completed, 0);
    Step(40);
    EXPECT_EQ(road.completed, 1);
    Exit().Finish();
    EXPECT_EQ(road.completed, 1);

    // The completed level stops the game's time and slides in the level-end panel, on real time.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    LevelEndPanel& end = EndPanel();
    EXPECT_TRUE(end.Panel->activeSelf());
    EXPECT_FALSE(end.IsOut);
    Step(70);
    EXPECT_FLOAT_EQ(end.SlideRect->anchoredPosition().x, end.ShownX);
    EXPECT_EQ(end.Banner->sprite(), GameManager::ColorPalette()->LevelEndSprite);
    EXPECT_NE(end.Banner->sprite(), nullptr);
    const std::vector<NoticePopup*> notices = engine::Object::FindObjectsOfType<NoticePopup>();
    if (signedIn) {
        // The run's time went to the story board once; level 2 is open, so the next-level button stays.
        EXPECT_TRUE(end.shownReported());
        ASSERT_EQ(SocialLog::Get().scores.size(), 1u);
        EXPECT_NE(SocialLog::Get().scores.front().second.find("Story"), std::string::npos)
            << SocialLog::Get().scores.front().second;
        EXPECT_TRUE(end.NextButton->activeSelf());
        EXPECT_FALSE(end.StoryHidden->activeSelf()) << "story mode shows no board lines";
        EXPECT_TRUE(notices.empty());
    } else {
        // Nothing reported; the notice says the player is not signed in.
        EXPECT_FALSE(end.shownReported());
        EXPECT_TRUE(SocialLog::Get().scores.empty());
        EXPECT_FALSE(end.StoryHidden->activeSelf());
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices.front()->Message->text(), Localization::GetText(UiTextKey::ServiceUnavailable));
        EXPECT_TRUE(GameManager::PendingNotices()->IsShowing());
    }
    engine::Screenshots::Capture(
        (ArtefactDir() / (signedIn ? "level01-end.png" : "level01-end-not-signed-in.png")).string());
    if (!signedIn) {
        // Confirming the notice in story mode goes on to level 2, which is open.
        notices.front()->Confirm();
        for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().buildIndex() == kLevelOne; ++i)
            Step();
        EXPECT_NE(engine::SceneManager::GetActiveScene().buildIndex(), kLevelOne);
        EXPECT_EQ(GameManager::SceneLoader()->PendingLevel, kLevelOne + 1);
    }

    // A restart reads the saved progress back: level 1 completed, level 2 open.
    Start();
    const LevelManager& levels = *GameManager::LevelManager();
    ASSERT_NE(levels.Progress, nullptr);
    // The record's entries count from the first level: entry 0 is level 1, entry 1 level 2.
    EXPECT_TRUE(levels.Progress->Levels.at(kLevelOne - 1).Completed);
    EXPECT_TRUE(levels.Progress->IsLevelUnlocked(kLevelOne));
    for (const engine::LogLine& line : log_.lines())
        EXPECT_NE(line.type, engine::LogType::Exception) << line.text;
}

INSTANTIATE_TEST_SUITE_P(SignIn, LevelOneRoad, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SignedIn" : "NotSignedIn";
                         });

TEST_F(LevelOne, InATimedModeWithoutSignInTheNoticeLeavesThePanelInAndTheTimeUnreported) {
    SocialLog::Get().signIn = false;
    Start();
    constexpr int kTimedMode = 1;
    GameManager::Instance()->SetMode(kTimedMode);
    engine::SceneManager::LoadSceneImmediate(kLevelOne);
    Step(60);
    GameManager::LevelManager()->CompleteLevel();
    GameEvents::RaiseLevelCompleted();
    const std::vector<NoticePopup*> notices = engine::Object::FindObjectsOfType<NoticePopup>();
    ASSERT_EQ(notices.size(), 1u);
    notices.front()->Confirm();
    Step(70);
    LevelEndPanel& end = *engine::Object::FindObjectOfType<LevelEndPanel>();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kLevelOne)
        << "the panel waits for a button";
    EXPECT_TRUE(end.Panel->activeSelf());
    EXPECT_FALSE(end.IsOut);
    EXPECT_FLOAT_EQ(end.SlideRect->anchoredPosition().x, end.ShownX);
    EXPECT_TRUE(end.NextButton->activeSelf());
    EXPECT_TRUE(SocialLog::Get().scores.empty());
    EXPECT_FALSE(GameManager::PendingNotices()->IsShowing());
}

TEST_F(LevelOne, TheCrateInTheWestRoomIsCarriedIntoTheBinWithTheCarryButton) {
    engine::SceneManager::LoadSceneImmediate(kLevelOne);
    Step(5);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kLevelOne);
    SendGuardsOff();
    auto* crate = engine::GameObject::Find("Crate")->GetComponent<CarriableObject>();
    auto* bin = engine::GameObject::Find("Bin")->GetComponent<CarryInteractable>();
    ASSERT_TRUE(crate != nullptr && bin != nullptr);
    EXPECT_TRUE(bin->Suspended) << "the bin is offered only to someone carrying";

    // Walking east along the north wall reaches the crate first: it is offered in the carry slot.
    ASSERT_TRUE(WalkUntil(engine::Vector2(-5.8f, 3.3f), engine::Vector2(1, 0),
                          [&] { return Sensor().CarrySlot.get() == crate; }));
    Tap(engine::GamepadButton::X);
    const RoadLog& road = RoadLog::Get();
    EXPECT_NE(std::ranges::find(road.pressed, ActionCode::Secondary), road.pressed.end());
    ASSERT_EQ(CarriedObjectHolder::Current.get(), crate);
    EXPECT_TRUE(Playing("Crate Lift Sound")) << "the first pick-up's own sound";

    // Carried on to the bin, which now offers itself in the use slot; the carry button puts it in.
    ASSERT_TRUE(
        WalkUntil(std::nullopt, engine::Vector2(1, 0), [&] { return Sensor().UseSlot.get() == bin; }));
    ASSERT_NE(bin->Prompt.get(), nullptr);
    EXPECT_TRUE(bin->Prompt->Shown);
    Tap(engine::GamepadButton::X);
    EXPECT_EQ(road.delivered, 1);
    EXPECT_FALSE(CarriedObjectHolder::IsCarrying());
    EXPECT_TRUE(Playing("Bin Sound")) << "the bin sounds as the crate goes in";
    Step(2);
    EXPECT_EQ(engine::GameObject::Find("Crate"), nullptr) << "used up by the delivery";
    // The delivery is no cleaning: the level's goal is where it was.
    EXPECT_EQ(Tracker().CleanPercent(), 0);
    EXPECT_EQ(road.goals, 0);
    for (const engine::LogLine& line : log_.lines())
        EXPECT_NE(line.type, engine::LogType::Exception) << line.text;
}

TEST_F(LevelOne, TheCameraButtonFramesTheLevelsBoundsAndTheReleaseBringsThePlayerBack) {
    engine::SceneManager::LoadSceneImmediate(kLevelOne);
    Step(240); // the camera settles on the player at his start, held in by the bounds
    ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kLevelOne);
    engine::Camera& main = *engine::Camera::main();
    auto mainAt = [&] {
        const engine::Vector3 p = main.transform()->position();
        return engine::Vector2(p.x, p.y);
    };
    const engine::Vector2 before = mainAt();
    const float normalSize = main.orthographicSize();
    EXPECT_FLOAT_EQ(normalSize, 5.2f);
    CameraKit& kit = *CameraKit::get_Instance();
    CameraTransition& overview = *Player().GetComponent<CameraTransition>();
    ASSERT_NE(overview.TransitionCamera.get(), nullptr)
        << "the level's transition camera is found by its tag";
    engine::Camera& flying = *overview.TransitionCamera;
    EXPECT_FALSE(flying.enabled());
    PlayerMotor& motor = *Player().GetComponent<PlayerMotor>();
    ControlsManager& controls = *engine::Object::FindObjectOfType<ControlsManager>();
    ASSERT_NE(GameManager::LevelManager()->Progress, nullptr);
    const float minutesBefore = GameManager::LevelManager()->Progress->CameraMinutes;

    // The press (left trigger) on a stopped clock: the flight runs on unscaled time.
    engine::Time::SetTimeScale(0.0f);
    input_->Trigger(engine::GamepadAxis::LeftTrigger, 1.0f);
    Step(1);
    EXPECT_NE(std::ranges::find(RoadLog::Get().pressed, ActionCode::LeftTrigger),
              RoadLog::Get().pressed.end());
    EXPECT_TRUE(motor.IsStopped());
    EXPECT_FALSE(controls.Stick->enabled()) << "the touch controls are hidden";
    EXPECT_FALSE(kit.enabled());
    EXPECT_TRUE(flying.enabled());
    Step(40);
    EXPECT_EQ(RoadLog::Get().flightsIn, 0);
    Step(4); // 0.7 s
    EXPECT_EQ(RoadLog::Get().flightsIn, 1);
    // Level 1's bounds are 19.2 x 10.2 round the origin; a 4:3 screen frames their width.
    EXPECT_NEAR(main.aspect(), 4.0f / 3.0f, 0.001f);
    EXPECT_NEAR(mainAt().x, 0.0f, 0.001f);
    EXPECT_NEAR(mainAt().y, 0.0f, 0.001f);
    EXPECT_NEAR(main.orthographicSize(), 7.2f, 0.001f);
    EXPECT_NEAR(flying.orthographicSize(), 7.2f, 0.001f);
    engine::Time::SetTimeScale(1.0f);

    // Held a second of game time, then let go: the flight back, the controls back, the minutes booked.
    Step(60);
    input_->Trigger(engine::GamepadAxis::LeftTrigger, 0.0f);
    Step(1);
    EXPECT_TRUE(motor.IsStopped()) << "still stopped while the camera flies back";
    EXPECT_NEAR(GameManager::LevelManager()->Progress->CameraMinutes - minutesBefore, 61.0f / 60.0f / 60.0f,
                0.0005f);
    Step(40);
    EXPECT_EQ(RoadLog::Get().flightsOut, 0);
    Step(4); // 0.7 s
    EXPECT_EQ(RoadLog::Get().flightsOut, 1);
    EXPECT_NEAR(mainAt().x, before.x, 0.001f);
    EXPECT_NEAR(mainAt().y, before.y, 0.001f);
    EXPECT_NEAR(main.orthographicSize(), normalSize, 0.001f);
    EXPECT_FALSE(motor.IsStopped());
    EXPECT_TRUE(kit.enabled());
    EXPECT_FALSE(flying.enabled());
    Step(2);
    EXPECT_TRUE(controls.Stick->enabled()) << "the controls are back";
    for (const engine::LogLine& line : log_.lines())
        EXPECT_NE(line.type, engine::LogType::Exception) << line.text;
}

} // namespace
} // namespace gloamwick::testing
