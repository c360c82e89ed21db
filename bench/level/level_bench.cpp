// Level 1 played headless for 3,000 frames: the player sweeps the stains row by row, once with the
// clean trigger held and once walking the same route without it. Prints the mean and p99 frame time
// of the cleaning run, and the cleaning's share (the difference between the two runs' means, over
// the cleaning run's mean). Goal: p99 under 1 ms on one core.
//
// Every playable level (tests/support/LevelRoute.h: the gameplay scenes of the build list that have
// content) with its scripted run from the menus: the levels' driver (tests/support/LevelDriver.h)
// finishes it through the game's own input with the guards on their rounds (the deliveries, the
// stains to the goal, the exit), then the level-end panel. Prints each level's mean and p99 frame time and
// the worst. Goal: the worst p99 under 10 % of a 60 Hz frame (1,667 us).
//
// The start of the game to the first frame of the menus, in wall-clock time and in frames. Goal:
// under 1 s.
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/content/Application.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneManager.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/social/LocalSocialPlatform.h"
#include "engine/social/Social.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionSettings.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/RunLoop.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/presentation/LevelEndPanel.h"
#include "tests/support/LevelDriver.h"
#include "tests/support/LevelRoute.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/StainSweep.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numeric>
#include <vector>

namespace {

namespace fs = std::filesystem;
using gloamwick::PlayerController;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 3000;
constexpr int kMenuScene = 33;

void Step() {
    engine::Engine::Step(kFrame);
    gloamwick::farrowgate::native::RunLoop::main().tick(kFrame);
}

const fs::path& UserFolder() {
    static const fs::path user = fs::temp_directory_path() / "gloamwick-level-bench";
    return user;
}

// A fresh start of the game on an empty user folder, before its first frame.
void StartTheGame() {
    fs::remove_all(UserFolder());
    engine::Debug::SetConsoleLevel(engine::LogType::Error);
    engine::Application::SetPersistentDataPath(UserFolder().string());
    engine::ContentFolder::SetRoot(fs::path(GLOAMWICK_SOURCE_DIR) / "content");
    gloamwick::farrowgate::PromotionSettings::Install(gloamwick::farrowgate::PromotionSettings{});
    engine::Engine::Reset();
    engine::Time::SetTimeScale(1.0f);
    engine::Social::SetActive(std::make_unique<engine::LocalSocialPlatform>());
    engine::ContentFolder::LoadProject();
    engine::SceneManager::LoadSceneImmediate(0);
}

// Steps until the menus are the active scene: the frames it took.
int StepToTheMenus() {
    int frames = 0;
    for (; frames < 600 && engine::SceneManager::GetActiveScene().buildIndex() != kMenuScene; ++frames)
        Step();
    return frames;
}

// A fresh start of the game up to the menus, with a pad attached there (a few frames later).
std::unique_ptr<gloamwick::testing::ScriptedInput> StartWithAPad() {
    StartTheGame();
    auto input = std::make_unique<gloamwick::testing::ScriptedInput>();
    StepToTheMenus();
    input->Attach(1);
    for (int i = 0; i < 3; ++i)
        Step();
    return input;
}

// The frame times of one run of the route, in microseconds.
std::vector<double> RunRoute(bool cleaning) {
    auto input = StartWithAPad();
    engine::SceneManager::LoadSceneImmediate(1);
    for (int i = 0; i < 5; ++i)
        Step();
    // The route crosses the guards' rounds (bench/guards measures the guards).
    gloamwick::testing::SendGuardsOff();

    auto& body = *engine::Object::FindObjectOfType<PlayerController>()->GetComponent<engine::Rigidbody2D>();
    const std::vector<gloamwick::testing::SweepRow> rows = gloamwick::testing::StainSweepRows();
    input->Trigger(engine::GamepadAxis::RightTrigger, cleaning ? 1.0f : 0.0f);
    std::vector<double> times;
    times.reserve(kFrames);
    std::size_t next = 0;
    bool walking = false;
    for (int frame = 0; frame < kFrames; ++frame) {
        if (!walking || body.position().x >= rows[next % rows.size()].endX) {
            if (walking) ++next;
            body.SetPosition(rows[next % rows.size()].start);
            body.SetVelocity(engine::Vector2(0, 0));
            input->Stick(1, 0);
            walking = true;
        }
        const auto from = std::chrono::steady_clock::now();
        Step();
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count());
    }
    input.reset();
    engine::Engine::Reset();
    fs::remove_all(UserFolder());
    return times;
}

// The frame times of `level`'s scripted run, in microseconds: a fresh start of the game, from the
// menus into the level (untimed), then the level's start, the driver's run to the exit and the
// level-end panel; again until at least kFrames frames are timed.
std::vector<double> RunLevel(int level) {
    std::vector<double> times;
    times.reserve(kFrames + 1000);
    while (times.size() < static_cast<std::size_t>(kFrames)) {
        auto input = StartWithAPad();
        auto timed = [&] {
            const auto from = std::chrono::steady_clock::now();
            Step();
            times.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count());
        };
        gloamwick::testing::RunLog::Get() = {};
        gloamwick::testing::RunLog::Listen();
        using gloamwick::testing::LevelRoute;
        LevelRoute::StartFromTheMenus(level);
        for (int i = 0; i < 1200 && !(engine::SceneManager::GetActiveScene().buildIndex() == level &&
                                      LevelRoute::Player() != nullptr);
             ++i)
            Step();
        if (LevelRoute::Player() == nullptr) break;
        for (int i = 0; i < 5; ++i)
            timed();
        gloamwick::testing::LevelDriver driver(*input, [&](int frames) {
            for (int i = 0; i < frames; ++i)
                timed();
        });
        if (!driver.Finish()) {
            std::printf("level %d: the scripted run did not finish: %s\n", level, driver.Failure().c_str());
            break;
        }
        for (int i = 0; i < 180; ++i)
            timed();
        input.reset();
        engine::Engine::Reset();
    }
    fs::remove_all(UserFolder());
    return times;
}

double Mean(const std::vector<double>& t) {
    return std::accumulate(t.begin(), t.end(), 0.0) / static_cast<double>(t.size());
}
double P99(std::vector<double> t) {
    std::sort(t.begin(), t.end());
    return t[static_cast<std::size_t>(static_cast<double>(t.size() - 1) * 0.99)];
}

void BM_LevelOneCleanRoute(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<double> cleaning = RunRoute(true);
        const std::vector<double> walking = RunRoute(false);
        const double mean = Mean(cleaning), p99 = P99(cleaning);
        state.counters["mean_us"] = mean;
        state.counters["p99_us"] = p99;
        const double share = (mean - Mean(walking)) / mean; // below 0: lost in the noise
        state.counters["clean_share"] = share;
        std::printf(
            "level 1, %d frames: mean %.1f us, p99 %.1f us (goal under 1000 us); cleaning's share %.1f %%\n",
            kFrames, mean, p99, 100.0 * share);
    }
}

BENCHMARK(BM_LevelOneCleanRoute)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EveryLevel(benchmark::State& state) {
    constexpr double kBudgetUs = 1e6 / 60.0 / 10.0;
    for (auto _ : state) {
        engine::ContentFolder::SetRoot(fs::path(GLOAMWICK_SOURCE_DIR) / "content");
        const std::vector<int> levels = gloamwick::testing::PlayableLevels();
        double worst = 0.0;
        int worstLevel = 0;
        for (int level : levels) {
            const std::vector<double> times = RunLevel(level);
            if (times.empty()) continue;
            const double p99 = P99(times);
            std::printf("level %d, %zu frames: mean %.1f us, p99 %.1f us, longest %.1f us\n", level,
                        times.size(), Mean(times), p99, *std::max_element(times.begin(), times.end()));
            state.counters["p99_us_level" + std::to_string(level)] = p99;
            if (p99 > worst) {
                worst = p99;
                worstLevel = level;
            }
        }
        state.counters["worst_p99_us"] = worst;
        std::printf("worst: level %d, p99 %.1f us (goal under %.0f us, 10 %% of a 60 Hz frame): %s\n",
                    worstLevel, worst, kBudgetUs, worst < kBudgetUs ? "met" : "NOT met");
    }
}

BENCHMARK(BM_EveryLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the game's start (the engine reset, the project and the first scene) to the end of the first
// frame the menus are the active scene.
void BM_StartUpToTheMenus(benchmark::State& state) {
    for (auto _ : state) {
        const auto from = std::chrono::steady_clock::now();
        StartTheGame();
        const int frames = StepToTheMenus();
        Step();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
        state.counters["startup_ms"] = ms;
        state.counters["startup_frames"] = frames + 1;
        std::printf(
            "start-up to the first menu frame: %.1f ms, %d frames (%.2f s of game time at 60 Hz; goal "
            "under 1 s)\n",
            ms, frames + 1, (frames + 1) / 60.0);
        engine::Engine::Reset();
        fs::remove_all(UserFolder());
    }
}

BENCHMARK(BM_StartUpToTheMenus)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
