// A level's physics, once through the engine layer and once written straight against Box2D: one dynamic
// player pushed by forces, 12 kinematic guards on patrol, 400 static wall boxes and 60 trigger zones;
// per physics step 12 line-of-sight casts (guard to player, walls only) and one overlap circle around
// the player. Each iteration runs 1,000 physics steps. The ratio of the two is printed at the end.
// A second pair runs the guards as the game's own guards move: each guard writes its transform and then
// casts towards the player, so every cast follows a fresh write.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/ProjectSettings.h"
#include "engine/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// At kDt = 0.02 s, 1,000 steps make 20 s of simulated time per iteration.
constexpr int kSteps = 1000;
constexpr float kDt = 0.02f;
constexpr int kGuards = 12;
// Used as bit positions: a cast against walls only uses the mask 1 << 8 = 256.
constexpr int kWallLayer = 8, kZoneLayer = 9, kGuardLayer = 10;

// The level's layout, shared by both versions.
struct Layout {
    // w and h are full side lengths. The engine's box takes them as they are, while Box2D's
    // SetAsBox wants half of each.
    struct Wall {
        float x, y, w, h;
    };
    struct Zone {
        float x, y;
    };
    std::vector<Wall> walls;
    std::vector<Zone> zones;
    std::vector<b2Vec2> guardCentres;

    Layout() {
        // A 20 x 20 lattice with 5 units between centres, from 0 to 95, where lying and standing
        // walls alternate. Wall (0, 0) is 3.0 x 0.4 and wall (0, 1) is 0.4 x 3.0.
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j < 20; ++j) {
                const bool across = (i + j) % 2 == 0;
                walls.push_back({i * 5.0f, j * 5.0f, across ? 3.0f : 0.4f, across ? 0.4f : 3.0f});
            }
        // A small generator with a fixed start, so the zones do not depend on a library's
        // distributions. The unsigned product wraps by design. The upper 24 bits divided by 2^24
        // give a value from 0 up to but not including 1, and 24 bits fit a float exactly.
        unsigned seed = 12345;
        auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        // Zone centres lie between 2.5 and 92.5 on both axes. Braces evaluate left to right, so x
        // takes the first number and y the second.
        for (int i = 0; i < 60; ++i)
            zones.push_back({2.5f + next() * 90.0f, 2.5f + next() * 90.0f});
        // Four columns by three rows. Guard 5 has k % 4 = 1 and k / 4 = 1, which puts its centre
        // at (37.5, 42.5).
        for (int k = 0; k < kGuards; ++k)
            guardCentres.emplace_back(12.5f + 25.0f * (k % 4), 12.5f + 30.0f * (k / 4));
    }
};

const Layout& TheLayout() {
    static const Layout layout;
    return layout;
}

// Depends on the tick alone, so both versions push alike. The two axes have different periods,
// which makes the player wander instead of circling. With mass 1 and damping 5, the full 40 on one
// axis would settle at 40 / 5 = 8 units per second.
b2Vec2 PlayerForce(int t) {
    return b2Vec2(40.0f * std::cos(t * 0.011f), 40.0f * std::sin(t * 0.017f));
}
// A circle of radius 3 around the guard's centre, shifted by k radians so that the guards are out
// of phase. Each tick turns it 0.02 radians, about 0.06 units, or 3 units per second at kDt.
b2Vec2 GuardTarget(int k, int t) {
    const b2Vec2 c = TheLayout().guardCentres[k];
    return b2Vec2(c.x + 3.0f * std::cos(t * 0.02f + k), c.y + 3.0f * std::sin(t * 0.02f + k));
}

// ---- through the engine ----------------------------------------------------------------------------

// How the guards move: driven by the physics step, or by writing their transforms just before they look.
enum class GuardMotion { MovePosition, TransformWrite };

// Sits on the player's own object, so the trigger messages it counts are the player's; the guards'
// are added by GuardCounter.
class Driver : public engine::MonoBehaviour {
  public:
    GuardMotion motion = GuardMotion::MovePosition;
    engine::Rigidbody2D* player = nullptr;
    std::vector<engine::Rigidbody2D*> guards;
    int tick = 0;
    // Gathers the query results so that they are used and the compiler cannot drop the work.
    double sink = 0.0;
    int messages = 0;

    void FixedUpdate() override {
        const b2Vec2 f = PlayerForce(tick);
        player->AddForce(engine::Vector2(f.x, f.y));
        // Read once before the guards move, so the twelve casts and the overlap circle share one
        // target point. RawLevel::Step does the same.
        const engine::Vector2 at = player->position();
        for (int k = 0; k < kGuards; ++k) {
            const b2Vec2 target = GuardTarget(k, tick);
            // The same index k picks the guard and its path, so guards must be filled in the order
            // of GuardTarget. In the transform case the position read for the cast right after has
            // to reflect the write, and that is the cost this mode measures.
            if (motion == GuardMotion::MovePosition)
                guards[k]->MovePosition(engine::Vector2(target.x, target.y));
            else
                guards[k]->transform()->SetPosition(engine::Vector3(target.x, target.y, 0.0f));
            const engine::RaycastHit2D hit =
                engine::Physics2D::Linecast(guards[k]->position(), at, 1 << kWallLayer);
            sink += hit ? hit.distance() : 0.0;
        }
        sink += static_cast<double>(engine::Physics2D::OverlapCircleAll(at, 2.0f).size());
        ++tick;
    }
    void OnTriggerEnter2D(engine::Collider2D*) override { ++messages; }
    void OnTriggerExit2D(engine::Collider2D*) override { ++messages; }
};

// Counts a guard's trigger messages into the driver's, so that both versions count the same events.
class GuardCounter : public engine::MonoBehaviour {
  public:
    // Must be set before the first message arrives; BuildEngineLevel does so as it adds the
    // component, before the first step.
    Driver* driver = nullptr;
    void OnTriggerEnter2D(engine::Collider2D*) override { ++driver->messages; }
    void OnTriggerExit2D(engine::Collider2D*) override { ++driver->messages; }
};

// Builds the same level as RawLevel's constructor, so a change to sizes, damping or layers belongs
// in both. The returned driver lives in the engine's scene and must not be used after the next
// Engine::Reset.
Driver* BuildEngineLevel(GuardMotion motion) {
    using namespace engine;
    Engine::Reset();
    ProjectSettings::SetLayerName(kWallLayer, "Walls");
    ProjectSettings::SetLayerName(kZoneLayer, "Zones");
    ProjectSettings::SetLayerName(kGuardLayer, "Guards");
    Physics2D::SetGravity(Vector2(0, 0));
    const Layout& layout = TheLayout();
    for (const auto& w : layout.walls) {
        GameObject* go = GameObject::Create("Wall");
        go->SetLayer(kWallLayer);
        go->transform()->SetPosition(Vector3(w.x, w.y, 0));
        go->AddComponent<BoxCollider2D>()->SetSize(Vector2(w.w, w.h));
    }
    for (const auto& z : layout.zones) {
        GameObject* go = GameObject::Create("Zone");
        go->SetLayer(kZoneLayer);
        go->transform()->SetPosition(Vector3(z.x, z.y, 0));
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(Vector2(2, 2));
        box->SetIsTrigger(true);
    }
    GameObject* player = GameObject::Create("Player");
    player->transform()->SetPosition(Vector3(2.5f, 2.5f, 0));
    player->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
    auto* body = player->AddComponent<Rigidbody2D>();
    // Matches linearDamping and fixedRotation in the raw version.
    body->SetDrag(5.0f);
    body->SetFreezeRotation(true);
    auto* driver = player->AddComponent<Driver>();
    driver->motion = motion;
    driver->player = body;
    for (int k = 0; k < kGuards; ++k) {
        GameObject* go = GameObject::Create("Guard");
        go->SetLayer(kGuardLayer);
        // Starts on the path's point for tick 0, so the first move covers no distance.
        const b2Vec2 start = GuardTarget(k, 0);
        go->transform()->SetPosition(Vector3(start.x, start.y, 0));
        go->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
        auto* guard = go->AddComponent<Rigidbody2D>();
        guard->SetBodyType(RigidbodyType2D::Kinematic);
        driver->guards.push_back(guard);
        go->AddComponent<GuardCounter>()->driver = driver;
    }
    // Runs before the timed loop, so start-up work is not measured.
    Engine::Step(0.0); // Start
    return driver;
}

// The level is built once and keeps running across iterations: tick goes on counting, so the
// guards do not jump back. The message count is divided by the iterations, which lets it be
// compared with the raw version's. Both values are read before the reset destroys the driver.
void RunEngine(benchmark::State& state, GuardMotion motion) {
    Driver* driver = BuildEngineLevel(motion);
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i)
            engine::Engine::Step(kDt);
    }
    benchmark::DoNotOptimize(driver->sink);
    state.counters["messages"] = benchmark::Counter(driver->messages, benchmark::Counter::kAvgIterations);
    engine::Engine::Reset();
}
void EngineLayer(benchmark::State& state) {
    RunEngine(state, GuardMotion::MovePosition);
}
void EngineMoveThenLook(benchmark::State& state) {
    RunEngine(state, GuardMotion::TransformWrite);
}

// ---- straight on Box2D -----------------------------------------------------------------------------

struct RawLevel : b2ContactListener {
    GuardMotion motion = GuardMotion::MovePosition;
    std::unique_ptr<b2World> world;
    b2Body* player = nullptr;
    std::vector<b2Body*> guards;
    // Guard and zone pairs that overlapped in the previous step and in the current one; the
    // difference between them gives the enter and exit events.
    std::vector<std::pair<b2Fixture*, b2Fixture*>> guardZones, guardZonesNow;
    int tick = 0;
    double sink = 0.0;
    int messages = 0;

    // Only contacts with a sensor count, which here means the player touching a zone. Bumps
    // against walls or guards are ignored, as the engine version counts trigger messages only.
    void BeginContact(b2Contact* c) override {
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) ++messages;
    }
    void EndContact(b2Contact* c) override {
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) ++messages;
    }

    explicit RawLevel(GuardMotion motion) : motion(motion) {
        world = std::make_unique<b2World>(b2Vec2(0, 0));
        world->SetAllowSleeping(false);
        // The world keeps this raw pointer, so the level must stay at its address and must not be
        // copied or moved.
        world->SetContactListener(this);
        const Layout& layout = TheLayout();
        // CreateFixture copies the shape, so the callers may pass locals. Category bits are 16
        // wide, hence the modulo: layer 8 becomes 256 and layer 10 becomes 1024.
        auto fixture = [](b2Body* body, const b2Shape& shape, int layer, bool sensor) {
            b2FixtureDef def;
            def.shape = &shape;
            def.density = 1.0f;
            def.friction = 0.4f;
            def.isSensor = sensor;
            def.filter.categoryBits = static_cast<uint16>(1u << (layer % 16));
            body->CreateFixture(&def);
        };
        for (const auto& w : layout.walls) {
            b2BodyDef def;
            def.position.Set(w.x, w.y);
            b2PolygonShape box;
            // SetAsBox takes half sizes: a 3.0 x 0.4 wall is passed as 1.5 and 0.2.
            box.SetAsBox(w.w / 2, w.h / 2);
            fixture(world->CreateBody(&def), box, kWallLayer, false);
        }
        for (const auto& z : layout.zones) {
            b2BodyDef def;
            def.position.Set(z.x, z.y);
            b2PolygonShape box;
            box.SetAsBox(1, 1);
            fixture(world->CreateBody(&def), box, kZoneLayer, true);
        }
        b2CircleShape circle;
        circle.m_radius = 0.4f;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(2.5f, 2.5f);
        def.linearDamping = 5.0f;
        def.fixedRotation = true;
        player = world->CreateBody(&def);
        fixture(player, circle, 0, false);
        // The circle's density would give a mass of about 3.14 * 0.4 * 0.4 = 0.50; it is replaced
        // by 1. This has to follow the fixture, because creating one with density recomputes the
        // mass.
        b2MassData mass;
        player->GetMassData(&mass);
        mass.mass = 1.0f;
        player->SetMassData(&mass);
        for (int k = 0; k < kGuards; ++k) {
            b2BodyDef g;
            g.type = b2_kinematicBody;
            g.position = GuardTarget(k, 0);
            b2Body* guard = world->CreateBody(&g);
            fixture(guard, circle, kGuardLayer, false);
            guards.push_back(guard);
        }
    }

    // Finds the nearest matching fixture. Box2D reports hits in no set order. Returning -1 skips a
    // fixture, and returning t cuts the ray there, so later reports can only be nearer. Hits at
    // 0.8 and then 0.3 leave 0.3; a fraction still at -1 means nothing was hit.
    struct Closest : b2RayCastCallback {
        uint16 mask = 0;
        float fraction = -1.0f;
        float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float t) override {
            if ((f->GetFilterData().categoryBits & mask) == 0) return -1.0f;
            fraction = t;
            return t;
        }
    };

    // Lets a lambda serve as the query callback. Returning true continues the query, false would
    // end it.
    template <class F> struct Query : b2QueryCallback {
        F f;
        explicit Query(F f) : f(f) {}
        bool ReportFixture(b2Fixture* fixture) override { return f(fixture); }
    };

    // Follows the order of Driver::FixedUpdate: force, guard moves with their casts, the overlap
    // circle, and then the physics step.
    void Step() {
        player->ApplyForceToCenter(PlayerForce(tick), true);
        const b2Vec2 at = player->GetPosition();
        for (int k = 0; k < kGuards; ++k) {
            // The velocity is chosen so that one step lands exactly on the target: 0.06 units in
            // 0.02 s needs 3 units per second. The body stays put until world->Step, so this cast
            // starts from the old position, while SetTransform moves the guard at once.
            if (motion == GuardMotion::MovePosition)
                guards[k]->SetLinearVelocity((1.0f / kDt) *
                                             (GuardTarget(k, tick) - guards[k]->GetPosition()));
            else
                guards[k]->SetTransform(GuardTarget(k, tick), guards[k]->GetAngle());
            Closest cast;
            cast.mask = 1u << kWallLayer;
            const b2Vec2 from = guards[k]->GetPosition();
            // Box2D asserts that a ray has a length, so a guard exactly on the player's position
            // skips the cast and adds 0.
            if ((at - from).LengthSquared() > 0.0f) world->RayCast(&cast, from, at);
            // The fraction is relative to the ray's length: 0.25 of a 20-unit ray is a distance of
            // 5.
            sink += cast.fraction >= 0.0f ? cast.fraction * (at - from).Length() : 0.0;
        }
        {
            b2CircleShape circle;
            circle.m_radius = 2.0f;
            b2Transform xf(at, b2Rot(0));
            std::vector<b2Fixture*> found;
            // The box query only compares enlarged bounding boxes, so it can report fixtures
            // outside the circle; the exact shape test removes them. Child index 0 is enough, as
            // circles and polygons have a single child.
            Query query([&](b2Fixture* f) {
                if (b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
                    found.push_back(f);
                return true;
            });
            b2AABB box;
            box.lowerBound = at - b2Vec2(2, 2);
            box.upperBound = at + b2Vec2(2, 2);
            world->QueryAABB(&query, box);
            sink += static_cast<double>(found.size());
        }
        // Guards against the static zones: Box2D pairs nothing without a dynamic body.
        guardZonesNow.clear();
        for (b2Body* guard : guards) {
            // Each guard has exactly one fixture, so the head of the list is its circle.
            b2Fixture* mine = guard->GetFixtureList();
            Query query([&](b2Fixture* f) {
                if (f->IsSensor() && f->GetBody()->GetType() == b2_staticBody &&
                    b2TestOverlap(mine->GetShape(), 0, f->GetShape(), 0, guard->GetTransform(),
                                  f->GetBody()->GetTransform()))
                    guardZonesNow.emplace_back(mine, f);
                return true;
            });
            world->QueryAABB(&query, mine->GetAABB(0));
        }
        // set_symmetric_difference needs both lists sorted; guardZones was sorted here in the step
        // before. Pairs found in only one list have just begun or ended: with A and B before and B
        // and C now, A and C remain, which makes two messages.
        std::sort(guardZonesNow.begin(), guardZonesNow.end());
        std::vector<std::pair<b2Fixture*, b2Fixture*>> changed;
        std::set_symmetric_difference(guardZones.begin(), guardZones.end(), guardZonesNow.begin(),
                                      guardZonesNow.end(), std::back_inserter(changed));
        messages += static_cast<int>(changed.size());
        // The current pairs become the previous ones for the next step, and swapping keeps the
        // storage of both vectors.
        guardZones.swap(guardZonesNow);

        // 8 velocity iterations and 3 position iterations. The time step must be the kDt used for
        // the guards' velocities, or they would miss their targets.
        world->Step(kDt, 8, 3);
        // The velocity was meant for this step only.
        for (b2Body* guard : guards)
            guard->SetLinearVelocity(b2Vec2(0, 0));
        ++tick;
    }
};

// As in RunEngine, one level runs through the iterations, with its construction outside the timed
// loop.
void RunRaw(benchmark::State& state, GuardMotion motion) {
    RawLevel level(motion);
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i)
            level.Step();
    }
    benchmark::DoNotOptimize(level.sink);
    state.counters["messages"] = benchmark::Counter(level.messages, benchmark::Counter::kAvgIterations);
}
void RawBox2D(benchmark::State& state) {
    RunRaw(state, GuardMotion::MovePosition);
}
void RawMoveThenLook(benchmark::State& state) {
    RunRaw(state, GuardMotion::TransformWrite);
}

} // namespace

// Repeated and interleaved, so that both versions meet the same load on a busy machine; the ratio uses
// each version's fastest repetition, the one least disturbed.
BENCHMARK(RawBox2D)->Apply([](benchmark::internal::Benchmark* b) { bench::Repeated(b, 10); });
BENCHMARK(EngineLayer)->Apply([](benchmark::internal::Benchmark* b) { bench::Repeated(b, 10); });
// This pair differs from the one above only in GuardMotion; the layout, forces and queries are the
// same.
BENCHMARK(RawMoveThenLook)->Apply([](benchmark::internal::Benchmark* b) { bench::Repeated(b, 10); });
BENCHMARK(EngineMoveThenLook)->Apply([](benchmark::internal::Benchmark* b) { bench::Repeated(b, 10); });

int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    bench::RunInterleaved(argc, argv, reporter);
    auto ratio = [&](const char* label, const char* engine, const char* raw) {
        // Nothing is printed unless the ratio is above zero.
        if (const double r = reporter.Ratio(engine, raw); r > 0.0)
            std::printf("%s / raw Box2D (fastest runs): %.2fx (goal: at most 1.30x)\n", label, r);
    };
    // The names must match the registered benchmark functions, with the engine version first: 2.6
    // ms against 2.0 ms reads 1.30x.
    ratio("engine layer, guards moved by the step", "EngineLayer", "RawBox2D");
    ratio("engine layer, guards that move then look", "EngineMoveThenLook", "RawMoveThenLook");
    benchmark::Shutdown();
    // The goal is only printed; missing it does not change the exit code.
    return 0;
}
