#pragma once
// The saved progress in a small game: a first scene with the persistent object (GameManager, the scene
// loader, the level manager, the settings) and stand-ins for the services above the core, on a build
// list of 35 code-built scenes, over a scratch user folder. A restart is a new run on the same store.
#include "tests/engine/content/ContentTestSupport.h"
#include "tests/support/TestWorld.h"

#include "engine/ProjectSettings.h"
#include "engine/content/Application.h"
#include "engine/content/PlayerPrefs.h"
#include "engine/content/SceneManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/IAchievementReporter.h"
#include "game/core/IDayNightClock.h"
#include "game/core/ILanguageService.h"
#include "game/core/IVolumeControl.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentService.h"
#include "game/core/SceneLoader.h"
#include "game/core/Settings.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gloamwick::testing {

// The audio service's two volumes, as they last arrived.
class VolumeRecorder : public engine::MonoBehaviour, public IVolumeControl {
  public:
    float sfx = -1.0f;
    float music = -1.0f;
    void SetSfxVolume(float volume) override { sfx = volume; }
    void SetMusicVolume(float volume) override { music = volume; }
};

// A language service whose device speaks French.
class DeviceLanguageStub : public engine::MonoBehaviour, public ILanguageService {
  public:
    static constexpr int French = 3;
    int device = French;
    int count = 9;
    int detections = 0;
    int DeviceLanguage() override {
        ++detections;
        return device;
    }
    int LanguageCount() const override { return count; }
    void AnnounceLanguageChange(int /*language*/) override { GameEvents::RaiseLanguageChanged(); }
};

// Every report, as "A<id>" or "S<kind>:<count>/<goal>#<id>".
class AchievementLog : public engine::MonoBehaviour, public IAchievementReporter {
  public:
    std::vector<std::string> reports;
    void ReportAchievement(int id, float /*progress*/) override {
        reports.push_back("A" + std::to_string(id));
    }
    void ReportSteps(int kind, int count, int goal, int id) override {
        reports.push_back("S" + std::to_string(kind) + ":" + std::to_string(count) + "/" +
                          std::to_string(goal) + "#" + std::to_string(id));
    }
};

// The day/night clock, as the test sets it and as the game modes set it.
class ClockStub : public engine::MonoBehaviour, public IDayNightClock {
  public:
    bool day = true;
    bool realClock = false;
    int timeOfDay = 0;
    bool IsDaytime() override { return day; }
    void SetUseRealClock(bool useRealClock) override { realClock = useRealClock; }
    void SetTimeOfDay(int time) override { timeOfDay = time; }
};

class SaveWorld : public TestWorld {
  public:
    static constexpr int kScenes = 35;
    static constexpr int kInterstitial = 32;
    static constexpr int kEnding = 33;

    // `more` adds further objects or components to the first scene, after the persistent object.
    explicit SaveWorld(std::function<void(engine::GameObject& persistent)> more = {}) {
        engine::Application::SetPersistentDataPath((folder.path() / "user").string());
        engine::Engine::Reset();
        engine::ProjectSettings::SetBuildScenes({});
        engine::SceneManager::AddSceneToBuild("First", [more = std::move(more)] {
            engine::GameObject* persistent = engine::GameObject::Create("Persistent");
            persistent->AddComponent<GameManager>();
            persistent->AddComponent<SceneLoader>();
            persistent->AddComponent<LevelManager>();
            persistent->AddComponent<Settings>();
            persistent->AddComponent<VolumeRecorder>();
            persistent->AddComponent<DeviceLanguageStub>();
            persistent->AddComponent<AchievementLog>();
            persistent->AddComponent<ClockStub>();
            if (more) more(*persistent);
        });
        for (int i = 1; i < kScenes - 1; ++i)
            engine::SceneManager::AddSceneToBuild("Scene" + std::to_string(i), [] {});
        engine::SceneManager::AddSceneToBuild(SceneLoader::LoadingSceneName, [] {});
    }
    ~SaveWorld() override {
        engine::Engine::Reset();
        engine::ProjectSettings::SetBuildScenes({});
        engine::Application::SetPersistentDataPath("");
    }

    // The first scene, as the game starts.
    void Boot() {
        engine::SceneManager::LoadSceneImmediate(0);
        Step();
    }
    // Boot, then the title's call; false when the data is not loaded within a few frames.
    bool BootAndLoad() {
        Boot();
        Levels().StartLoading();
        for (int frame = 0; frame < 3 && !Levels().Ready; ++frame)
            Step();
        return Levels().Ready;
    }
    // A new run of the game on the same store.
    void Restart() { engine::Engine::Reset(); }
    // A level of the build, with the persistent object kept.
    void JumpTo(int index) {
        engine::SceneManager::LoadSceneImmediate(index);
        Step();
    }

    static LevelManager& Levels() { return *PersistentService<LevelManager>(); }
    static ProgressRecord& Progress() { return *Levels().Progress; }
    static Settings& Options() { return *PersistentService<Settings>(); }
    static VolumeRecorder& Audio() { return *PersistentService<VolumeRecorder>(); }
    static DeviceLanguageStub& Languages() { return *PersistentService<DeviceLanguageStub>(); }
    static AchievementLog& Achievements() { return *PersistentService<AchievementLog>(); }
    static ClockStub& Clock() { return *PersistentService<ClockStub>(); }
    // The game mode in force, whose timer gives the level result.
    static GameModeBehaviour& Result() { return *GameManager::Instance()->CurrentMode; }

    static std::string Stored() { return engine::PlayerPrefs::GetString(SaveRecord::PrefsKey); }
    static void Store(const std::string& text) { engine::PlayerPrefs::SetString(SaveRecord::PrefsKey, text); }

    // The record's data fields apart from the options, which every load validates and gives the
    // device's language.
    static std::string WithoutOptions(ProgressRecord& record) {
        std::unique_ptr<SettingsRecord> options = std::move(record.Settings);
        record.Settings = std::make_unique<SettingsRecord>();
        std::string json = record.ToJson();
        record.Settings = std::move(options);
        return json;
    }

    ScratchFolder folder;
};

} // namespace gloamwick::testing
