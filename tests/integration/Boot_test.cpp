// The game's first start on an empty user folder, from the real content: the first scene's persistent
// object comes up with every service, the title has the progress and the options loaded, and the game
// arrives in the menus. Started as the headless runner starts it.
#include "tests/integration/GameBoot.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/Application.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneManager.h"
#include "engine/content/SystemLanguage.h"
#include "engine/social/LocalSocialPlatform.h"
#include "engine/social/Social.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionSettings.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/RunLoop.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/IAchievementReporter.h"
#include "game/core/IDayNightClock.h"
#include "game/core/ILanguageService.h"
#include "game/core/IVolumeControl.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentService.h"
#include "game/core/SaveRecord.h"
#include "game/core/SceneLoader.h"
#include "game/core/Settings.h"
#include "game/gameplay/level/DayNightClock.h"
#include "game/input/ControlsManager.h"
#include "game/localisation/Localization.h"
#include "game/platform/AnalyticsStarter.h"
#include "game/platform/PlatformServices.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/HudControls.h"
#include "game/presentation/MixerSnapshotSwitcher.h"
#include "kits/input/TouchManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace gloamwick::testing {
namespace {

constexpr int kReturnScene = 33;

int dataLoaded = 0;
void CountDataLoaded() {
    ++dataLoaded;
}

// Where each name appears as a member in the JSON text, in the order asked for: npos for a member
// missing after the one before.
std::vector<std::size_t> MemberPositions(const std::string& json, const std::vector<std::string>& names) {
    std::vector<std::size_t> positions;
    std::size_t from = 0;
    for (const std::string& name : names) {
        const std::size_t at = json.find("\"" + name + "\":", from);
        positions.push_back(at);
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return positions;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Boot : public GameBoot {
  protected:
    Boot() {
        dataLoaded = 0;
        GameEvents::add_DataLoaded(&CountDataLoaded);
    }
    ~Boot() override { GameEvents::remove_DataLoaded(&CountDataLoaded); }

    // Loads the first scene and steps until the return scene is active (at most `frames` frames).
    bool BootToMenus(int frames = 300) {
        engine::SceneManager::LoadSceneImmediate(0);
        return StepUntilScene(kReturnScene, frames);
    }
};

TEST_F(Boot, AnEmptyUserFolderBootsLoadsAndReachesTheMenusWithEveryService) {
    ASSERT_TRUE(BootToMenus());
    EXPECT_EQ(dataLoaded, 1);
    EXPECT_EQ(engine::Object::FindObjectsOfType<GameManager>().size(), 1u);

    GameManager* controller = GameManager::Instance();
    ASSERT_NE(controller, nullptr);
    engine::GameObject& persistent = *controller->gameObject();
    EXPECT_NE(GameManager::LevelManager(), nullptr);
    EXPECT_NE(GameManager::SceneLoader(), nullptr);
    EXPECT_NE(GameManager::AudioManager(), nullptr);
    EXPECT_NE(GameManager::PlatformServices(), nullptr);
    EXPECT_NE(GameManager::ControlsManager(), nullptr);
    EXPECT_NE(GameManager::HudControls(), nullptr);
    EXPECT_NE(GameManager::ColorPalette(), nullptr);
    EXPECT_NE(GameManager::Settings(), nullptr);
    EXPECT_NE(GameManager::Localization(), nullptr);
    EXPECT_NE(GameManager::DayNightClock(), nullptr);
    EXPECT_NE(persistent.GetComponent<inputkit::TouchManager>(), nullptr);
    EXPECT_NE(persistent.GetComponent<MixerSnapshotSwitcher>(), nullptr);
    EXPECT_NE(persistent.GetComponent<AnalyticsStarter>(), nullptr);
    // The core reaches the services above it through its interfaces.
    EXPECT_EQ(PersistentService<IVolumeControl>(), GameManager::AudioManager());
    EXPECT_EQ(PersistentService<IAchievementReporter>(), GameManager::PlatformServices());
    EXPECT_EQ(PersistentService<ILanguageService>(), GameManager::Localization());
    EXPECT_EQ(PersistentService<IDayNightClock>(), GameManager::DayNightClock());

    // The music channel and the seven on-screen controls are the persistent object's children.
    const AudioManager& audio = *GameManager::AudioManager();
    ASSERT_TRUE(audio.MusicChannel);
    EXPECT_EQ(audio.MusicChannel->Kind, 1);
    const ControlsManager& controls = *GameManager::ControlsManager();
    EXPECT_TRUE(controls.PopupControl && controls.PrimaryButton && controls.SecondaryButton &&
                controls.RightTriggerButton && controls.LeftTriggerButton && controls.FifthButton &&
                controls.Stick);

    const LevelManager& levels = *GameManager::LevelManager();
    EXPECT_TRUE(levels.Ready);
    ASSERT_NE(levels.Progress, nullptr);
    EXPECT_TRUE(GameManager::Settings()->Current.IsLoaded);
    // The texts read the language from the loaded options.
    EXPECT_EQ(Localization::CurrentLanguage(), Language::English);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);

    // A new player's boot changes no option and completes no level: nothing is saved yet. The record
    // that the first save writes has its members in the stored order.
    const std::string store = ReadFile(userDir_ / "playerprefs.json");
    EXPECT_EQ(store.find(SaveRecord::PrefsKey), std::string::npos) << store;
    const std::string record = levels.Progress->ToJson();
    const std::vector<std::string> order = {"Settings",         "Levels",         "ItemUnlocked",
                                            "NightCompletions", "DayCompletions", "NamedGuardCount",
                                            "CameraMinutes",    "ActorDialogues1"};
    const std::vector<std::size_t> positions = MemberPositions(record, order);
    ASSERT_EQ(positions.size(), order.size()) << record;
    EXPECT_EQ(positions.front(), 1u) << record;
    EXPECT_NE(positions.back(), std::string::npos) << record;
    std::string fixture = ReadFile(std::filesystem::path(GLOAMWICK_SOURCE_DIR) /
                                   "tests/game/core/data/new_progress_record.json");
    while (!fixture.empty() && (fixture.back() == '\n' || fixture.back() == '\r'))
        fixture.pop_back();
    EXPECT_EQ(record, fixture);
}

TEST_F(Boot, TheFirstSceneLoadedAgainLeavesOnePersistentObject) {
    ASSERT_TRUE(BootToMenus());
    GameManager* first = GameManager::Instance();
    engine::SceneManager::LoadSceneImmediate(0);
    engine::Engine::Step(kFrame);
    EXPECT_EQ(engine::Object::FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(engine::Object::FindObjectsOfType<LevelManager>().size(), 1u);
    EXPECT_EQ(engine::Object::FindObjectsOfType<AudioManager>().size(), 1u);
}

TEST_F(Boot, LevelOnePlaysInStoryATimedAndANoConeModeAndTheNextStartFindsEachResult) {
    ASSERT_TRUE(BootToMenus());
    constexpr int kLevelOne = 1;
    for (int mode : {0, 1, 3}) {
        SCOPED_TRACE(mode);
        GameManager::Instance()->SetMode(mode);
        engine::SceneManager::LoadSceneImmediate(kLevelOne);
        for (int frame = 0; frame < 60 * 7; ++frame) // 7 s of play
            engine::Engine::Step(kFrame);
        ASSERT_NE(GameManager::Instance()->CurrentMode.get(), nullptr);
        EXPECT_EQ(GameManager::Instance()->CurrentMode->Number(), mode);
        GameManager::LevelManager()->CompleteLevel();
        GameEvents::RaiseResetRequested(false);
    }

    // A new start of the game reads what was saved.
    engine::Engine::Reset();
    ASSERT_TRUE(BootToMenus());
    const LevelProgress& level = GameManager::LevelManager()->Progress->Levels[0];
    EXPECT_TRUE(level.Completed);
    EXPECT_TRUE(GameManager::LevelManager()->Progress->Levels[1].Unlocked) << "story mode opened level 2";
    for (int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        EXPECT_GE(level.Results[mode - 1], 7000);
        EXPECT_LE(level.Results[mode - 1], 7100);
    }
    EXPECT_EQ(level.Results[1], -1) << "no run in mode 2";
}

} // namespace
} // namespace gloamwick::testing
