#pragma once
// Playing the game's levels from the boot with scripted input, as a player would: `LevelRun` starts
// the game on a fresh user folder up to the menus; `LevelDriver` finishes a level through the game's
// own input actions. It steers the player with the stick along paths on the level's walkable grid
// (the guards' grid, narrowed to where the player's body fits), wipes each stain with the clean
// trigger held, carries the level's deliveries into its bins with the carry button, then walks onto
// the exit and presses the use button. Nothing is moved by hand and no developer tool is on, so a run
// is the same on every run with the runner's seed.
//
// Guards: the driver keeps out of their sight the way a careful player does. Before each step it asks
// whether a guard could see the place it steps to (within its sight range and a margin, with no wall
// between); if so it waits where it stands, and if its own place comes into reach it backs off along
// the way it came.
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/content/Application.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneManager.h"
#include "engine/content/SystemLanguage.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/social/ISocialPlatform.h"
#include "engine/social/Social.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionSettings.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/RunLoop.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ProgressRecord.h"
#include "game/gameplay/cleaning/Stain.h"
#include "game/gameplay/interaction/CarryInteractable.h"
#include "game/gameplay/interaction/Interactable.h"
#include "game/gameplay/interaction/InteractionSensor.h"
#include "game/gameplay/level/LevelExit.h"
#include "game/gameplay/level/LevelProgressTracker.h"
#include "game/gameplay/motion/GridPathMover.h"
#include "game/gameplay/player/CarriableObject.h"
#include "game/gameplay/player/CarriedObjectHolder.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/guards/DialogueWatcher.h"
#include "game/guards/GuardController.h"
#include "kits/camera/CameraBounds.h"
#include "kits/lights/RadialLight.h"
#include "kits/pathfinding/AstarPath.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/StainSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gloamwick::testing {

namespace fs = std::filesystem;

// What the game reported during a run.
struct RunLog {
    int goals = 0;
    int completed = 0;
    int delivered = 0;
    int hits = 0;
    // Frames in which a guard was chasing the player, and the guards of the last frame.
    int chaseFrames = 0;
    int conversations = 0;
    int guards = 0;
    static RunLog& Get() {
        static RunLog log;
        return log;
    }
    static void Goal() { ++Get().goals; }
    static void Completed() { ++Get().completed; }
    static void Delivered(engine::GameObject*) { ++Get().delivered; }
    static void Hit(engine::Vector2) { ++Get().hits; }
};

// A platform account that is never signed in: the level end tells so and goes on.
class OfflinePlatform final : public engine::ISocialPlatform {
  public:
    void Authenticate(std::function<void(bool)> callback) override { callback(false); }
    bool authenticated() const override { return false; }
    void ReportProgress(const std::string&, double, std::function<void(bool)> callback) override {
        callback(false);
    }
    void ReportScore(std::int64_t, const std::string&, std::function<void(bool)> callback) override {
        callback(false);
    }
    void LoadAchievements(std::function<void(std::vector<engine::Achievement>)> callback) override {
        callback({});
    }
    void ShowAchievementsUI() override {}
    void ShowDefaultAchievementCompletionBanner(bool) override {}
};

class LevelRun : public ::testing::Test {
  public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kMenuScene = 33;
    static constexpr int kSeed = 20261219;

  protected:
    LevelRun() {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        userDir_ = fs::temp_directory_path() / ("gloamwick-levels-" + std::to_string(stamp));
        engine::Debug::SetConsoleLevel(engine::LogType::Error);
        engine::Application::SetPersistentDataPath(userDir_.string());
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        engine::ContentFolder::SetRoot(fs::path(GLOAMWICK_SOURCE_DIR) / "content");
        farrowgate::PromotionSettings::Install(farrowgate::PromotionSettings{});
    }
    ~LevelRun() override {
        input_.reset();
        engine::Engine::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::ContentFolder::SetRoot(previousContent_);
        engine::Application::SetSystemLanguage(std::nullopt);
        engine::Application::SetPersistentDataPath("");
        std::error_code ec;
        fs::remove_all(userDir_, ec);
    }

    // A fresh start of the game on the same user folder, up to the menus, the pad taken up there.
    void Start() {
        input_.reset();
        engine::Engine::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::Random::InitState(kSeed);
        engine::Social::SetActive(std::make_unique<OfflinePlatform>());
        engine::ContentFolder::LoadProject();
        input_ = std::make_unique<ScriptedInput>();
        RunLog::Get() = {};
        GameEvents::add_GoalReached(&RunLog::Goal);
        GameEvents::add_LevelCompleted(&RunLog::Completed);
        GameEvents::add_ObjectDelivered(&RunLog::Delivered);
        GameEvents::add_PlayerHit(&RunLog::Hit);
        engine::SceneManager::LoadSceneImmediate(0);
        for (int i = 0; i < 300 && ActiveScene() != kMenuScene; ++i)
            Step();
        ASSERT_EQ(ActiveScene(), kMenuScene);
        input_->Attach(1);
        Step(3);
    }

    static int ActiveScene() { return engine::SceneManager::GetActiveScene().buildIndex(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(kFrame);
            farrowgate::native::RunLoop::main().tick(kFrame);
            ASSERT_EQ(engine::SceneManager::lastLoadError(), "");
        }
    }

    std::unique_ptr<ScriptedInput> input_;
    fs::path userDir_;
    engine::LogCapture log_;

  private:
    fs::path previousContent_ = engine::ContentFolder::root();
};

// The player's walkable grid: the nodes of the level's grid where the player's body fits.
class WalkGrid {
  public:
    // Half the player's width and a little room.
    static constexpr float kBodyRadius = 0.46f;

    explicit WalkGrid(const pathfinding::GridGraph& graph) : graph_(graph) {
        const int walls = 1 << 8;
        free_.resize(graph.CountNodes());
        for (int i = 0; i < graph.CountNodes(); ++i) {
            const engine::Vector3 p = graph.NodeCentre(graph.XOf(i), graph.YOf(i));
            free_[i] = graph.Walkable(i) && engine::Physics2D::OverlapCircle(engine::Vector2(p.x, p.y),
                                                                             kBodyRadius, walls) == nullptr;
        }
    }

    int Count() const { return static_cast<int>(free_.size()); }
    bool Free(int i) const { return i >= 0 && i < static_cast<int>(free_.size()) && free_[i]; }
    engine::Vector2 At(int i) const {
        const engine::Vector3 p = graph_.NodeCentre(graph_.XOf(i), graph_.YOf(i));
        return {p.x, p.y};
    }
    // The free node nearest to a point, within `reach` units; -1 when there is none.
    int Nearest(engine::Vector2 point, float reach = 0.6f) const {
        int best = -1;
        float bestDistance = reach;
        for (int i = 0; i < static_cast<int>(free_.size()); ++i) {
            if (!free_[i]) continue;
            const float d = (At(i) - point).magnitude();
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    }

    // Which free nodes can be walked to from `from` (eight neighbours, no corner cut).
    std::vector<bool> ReachableFrom(int from) const {
        std::vector<bool> seen(free_.size(), false);
        if (!Free(from)) return seen;
        std::deque<int> queue{from};
        seen[from] = true;
        while (!queue.empty()) {
            const int current = queue.front();
            queue.pop_front();
            ForEachStep(current, [&](int next, float) {
                if (!seen[next]) {
                    seen[next] = true;
                    queue.push_back(next);
                }
            });
        }
        return seen;
    }

    // The shortest way between two free nodes on eight neighbours, no corner cut; empty when none.
    // Nodes marked in `avoid` are not stepped on.
    std::vector<int> Path(int from, int to, const std::vector<bool>* avoid = nullptr) const {
        if (!Free(from) || !Free(to)) return {};
        std::vector<float> cost(free_.size(), 1e9f);
        std::vector<int> previous(free_.size(), -1);
        std::vector<bool> done(free_.size(), false);
        cost[from] = 0;
        // A small grid: a plain Dijkstra over the nodes, lowest index first on ties (deterministic).
        for (;;) {
            int current = -1;
            for (int i = 0; i < static_cast<int>(free_.size()); ++i)
                if (!done[i] && cost[i] < 1e8f && (current < 0 || cost[i] < cost[current])) current = i;
            if (current < 0) return {};
            if (current == to) break;
            done[current] = true;
            ForEachStep(current, [&](int next, float step) {
                if (avoid != nullptr && (*avoid)[next] && next != to) return;
                if (!done[next] && cost[current] + step < cost[next]) {
                    cost[next] = cost[current] + step;
                    previous[next] = current;
                }
            });
        }
        std::vector<int> path;
        for (int at = to; at >= 0; at = previous[at])
            path.push_back(at);
        std::ranges::reverse(path);
        return path;
    }

  private:
    // Each free neighbour of a node and the step's length; a diagonal needs both sides beside it free.
    template <class F> void ForEachStep(int node, F&& each) const {
        const int x = graph_.XOf(node), y = graph_.YOf(node);
        for (int dir = 0; dir < 8; ++dir) {
            const int nx = x + pathfinding::GridGraph::DirX[dir], ny = y + pathfinding::GridGraph::DirY[dir];
            if (nx < 0 || ny < 0 || nx >= graph_.width || ny >= graph_.depth) continue;
            const int next = graph_.IndexOf(nx, ny);
            if (!Free(next)) continue;
            if (dir >= 4 && (!Free(graph_.IndexOf(nx, y)) || !Free(graph_.IndexOf(x, ny)))) continue;
            each(next, dir >= 4 ? 1.4142f : 1.0f);
        }
    }

    const pathfinding::GridGraph& graph_;
    std::vector<bool> free_;
};

class LevelDriver {
  public:
    // How far beyond a guard's cone the driver keeps.
    static constexpr float kGuardMargin = 0.6f;

    // `step` runs frames of the game; the driver notes after each whether a guard is chasing.
    LevelDriver(ScriptedInput& input, std::function<void(int)> step)
        : input_(input), step_([run = std::move(step)](int frames) {
              for (int i = 0; i < frames; ++i) {
                  run(1);
                  const std::vector<GridPathMover*> guards =
                      engine::Object::FindObjectsOfType<GridPathMover>();
                  RunLog::Get().guards = static_cast<int>(guards.size());
                  for (const GridPathMover* guard : guards)
                      if (guard->StateName() == "Chase") {
                          ++RunLog::Get().chaseFrames;
                          break;
                      }
              }
          }) {}

    PlayerController& Player() { return *engine::Object::FindObjectOfType<PlayerController>(); }
    engine::Vector2 Position() { return Player().GetComponent<engine::Rigidbody2D>()->position(); }
    InteractionSensor& Sensor() {
        return *Player().gameObject()->GetComponentInChildren<InteractionSensor>();
    }
    static LevelProgressTracker& Tracker() {
        return *engine::Object::FindObjectOfType<LevelProgressTracker>();
    }
    // The level's grid, or (in a level without guards' grid) one like it over the camera bounds.
    const WalkGrid& Grid() {
        if (!grid_) {
            pathfinding::AstarPath* astar = pathfinding::AstarPath::active();
            if (astar != nullptr && !astar->graphs.empty() && astar->graphs.front().IsScanned()) {
                grid_.emplace(astar->graphs.front());
            } else {
                const camerakit::CameraBounds* bounds =
                    engine::Object::FindObjectOfType<camerakit::CameraBounds>();
                if (bounds == nullptr)
                    throw std::runtime_error("the level has neither a grid nor camera bounds");
                const engine::Rect area = bounds->Bounds;
                ownGraph_ = std::make_unique<pathfinding::GridGraph>();
                ownGraph_->SetDimensions(static_cast<int>(area.width * 2), static_cast<int>(area.height * 2),
                                         0.5f);
                ownGraph_->center = engine::Vector3(area.x + area.width / 2, area.y + area.height / 2, 0);
                ownGraph_->collision.diameter = 1.0f;
                ownGraph_->collision.mask = 1 << 8;
                ownGraph_->Scan();
                grid_.emplace(*ownGraph_);
            }
        }
        return *grid_;
    }
    std::string Failure() const { return failure_; }

    // A guard could see this place now, or in a moment: within his cone's reach and a margin with no
    // wall between, and, while he walks, ahead of him (a walking guard's cone faces his way; a standing
    // one looks round).
    bool Watched(engine::Vector2 place) {
        for (GridPathMover* guard : engine::Object::FindObjectsOfType<GridPathMover>()) {
            const engine::Vector3 g3 = guard->transform()->position();
            const engine::Vector2 g(g3.x, g3.y);
            const lights::RadialLight* cone = guard->GetComponentInChildren<lights::RadialLight>();
            const float reach = (cone != nullptr ? cone->radius() : 4.0f) + kGuardMargin;
            const float distance = (place - g).magnitude();
            if (distance > reach) continue;
            if (engine::Physics2D::Linecast(g, place, 1 << 8)) continue;
            const bool walking = guard->HasPath() && !guard->HasArrived();
            if (!walking || cone == nullptr || distance < 1.6f) return true;
            const float angle = std::atan2(place.y - g.y, place.x - g.x) * 57.29578f;
            if (std::fabs(engine::Mathf::DeltaAngle(cone->facing(), angle)) <
                cone->coneAngle() * 0.5f + 35.0f)
                return true;
        }
        return false;
    }

    // Walks along the grid towards `target` until `arrived` holds (or, without a test, until the
    // player stands within a third of a unit of it).
    bool WalkTo(engine::Vector2 target, const std::function<bool()>& arrived = {}, int frameBudget = 3600) {
        const auto there = [&] { return arrived ? arrived() : (Position() - target).magnitude() < 0.3f; };
        std::vector<engine::Vector2> points, behind{Position()};
        std::size_t next = 0;
        // The way there, round the places a guard could see now if there is one.
        const auto plan = [&] {
            const int from = Grid().Nearest(Position(), 1.0f), to = Grid().Nearest(target, 1.0f);
            std::vector<bool> watched(Grid().Count(), false);
            for (int i = 0; i < Grid().Count(); ++i)
                watched[i] = i != from && Grid().Free(i) && Watched(Grid().At(i));
            std::vector<int> path = Grid().Path(from, to, &watched);
            if (path.empty()) path = Grid().Path(from, to);
            points.clear();
            for (int node : path)
                points.push_back(Grid().At(node));
            points.push_back(target);
            next = 0;
            return !path.empty();
        };
        if (!plan()) return Fail("no way on the grid to " + Describe(target));
        int waited = 0;
        for (int frame = 0; frame < frameBudget; ++frame) {
            if (Listen()) plan();
            if (there()) return Stop(true);
            if (RunLog::Get().hits > 0) return Fail("a guard caught the player");
            while (next + 1 < points.size() && (points[next] - Position()).magnitude() < 0.25f)
                behind.push_back(points[next++]);
            engine::Vector2 aim = points[next];
            if (Watched(Position()) && behind.size() > 1) {
                aim = behind[behind.size() - 2]; // back off the way we came
                if ((aim - Position()).magnitude() < 0.25f) behind.pop_back();
                if (++waited % 30 == 0) plan();
            } else if (Watched(aim)) {
                // Wait for the guard to move on; look for another way now and then.
                input_.Stick(0, 0);
                step_(1);
                if (++waited % 30 == 0) plan();
                continue;
            }
            engine::Vector2 direction = aim - Position();
            if (direction.magnitude() < 0.05f) direction = target - Position();
            const float length = direction.magnitude();
            if (length > 0.0001f) input_.Stick(direction.x / length, direction.y / length);
            step_(1);
        }
        return Fail("did not reach " + Describe(target));
    }

    // Wipes the stains, nearest first, with the clean trigger held along rows across each picture,
    // until the level's goal is reached.
    bool CleanUntilGoal() {
        std::vector<const Stain*> stains(Stain::Active().begin(), Stain::Active().end());
        while (!stains.empty() && !Tracker().IsComplete) {
            const engine::Vector2 here = Position();
            auto nearest = std::ranges::min_element(stains, {}, [&](const Stain* s) {
                const engine::Vector3 p = s->transform()->position();
                return (engine::Vector2(p.x, p.y) - here).magnitude();
            });
            const Stain* stain = *nearest;
            stains.erase(nearest);
            for (const SweepRow& row : SweepRowsOf(*stain)) {
                if (Tracker().IsComplete) break;
                if (!WalkTo(row.start)) return false;
                input_.Trigger(engine::GamepadAxis::RightTrigger, 1.0f);
                input_.Stick(1, 0);
                for (int f = 0; f < 300 && Position().x < row.endX; ++f) {
                    if (Listen()) {
                        input_.Trigger(engine::GamepadAxis::RightTrigger, 1.0f);
                        input_.Stick(1, 0);
                    }
                    if (RunLog::Get().hits > 0) return Fail("a guard caught the player");
                    step_(1);
                }
                input_.Trigger(engine::GamepadAxis::RightTrigger, 0.0f);
                Stop(true);
            }
        }
        if (!Tracker().IsComplete) return Fail("the stains are wiped and the goal is not reached");
        return true;
    }

    // Carries every crate the level asks for into the nearest bin.
    bool DeliverAll() {
        for (CarriableObject* crate : engine::Object::FindObjectsOfType<CarriableObject>()) {
            if (!crate->gameObject()->CompareTag(LevelProgressTracker::kDeliveryTag)) continue;
            const engine::Vector3 c = crate->transform()->position();
            if (!WalkTo({c.x, c.y}, [&] { return Sensor().CarrySlot.get() == crate; }))
                return Fail("did not reach " + crate->gameObject()->name());
            Tap(engine::GamepadButton::X);
            if (CarriedObjectHolder::Current.get() != crate)
                return Fail("did not pick up " + crate->gameObject()->name());
            CarryInteractable* bin = NearestBin({c.x, c.y});
            if (bin == nullptr) return Fail("no bin for " + crate->gameObject()->name());
            const engine::Vector3 b = bin->transform()->position();
            if (!WalkTo({b.x, b.y}, [&] { return Sensor().UseSlot.get() == bin; }))
                return Fail("did not reach " + bin->gameObject()->name());
            Tap(engine::GamepadButton::X);
            if (CarriedObjectHolder::IsCarrying())
                return Fail("the bin did not take " + crate->gameObject()->name());
            step_(2);
        }
        return true;
    }

    // Walks onto the shown exit and uses it; true once the level is completed.
    bool LeaveByTheExit() {
        engine::GameObject* exit = nullptr;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (root->name() == "Exit") exit = root;
        if (exit == nullptr || !exit->activeSelf()) return Fail("the exit is not shown");
        Interactable* door = exit->GetComponent<Interactable>();
        const engine::Vector3 e = exit->transform()->position();
        if (!WalkTo({e.x, e.y}, [&] { return Sensor().UseSlot.get() == door; })) return false;
        Tap(engine::GamepadButton::A);
        for (int f = 0; f < 180 && RunLog::Get().completed == 0; ++f)
            step_(1);
        return RunLog::Get().completed > 0 || Fail("the exit did not complete the level");
    }

    // The whole level: deliveries first (a crate carried is a slower walk past the stains), then the
    // stains, then the exit.
    bool Finish() { return DeliverAll() && CleanUntilGoal() && LeaveByTheExit(); }

  private:
    CarryInteractable* NearestBin(engine::Vector2 from) {
        CarryInteractable* best = nullptr;
        float bestDistance = 1e9f;
        for (CarryInteractable* bin : engine::Object::FindObjectsOfType<CarryInteractable>()) {
            const engine::Vector3 b = bin->transform()->position();
            const float d = (engine::Vector2(b.x, b.y) - from).magnitude();
            if (d < bestDistance) {
                bestDistance = d;
                best = bin;
            }
        }
        return best;
    }
    // A conversation that has started is listened to: the use button continues each line. True if
    // there was one (the stick and trigger were let go for it).
    bool Listen() {
        const DialogueWatcher* watcher = DialogueWatcher::Instance();
        if (watcher == nullptr || !watcher->IsInDialogue()) return false;
        input_.Stick(0, 0);
        input_.Trigger(engine::GamepadAxis::RightTrigger, 0.0f);
        for (int f = 0; f < 1200 && watcher->IsInDialogue(); f += 20) {
            Tap(engine::GamepadButton::A);
            step_(18);
        }
        ++RunLog::Get().conversations;
        return true;
    }
    void Tap(engine::GamepadButton button) {
        input_.Hold(button);
        step_(1);
        input_.Release(button);
        step_(1);
    }
    bool Stop(bool result) {
        input_.Stick(0, 0);
        step_(1);
        return result;
    }
    bool Fail(const std::string& what) {
        if (failure_.empty()) {
            const engine::Vector2 p = Position();
            failure_ = what + " (the player at " + Describe(p) + ")";
        }
        input_.Stick(0, 0);
        input_.Trigger(engine::GamepadAxis::RightTrigger, 0.0f);
        return false;
    }
    static std::string Describe(engine::Vector2 p) {
        return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    }

    ScriptedInput& input_;
    std::function<void(int)> step_;
    std::unique_ptr<pathfinding::GridGraph> ownGraph_;
    std::optional<WalkGrid> grid_;
    std::string failure_;
};

} // namespace gloamwick::testing
