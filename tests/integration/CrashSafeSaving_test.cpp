// A save must survive the game being killed at any moment. A child process saves a counting value
// in a loop (1, 2, 3, ...) and says when each save starts and when it returns; it is killed with
// SIGKILL at a random point of one of its first saves, many times. Each time the store (or its
// backup) reads, through the game's own loaders, as the last value whose save had returned or the
// one being saved — never a mix of two, never nothing, and nothing was set aside as unreadable.
//
// Two kinds of roads: the storage roads alone (the key-value store, the progress record, the social
// state file), and every save moment of the game itself, reached by playing the real game from its
// start (completing a level, leaving a level for the menus, applying the options, a counted
// achievement, the promotion SDK's defaults). The game is played to the moment once; each child is a
// copy of that game, forked at the moment, that takes the moment's save again and again.
#include "tests/integration/GameBoot.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TestWorld.h"

#include "engine/Engine.h"
#include "engine/content/Application.h"
#include "engine/content/PlayerPrefs.h"
#include "engine/social/LocalSocialPlatform.h"
#include "engine/social/Social.h"
#include "engine/social/SocialStateFile.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/FGWMarqueeView.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/FileUserDefaultsStore.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/NSUserDefaults.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ProgressRecord.h"
#include "game/core/SaveRecord.h"
#include "game/core/Settings.h"
#include "game/presentation/OptionsMenu.h"
#include "game/presentation/SlidePanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace gloamwick::testing {
namespace {

constexpr int kMenuScene = 33;
constexpr int kLevelOne = 1;

// What the saving child says through its pipe.
struct Report {
    int value = 0;
    int returned = 0;     // 0: the save of `value` starts; 1: it returned
    long long micros = 0; // how long it took, when it returned
};

// One road to kill: what the child does before its first save, the save itself, and what the game
// reads back at its next start (the value, or nothing when nothing was stored; -1 when something was
// set aside, -2 when the record holds parts of two saves).
struct Road {
    std::string name;
    std::function<void(const fs::path& folder)> inChild;
    std::function<void(int value)> save;
    std::function<std::optional<int>(const fs::path& folder)> read;
};

bool SomethingSetAside(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().filename().string().find("unreadable") != std::string::npos) return true;
    return false;
}

bool ReadReport(int fd, Report& report) {
    return ::read(fd, &report, sizeof report) == static_cast<ssize_t>(sizeof report);
}

// Kills a saving child `kills` times, each in a fresh folder below `base`, and checks what the road
// reads back after each kill. Returns the number of kills tried.
int KillWhileSaving(const Road& road, const fs::path& base, int kills, unsigned seed) {
    std::mt19937 random(seed);
    // The kill lands at a random point of the save it aims at: up to a little longer than the longest
    // save seen so far takes.
    long long longestSave = 1000;
    int tried = 0;
    for (int k = 0; k < kills; ++k) {
        const fs::path dir = base / (std::to_string(k));
        fs::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            ADD_FAILURE() << "no pipe";
            return tried;
        }
        const pid_t child = ::fork();
        if (child < 0) {
            ADD_FAILURE() << "no fork";
            return tried;
        }
        if (child == 0) {
            // The child: save 1, 2, 3, ... and say when each starts and returns, until it is killed.
            ::close(pipeEnds[0]);
            road.inChild(dir);
            for (int value = 1;; ++value) {
                Report start{value, 0, 0};
                if (::write(pipeEnds[1], &start, sizeof start) != sizeof start) ::_exit(3);
                const auto from = std::chrono::steady_clock::now();
                road.save(value);
                const auto took = std::chrono::steady_clock::now() - from;
                Report done{value, 1, std::chrono::duration_cast<std::chrono::microseconds>(took).count()};
                if (::write(pipeEnds[1], &done, sizeof done) != sizeof done) ::_exit(3);
            }
        }
        ::close(pipeEnds[1]);
        // Mostly a kill during a later save (after the first one returned), sometimes one during the
        // very first save, when there is no earlier store to fall back on.
        const int aim = k % 8 == 0 ? 1 : 2 + static_cast<int>(random() % 3);
        int last = 0;
        Report report;
        bool aimed = false;
        while (!aimed && ReadReport(pipeEnds[0], report)) {
            if (report.returned != 0) {
                last = report.value;
                longestSave = std::max(longestSave, report.micros);
            }
            aimed = report.value == aim && report.returned == 0;
        }
        if (!aimed) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            ::close(pipeEnds[0]);
            ADD_FAILURE() << road.name << ": the saving child stopped before its save " << aim;
            return tried;
        }
        std::uniform_int_distribution<long long> delay(0, longestSave + longestSave / 4);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << road.name << ": the saving child ended by itself";
        while (ReadReport(pipeEnds[0], report))
            if (report.returned != 0) last = report.value;
        ::close(pipeEnds[0]);
        ++tried;

        // As the next start of the game finds it.
        const std::optional<int> read = road.read(dir);
        if (last == 0) {
            EXPECT_TRUE(!read || *read == 1) << road.name << ", kill " << k << ": read " << *read;
        } else {
            EXPECT_TRUE(read.has_value()) << road.name << ", kill " << k << ": nothing after " << last;
            if (read) {
                EXPECT_TRUE(*read == last || *read == last + 1)
                    << road.name << ", kill " << k << ": " << *read << " after " << last << " had returned";
            }
        }
        EXPECT_FALSE(SomethingSetAside(dir)) << road.name << ", kill " << k << ": a file was set aside";
        if (::testing::Test::HasFailure()) return tried;
    }
    return tried;
}

fs::path MakeKillFolder() {
    std::string pattern = (fs::temp_directory_path() / "gloamwick-kill-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// The saved progress as the game reads it at its start.
std::optional<ProgressRecord> ReadProgress() {
    if (!engine::PlayerPrefs::HasKey(SaveRecord::PrefsKey)) return std::nullopt;
    ProgressRecord record;
    record.LoadFromPrefs();
    return record;
}

std::optional<int> ReadDeliveredObjects(const fs::path&) {
    const std::optional<ProgressRecord> record = ReadProgress();
    if (!record) return std::nullopt;
    if (engine::PlayerPrefs::HasKey(SaveRecord::UnreadableKey)) return -1;
    return record->DeliveredObjects;
}

// ---- the storage roads ------------------------------------------------------------------------

const Road kStorageRoads[] = {
    {"the key-value store", [](const fs::path&) {},
     [](int value) { engine::PlayerPrefs::SetInt("Counter", value); },
     [](const fs::path&) -> std::optional<int> {
         if (!engine::PlayerPrefs::HasKey("Counter")) return std::nullopt;
         return engine::PlayerPrefs::GetInt("Counter");
     }},
    {"the saved progress", [](const fs::path&) {},
     [](int value) {
         ProgressRecord record;
         record.DeliveredObjects = value;
         record.SaveToPrefs();
     },
     ReadDeliveredObjects},
    {"the social state file", [](const fs::path&) {},
     [](int value) {
         engine::SocialState state;
         state.achievements["gloamwick.Counter"] = value;
         (void)engine::SocialStateFile(fs::path(engine::Application::persistentDataPath()) / "social.json")
             .Save(state);
     },
     [](const fs::path& folder) -> std::optional<int> {
         const engine::SocialState state = engine::SocialStateFile(folder / "social.json").Load();
         const auto it = state.achievements.find("gloamwick.Counter");
         if (it == state.achievements.end()) return std::nullopt;
         return static_cast<int>(it->second);
     }},
};

class CrashSafeSaving : public TestWorld, public ::testing::WithParamInterface<int> {
  protected:
    fs::path folder_ = MakeKillFolder();
    ~CrashSafeSaving() override {
        engine::Engine::Reset();
        engine::Application::SetPersistentDataPath("");
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
};

TEST_P(CrashSafeSaving, AKilledSaveLeavesTheLastOrTheNewValue) {
    ASSERT_FALSE(folder_.empty());
    const Road& road = kStorageRoads[GetParam()];
    engine::Engine::Reset();
    const int kills = KillWhileSaving(road, folder_, 120, 20261219u + static_cast<unsigned>(GetParam()));
    std::printf("%s: kills tried: %d\n", road.name.c_str(), kills);
    RecordProperty("kills", kills);
}

std::string RoadName(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"PlayerPrefs", "Progress", "SocialState"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EverySaveRoad, CrashSafeSaving, ::testing::Values(0, 1, 2), RoadName);

// ---- the game's save moments ------------------------------------------------------------------

enum class Moment { CompleteLevel, LeaveLevel, ApplyOptions, Achievement, PromotionDefaults };

class CrashSafeSaveMoments : public GameBoot, public ::testing::WithParamInterface<Moment> {
  protected:
    ~CrashSafeSaveMoments() override {
        farrowgate::native::NSUserDefaults::standardUserDefaults().setStore(std::move(previousDefaults_));
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    void Press(engine::GamepadButton button) {
        input_.Hold(button);
        Step(2);
        input_.Release(button);
        Step(2);
    }

    // From the start of the game to the menus, with a pad to play with.
    void PlayToTheMenus() {
        engine::SceneManager::LoadSceneImmediate(0);
        ASSERT_TRUE(StepUntilScene(kMenuScene));
        input_.Attach(1);
        Step(20);
    }
    // From the main menu's play entry through the story page into level 1.
    void PlayIntoLevelOne() {
        PlayToTheMenus();
        Press(engine::GamepadButton::A); // the story page opens on level 1
        Step(30);                        // it takes actions 0.3 s after opening
        Press(engine::GamepadButton::A);
        ASSERT_TRUE(StepUntilScene(kLevelOne, 600));
        Step(5);
    }

    // The copy of the game in the child keeps its player data in `folder`, as a game started there:
    // the key-value store, the signed-in local platform and the promotion SDK's defaults.
    void InChild(const fs::path& folder) {
        engine::Application::SetPersistentDataPath(folder.string());
        engine::Social::SetActive(std::make_unique<engine::LocalSocialPlatform>(folder));
        engine::Social::localUser().Authenticate([](bool) {});
        farrowgate::native::NSUserDefaults::standardUserDefaults().setStore(
            std::make_unique<farrowgate::native::FileUserDefaultsStore>(folder));
        Step(3);
    }

    Road MakeRoad(Moment moment) {
        Road road;
        road.inChild = [this](const fs::path& folder) { InChild(folder); };
        road.read = ReadDeliveredObjects;
        switch (moment) {
        case Moment::CompleteLevel:
            road.name = "completing level 1";
            road.save = [](int value) {
                LevelManager& levels = *GameManager::LevelManager();
                levels.Progress->DeliveredObjects = value;
                levels.CompleteLevel();
            };
            road.read = [](const fs::path&) -> std::optional<int> {
                const std::optional<ProgressRecord> record = ReadProgress();
                if (!record) return std::nullopt;
                if (engine::PlayerPrefs::HasKey(SaveRecord::UnreadableKey)) return -1;
                if (!record->Levels.at(kLevelOne - 1).Completed || !record->IsLevelUnlocked(kLevelOne))
                    return -2;
                return record->DeliveredObjects;
            };
            break;
        case Moment::LeaveLevel:
            road.name = "leaving level 1 for the menus";
            road.save = [](int value) {
                GameManager::LevelManager()->Progress->DeliveredObjects = value;
                engine::Object::FindObjectOfType<PausePanel>()->LeaveLevel();
            };
            break;
        case Moment::ApplyOptions:
            road.name = "applying the options";
            road.save = [](int value) {
                GameManager::LevelManager()->Progress->DeliveredObjects = value;
                // The sound effects' volume goes with the count, so a record of two saves shows.
                GameManager::Settings()->Pending.SfxVolume = static_cast<float>(value % 10) / 10.0f;
                engine::Object::FindObjectOfType<OptionsMenu>()->Apply();
            };
            road.read = [](const fs::path&) -> std::optional<int> {
                const std::optional<ProgressRecord> record = ReadProgress();
                if (!record) return std::nullopt;
                if (engine::PlayerPrefs::HasKey(SaveRecord::UnreadableKey)) return -1;
                const float volume = static_cast<float>(record->DeliveredObjects % 10) / 10.0f;
                if (record->Settings == nullptr || record->Settings->SfxVolume != volume) return -2;
                return record->DeliveredObjects;
            };
            break;
        case Moment::Achievement:
            // An object delivered counts towards its achievement, which the platform keeps at once.
            road.name = "a counted achievement";
            road.save = [](int value) {
                LevelManager& levels = *GameManager::LevelManager();
                levels.Progress->DeliveredObjects = value - 1;
                levels.AddDelivery();
            };
            road.read = [](const fs::path& folder) -> std::optional<int> {
                const engine::SocialState state =
                    engine::SocialStateFile(folder / engine::LocalSocialPlatform::kStateFileName).Load();
                if (state.achievements.empty()) return std::nullopt;
                if (state.achievements.size() != 1) return -2;
                const double percent = state.achievements.begin()->second;
                return static_cast<int>(
                    std::lround(percent * GameManager::LevelManager()->DeliveryGoal / 100.0));
            };
            break;
        case Moment::PromotionDefaults:
            // The notice banner keeps the time of the notices it received.
            road.name = "the promotion SDK's defaults";
            road.save = [](int value) {
                farrowgate::native::NSUserDefaults::standardUserDefaults().setObject(
                    std::to_string(value), farrowgate::FGWMarqueeView::TimestampKey);
            };
            road.read = [](const fs::path& folder) -> std::optional<int> {
                const farrowgate::native::FileUserDefaultsStore store(folder);
                const std::optional<std::string> stamp =
                    store.stringForKey(farrowgate::FGWMarqueeView::TimestampKey);
                if (!stamp) return std::nullopt;
                return std::stoi(*stamp);
            };
            break;
        }
        return road;
    }

    fs::path folder_ = MakeKillFolder();
    ScriptedInput input_;
    std::unique_ptr<farrowgate::native::UserDefaultsStore> previousDefaults_ =
        farrowgate::native::NSUserDefaults::standardUserDefaults().setStore(
            std::make_unique<farrowgate::native::FileUserDefaultsStore>(userDir_));
};

TEST_P(CrashSafeSaveMoments, AKilledSaveLeavesTheLastOrTheNewRecord) {
    ASSERT_FALSE(folder_.empty());
    const Moment moment = GetParam();
    switch (moment) {
    case Moment::CompleteLevel:
    case Moment::LeaveLevel:
    case Moment::Achievement:
        PlayIntoLevelOne();
        break;
    case Moment::ApplyOptions:
        PlayToTheMenus();
        Press(engine::GamepadButton::DPadDown);
        Press(engine::GamepadButton::A); // the options entry
        Step(10);
        ASSERT_NE(engine::Object::FindObjectOfType<OptionsMenu>(), nullptr);
        break;
    case Moment::PromotionDefaults:
        PlayToTheMenus();
        break;
    }
    if (HasFatalFailure()) return;
    ASSERT_TRUE(GameManager::LevelManager()->Ready);
    if (moment == Moment::LeaveLevel) {
        ASSERT_NE(engine::Object::FindObjectOfType<PausePanel>(), nullptr);
    }
    const Road road = MakeRoad(moment);
    const int kills = KillWhileSaving(road, folder_, 60, 20261220u + static_cast<unsigned>(moment));
    std::printf("%s: kills tried: %d\n", road.name.c_str(), kills);
    RecordProperty("kills", kills);
    for (const engine::LogLine& line : log.lines()) {
        EXPECT_NE(line.type, engine::LogType::Exception) << line.text;
    }
}

std::string MomentName(const ::testing::TestParamInfo<Moment>& info) {
    static const char* const names[] = {"CompleteLevel", "LeaveLevel", "ApplyOptions", "Achievement",
                                        "PromotionDefaults"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EverySaveMoment, CrashSafeSaveMoments,
                         ::testing::Values(Moment::CompleteLevel, Moment::LeaveLevel, Moment::ApplyOptions,
                                           Moment::Achievement, Moment::PromotionDefaults),
                         MomentName);

} // namespace
} // namespace gloamwick::testing
