// Level 1 played headless for 3,000 frames: the player sweeps the stains row by row, once with the
// clean trigger held and once walking the same route without it. Prints the mean and p99 frame time
// of the cleaning run, and the cleaning's share (the difference between the two runs' means, over
// the cleaning run's mean). Goal: p99 under 1 ms on one core.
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
#include "game/gameplay/player/PlayerController.h"
#include "game/guards/GuardController.h"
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

// The frame times of one run of the route, in microseconds.
std::vector<double> RunRoute(bool cleaning) {
    const fs::path user = fs::temp_directory_path() / "gloamwick-level-bench";
    fs::remove_all(user);
    engine::Debug::SetConsoleLevel(engine::LogType::Error);
    engine::Application::SetPersistentDataPath(user.string());
    engine::ContentFolder::SetRoot(fs::path(GLOAMWICK_SOURCE_DIR) / "content");
    gloamwick::farrowgate::PromotionSettings::Install(gloamwick::farrowgate::PromotionSettings{});
    engine::Engine::Reset();
    engine::Time::SetTimeScale(1.0f);
    engine::Social::SetActive(std::make_unique<engine::LocalSocialPlatform>());
    engine::ContentFolder::LoadProject();
    auto input = std::make_unique<gloamwick::testing::ScriptedInput>();
    engine::SceneManager::LoadSceneImmediate(0);
    for (int i = 0; i < 300 && engine::SceneManager::GetActiveScene().buildIndex() != kMenuScene; ++i)
        Step();
    input->Attach(1);
    for (int i = 0; i < 3; ++i)
        Step();
    engine::SceneManager::LoadSceneImmediate(1);
    for (int i = 0; i < 5; ++i)
        Step();
    // The route crosses the guards' rounds: they are taken off, so that no catch reloads the level
    // under the sweep (bench/guards measures the guards).
    for (gloamwick::GuardController* guard : engine::Object::FindObjectsOfType<gloamwick::GuardController>())
        guard->gameObject()->SetActive(false);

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
    fs::remove_all(user);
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

} // namespace

BENCHMARK_MAIN();
