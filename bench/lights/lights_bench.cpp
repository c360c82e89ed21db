// Twelve guards' cone lights moving every frame among 400 wall boxes that obstruct light, with each
// guard's vision sensor testing 20 targets per frame. Each iteration runs 1,000 frames: once with the
// light kit's outlines, once with a brute-force reference that casts one Box2D ray per degree of
// each cone. The ratio of the two and the share of a 60 Hz frame are printed at the end.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/gameplay/level/VisionTarget.h"
#include "game/guards/VisionSensor.h"
#include "kits/lights/LightObstructor.h"
#include "kits/lights/RadialLight.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Compares two ways of finding the outline of moving cone lights in the same level, with a third
// run as the baseline. Each benchmark owns a Level, and a frame is made by hand: Move places the
// guards, the outlines are computed, and Sight runs the sensors. The engine is not stepped inside
// the timed loops, so a cone's outline is brought up to date only by the explicit Refresh. Since
// all three share Move and Sight, main can subtract the SightOnly time to compare the outlines
// alone.
constexpr int kFrames = 1000;
constexpr int kGuards = 12;
constexpr int kTargets = 20;
constexpr int kWallLayer = 8, kTargetLayer = 10;
constexpr float kRadius = 6.0f, kCone = 90.0f;

// Constructor and destructor both reset the one engine, so two Levels must not be alive together,
// and the raw pointers held here are good only as long as the Level is.
struct Level {
    std::vector<lights::RadialLight*> cones;
    std::vector<gloamwick::VisionSensor*> sensors;

    Level() {
        engine::Engine::Reset();
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j < 20; ++j) {
                // Long and upright walls alternate like a chessboard on a grid 5 units apart, so
                // the cones meet edges in both directions.
                const bool across = (i + j) % 2 == 0;
                engine::GameObject* wall = engine::GameObject::Create("wall");
                wall->SetLayer(kWallLayer);
                wall->transform()->SetPosition({i * 5.0f, j * 5.0f, 0});
                wall->AddComponent<engine::BoxCollider2D>()->SetSize(across ? engine::Vector2(3.0f, 0.4f)
                                                                            : engine::Vector2(0.4f, 3.0f));
                wall->AddComponent<lights::LightObstructor>();
            }
        for (int t = 0; t < kTargets; ++t) {
            engine::GameObject* target = engine::GameObject::Create("target");
            target->SetLayer(kTargetLayer);
            // Spreads the targets over the level: x grows by 4.7 each time while y repeats every
            // seven targets in steps of 11.7. Target 8 stands at x = 40.1, y = 14.2.
            target->transform()->SetPosition(
                {2.5f + 4.7f * t, 2.5f + 3.9f * static_cast<float>(t % 7) * 3.0f, 0});
            target->AddComponent<gloamwick::VisionTarget>();
        }
        for (int k = 0; k < kGuards; ++k) {
            engine::GameObject* guard = engine::GameObject::Create("cone");
            auto* light = guard->AddComponent<lights::RadialLight>();
            light->SetConeAngle(kCone);
            light->SetRadius(kRadius);
            auto* sensor = guard->AddComponent<gloamwick::VisionSensor>();
            // A bit mask, not a layer number: layer 8 becomes 256. The reference rays below use
            // the same mask, so walls stop both.
            sensor->BlockingLayers = 1 << kWallLayer;
            cones.push_back(light);
            sensors.push_back(sensor);
        }
        // Puts the guards on their circles before the first step, so that they do not start it at
        // the origin.
        Move(0);
        engine::Engine::StepFrames(1, 1.0 / 60.0); // starts the sensors, which find their targets
    }
    ~Level() { engine::Engine::Reset(); }

    // Each guard walks its own circle and turns as it goes.
    void Move(int frame) {
        for (int k = 0; k < kGuards; ++k) {
            // The angle in radians: 0.01 per frame, with each guard one radian ahead of the one
            // before. 1,000 frames make about 1.6 turns, and the result depends on the frame
            // number alone, so every benchmark repeats the same path.
            const float a = 0.01f * static_cast<float>(frame) + static_cast<float>(k);
            // Circle centres form four columns and three rows: guard 6 has column 2 and row 1, so
            // its centre is (62.5, 42.5).
            const float cx = 12.5f + 25.0f * static_cast<float>(k % 4),
                        cy = 12.5f + 30.0f * static_cast<float>(k / 4);
            engine::Transform* t = cones[static_cast<std::size_t>(k)]->transform();
            t->SetPosition({cx + 6.0f * std::cos(a), cy + 6.0f * std::sin(a), 0});
            // The factor turns radians into degrees, so a guard turns by about 0.57 degrees per
            // frame.
            t->SetEulerAngles({0, 0, a * 57.29578f});
        }
    }
    void Sight() {
        for (auto* sensor : sensors)
            sensor->UpdatePass();
    }
};

void KitOutlines(benchmark::State& state) {
    Level level;
    std::size_t points = 0;
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            level.Move(f);
            for (auto* cone : level.cones) {
                cone->Refresh();
                points += cone->edgePoints().size();
            }
            level.Sight();
        }
    }
    // Averaged over every refresh: 240,000 points in one iteration are 20 for each of its 12,000
    // refreshes.
    state.counters["points per light"] =
        static_cast<double>(points) / (static_cast<double>(state.iterations()) * kFrames * kGuards);
}

// One ray per degree of each cone, stopped by the walls or the radius.
void RayPerDegree(benchmark::State& state) {
    Level level;
    std::vector<engine::Vector2> outline;
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            level.Move(f);
            for (auto* cone : level.cones) {
                // Clearing keeps the vector's capacity, so the reference does not pay for growing
                // it again for each cone.
                outline.clear();
                const engine::Vector3 p = cone->transform()->position();
                const engine::Vector2 origin(p.x, p.y);
                const float start = cone->facing() - kCone * 0.5f;
                // Both edges are included, which makes 91 rays for 90 degrees. A cone facing 30
                // degrees is swept from -15 to 75.
                for (int d = 0; d <= static_cast<int>(kCone); ++d) {
                    const float rad = (start + static_cast<float>(d)) * 0.017453292f;
                    const engine::Vector2 dir(std::cos(rad), std::sin(rad));
                    const engine::RaycastHit2D hit =
                        engine::Physics2D::Raycast(origin, dir, kRadius, 1 << kWallLayer);
                    outline.push_back(hit ? hit.point() : origin + dir * kRadius);
                }
            }
            level.Sight();
        }
    }
    benchmark::DoNotOptimize(outline.data());
}

// The frames' sight and moves alone, so that the outlines' own share shows.
void SightOnly(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            level.Move(f);
            level.Sight();
        }
    }
}

} // namespace

BENCHMARK(RayPerDegree)->Apply([](benchmark::internal::Benchmark* b) { bench::Repeated(b, 5); });
BENCHMARK(SightOnly)->Apply([](benchmark::internal::Benchmark* b) { bench::Repeated(b, 5); });
BENCHMARK(KitOutlines)->Apply([](benchmark::internal::Benchmark* b) { bench::Repeated(b, 5); });

int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    bench::RunInterleaved(argc, argv, reporter);
    // A filter can leave benchmarks out, so both are looked up with count before operator[] would
    // add them as 0.
    if (reporter.times.count("RayPerDegree") && reporter.times.count("KitOutlines") &&
        reporter.times["KitOutlines"] > 0.0) {
        const double kit = reporter.times["KitOutlines"], rays = reporter.times["RayPerDegree"];
        // The times are read as milliseconds for one iteration of 1,000 frames: 500 gives 0.5 ms
        // per frame, 3 % of a 60 Hz frame, against a budget of 1.667 ms. This includes Move and
        // Sight, not just the outlines.
        const double frameMs = kit / kFrames, budgetMs = 0.1 * 1000.0 / 60.0;
        std::printf("ray per degree / kit outlines (fastest runs): %.2fx (goal: at least 5x)\n", rays / kit);
        // Taking the common part off both sides shows the outlines' own ratio: with rays 2600, kit
        // 500 and sight 100, 5.2x becomes 2500 / 400 = 6.25x. When noise makes the kit no slower
        // than sight alone, the difference would be zero or negative, so nothing is printed.
        if (const auto sight = reporter.times.find("SightOnly");
            sight != reporter.times.end() && kit > sight->second)
            std::printf("outlines alone, ray per degree / kit: %.2fx\n",
                        (rays - sight->second) / (kit - sight->second));
        std::printf(
            "12-light frame with the kit: %.3f ms, %.1f %% of a 60 Hz frame (goal: under 10 %%, %.3f ms)\n",
            frameMs, 100.0 * frameMs / (1000.0 / 60.0), budgetMs);
    }
    benchmark::Shutdown();
    return 0;
}
