// A save must survive the game being killed at any moment: a child process saves a counting value in
// a loop and is killed with SIGKILL at a random moment, many times; each time the store (or its
// backup) reads, through the game's own loaders, as the last value whose save had returned or the one
// being saved — never a mix of two, never nothing, and nothing was set aside as unreadable.
#include "tests/support/TestWorld.h"

#include "engine/Engine.h"
#include "engine/content/Application.h"
#include "engine/content/PlayerPrefs.h"
#include "engine/social/SocialStateFile.h"
#include "game/core/ProgressRecord.h"
#include "game/core/SaveRecord.h"

#include <gtest/gtest.h>

#include <chrono>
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

struct SaveRoad {
    const char* name;
    // Saves `value` with the user folder set to the current one.
    std::function<void(const fs::path& folder, int value)> save;
    // What the game reads back at its next start: the value, or nothing when nothing was stored.
    std::function<std::optional<int>(const fs::path& folder)> read;
};

const SaveRoad kRoads[] = {
    {"the key-value store", [](const fs::path&, int value) { engine::PlayerPrefs::SetInt("Counter", value); },
     [](const fs::path&) -> std::optional<int> {
         if (!engine::PlayerPrefs::HasKey("Counter")) return std::nullopt;
         return engine::PlayerPrefs::GetInt("Counter");
     }},
    {"the saved progress",
     [](const fs::path&, int value) {
         ProgressRecord record;
         record.DeliveredObjects = value;
         record.SaveToPrefs();
     },
     [](const fs::path&) -> std::optional<int> {
         if (!engine::PlayerPrefs::HasKey(SaveRecord::PrefsKey)) return std::nullopt;
         ProgressRecord record;
         record.LoadFromPrefs();
         if (engine::PlayerPrefs::HasKey(SaveRecord::UnreadableKey)) return -1;
         return record.DeliveredObjects;
     }},
    {"the social state file",
     [](const fs::path& folder, int value) {
         engine::SocialState state;
         state.achievements["gloamwick.Counter"] = value;
         (void)engine::SocialStateFile(folder / "social.json").Save(state);
     },
     [](const fs::path& folder) -> std::optional<int> {
         const engine::SocialState state = engine::SocialStateFile(folder / "social.json").Load();
         const auto it = state.achievements.find("gloamwick.Counter");
         if (it == state.achievements.end()) return std::nullopt;
         return static_cast<int>(it->second);
     }},
};

bool SomethingSetAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find("unreadable") != std::string::npos) return true;
    return false;
}

class CrashSafeSaving : public TestWorld, public ::testing::WithParamInterface<int> {
  protected:
    fs::path folder_;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gloamwick-kill-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        engine::Engine::Reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
};

TEST_P(CrashSafeSaving, AKilledSaveLeavesTheLastOrTheNewValue) {
    constexpr int kKillsPerRoad = 120;
    const SaveRoad& road = kRoads[GetParam()];
    std::mt19937 random(20261219 + GetParam());
    std::uniform_int_distribution<int> delayMicros(0, 8'000);
    int kills = 0;
    {
        for (int k = 0; k < kKillsPerRoad; ++k) {
            const fs::path dir = folder_ / (std::string(road.name).substr(4, 6) + std::to_string(k));
            fs::create_directories(dir);
            engine::Engine::Reset();
            engine::Application::SetPersistentDataPath(dir.string());
            int pipeEnds[2];
            ASSERT_EQ(::pipe(pipeEnds), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The child: save 1, 2, 3, ... and say each one that returned, until it is killed.
                ::close(pipeEnds[0]);
                for (int value = 1;; ++value) {
                    road.save(dir, value);
                    if (::write(pipeEnds[1], &value, sizeof value) != sizeof value) ::_exit(3);
                }
            }
            ::close(pipeEnds[1]);
            // Mostly a kill among later saves (after the first one returned), sometimes one during
            // the very first save, when there is no earlier store to fall back on.
            int last = 0;
            if (k % 8 != 0) {
                ASSERT_EQ(::read(pipeEnds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
            }
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << road.name << ": the saving child ended by itself";
            for (int value = 0; ::read(pipeEnds[0], &value, sizeof value) == sizeof value;)
                last = value;
            ::close(pipeEnds[0]);
            ++kills;

            // As the next start of the game finds it.
            engine::Engine::Reset();
            engine::Application::SetPersistentDataPath(dir.string());
            const std::optional<int> read = road.read(dir);
            if (last == 0) {
                EXPECT_TRUE(!read || *read == 1) << road.name << ", kill " << k << ": read " << *read;
            } else {
                ASSERT_TRUE(read.has_value()) << road.name << ", kill " << k << ": nothing after " << last;
                EXPECT_TRUE(*read == last || *read == last + 1)
                    << road.name << ", kill " << k << ": " << *read << " after " << last << " had returned";
            }
            EXPECT_FALSE(SomethingSetAside(dir)) << road.name << ", kill " << k << ": a file was set aside";
        }
    }
    std::printf("%s: kills tried: %d\n", road.name, kills);
    RecordProperty("kills", kills);
}

std::string RoadName(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"PlayerPrefs", "Progress", "SocialState"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EverySaveRoad, CrashSafeSaving, ::testing::Values(0, 1, 2), RoadName);

} // namespace
} // namespace gloamwick::testing
