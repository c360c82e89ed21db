#pragma once
// Finishing a level through the game's own input actions, as a player would: `LevelDriver` steers the
// player with the stick along paths on the level's walkable grid (the guards' grid, narrowed to where
// the player's body fits), wipes each stain with the clean trigger held, carries the level's deliveries
// into its bins with the carry button, then walks onto the exit and presses the use button. Nothing is
// moved by hand and no developer tool is on, so a run is the same on every run with the runner's seed.
// The levels' runs (tests/integration/LevelRun.h), the soak and the level bench play with it.
//
// Guards: the driver keeps out of their sight the way a careful player does. It looks a little ahead
// along each walking guard's path (his cone faces his way, and at the path's end he looks round), and
// counts a place watched when a guard could see it now or from there. It plans its ways round watched
// places, waits before a step onto one, and when its own place comes into reach it gets out to the
// nearest place nobody watches; a sweep across a stain that a guard comes near is broken off and
// taken up again once he has gone.
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/content/SceneManager.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/cleaning/Stain.h"
#include "game/gameplay/interaction/CarryInteractable.h"
#include "game/gameplay/interaction/Interactable.h"
#include "game/gameplay/interaction/InteractionSensor.h"
#include "game/gameplay/level/LevelExit.h"
#include "game/gameplay/level/LevelItem.h"
#include "game/gameplay/level/LevelProgressTracker.h"
#include "game/gameplay/motion/GridPathMover.h"
#include "game/gameplay/player/CarriableObject.h"
#include "game/gameplay/player/CarriedObjectHolder.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/gameplay/player/PlayerMotor.h"
#include "game/guards/DialogueTrigger.h"
#include "game/guards/DialogueWatcher.h"
#include "game/guards/GuardController.h"
#include "game/guards/HintBubbles.h"
#include "kits/camera/CameraBounds.h"
#include "kits/lights/RadialLight.h"
#include "kits/pathfinding/AstarPath.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/StainSweep.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gloamwick::testing {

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
    // Listens to the game's hub: once after each start of the engine (a reset empties the hub).
    static void Listen() {
        GameEvents::add_GoalReached(&Goal);
        GameEvents::add_LevelCompleted(&Completed);
        GameEvents::add_ObjectDelivered(&Delivered);
        GameEvents::add_PlayerHit(&Hit);
    }
};

// The player's walkable grid: the nodes of the level's grid where the player's body fits.
class WalkGrid {
  public:
    // Half the player's width and a little room.
    static constexpr float kBodyRadius = 0.46f;

    explicit WalkGrid(const pathfinding::GridGraph& graph) : graph_(graph) {
        free_.resize(graph.CountNodes());
        for (int i = 0; i < graph.CountNodes(); ++i) {
            const engine::Vector3 p3 = graph.NodeCentre(graph.XOf(i), graph.YOf(i));
            const engine::Vector2 p(p3.x, p3.y);
            // A door standing still is a trigger on the walls' layer: the guards' grid keeps off it,
            // the player walks through it.
            const bool walkable =
                graph.Walkable(i) || WallsNear(p, graph.collision.diameter / 2) == kTriggersOnly;
            free_[i] = walkable && WallsNear(p, kBodyRadius) != kSolid;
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

    // The length of a way in units.
    float Length(const std::vector<int>& path) const {
        float length = 0.0f;
        for (std::size_t i = 1; i < path.size(); ++i)
            length += (At(path[i]) - At(path[i - 1])).magnitude();
        return length;
    }

    // The shortest way (in steps) from a free node to the nearest free node that `wanted` takes;
    // empty when none can be reached.
    // Nodes `blocked` takes are not stepped on.
    template <class F, class B> std::vector<int> PathToFirst(int from, F&& wanted, B&& blocked) const {
        if (!Free(from)) return {};
        std::vector<int> previous(free_.size(), -2);
        std::deque<int> queue{from};
        previous[from] = -1;
        while (!queue.empty()) {
            const int current = queue.front();
            queue.pop_front();
            if (wanted(current)) {
                std::vector<int> path;
                for (int at = current; at >= 0; at = previous[at])
                    path.push_back(at);
                std::ranges::reverse(path);
                return path;
            }
            ForEachStep(current, [&](int next, float) {
                if (previous[next] == -2 && !blocked(next)) {
                    previous[next] = current;
                    queue.push_back(next);
                }
            });
        }
        return {};
    }

  private:
    enum Walls { kNone, kTriggersOnly, kSolid };
    static Walls WallsNear(engine::Vector2 point, float radius) {
        Walls found = kNone;
        for (const engine::Collider2D* wall : engine::Physics2D::OverlapCircleAll(point, radius, 1 << 8)) {
            if (!wall->isTrigger()) return kSolid;
            found = kTriggersOnly;
        }
        return found;
    }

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
    // How much longer than the direct way (and 4 units) a way round watched places may be.
    static constexpr float kDetour = 1.5f;
    // How long the driver waits on a watched stain before it tries another (frames).
    static constexpr int kStainPatience = 1200;
    // Off, the driver walks where the guards would hear his steps (a test that goes to be heard);
    // it still keeps out of their sight.
    bool mindHearing = true;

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
    bool GaveUp() const { return gaveUp_; }

    // A guard could see this place now, or in a moment: within his cone's reach and a margin with no
    // wall between, from where he stands or from where his walk takes him in the next little while
    // (a walking guard's cone faces his way; a standing one, and one at his path's end, looks round).
    // `extra` widens every reach (a place to run to keeps further off).
    bool Seen(engine::Vector2 place, float extra = 0.0f) {
        for (const Lookout& look : Lookouts()) {
            const float distance = (place - look.at).magnitude();
            if (distance > look.reach + extra) continue;
            if (engine::Physics2D::Linecast(look.at, place, 1 << 8)) continue;
            if (look.allRound || distance < 1.6f) return true;
            const float angle = std::atan2(place.y - look.at.y, place.x - look.at.x) * 57.29578f;
            if (std::fabs(engine::Mathf::DeltaAngle(look.facing, angle)) < look.halfAngle) return true;
        }
        return false;
    }
    // A place to walk to or through: no guard could see the player there, nor, where the guards
    // hear, hear his steps (through walls too). Standing still makes no noise.
    bool Watched(engine::Vector2 place, float extra = 0.0f) {
        return Seen(place, extra) || (mindHearing && Heard(place, StepHearing() + extra));
    }

    // A guard would hear a noise of this reach made here (the guards hear through walls). The
    // driver makes no noise once it stands still, so a guard coming nearer is waited for where the
    // player stands. Always false where the guards hear nothing.
    bool Heard(engine::Vector2 place, float reach) {
        if (reach <= 0.0f) return false;
        Lookouts();
        return std::ranges::any_of(
            ears_, [&](engine::Vector2 ear) { return (place - ear).magnitude() < reach + kHearingMargin; });
    }
    // How far the guards hear the player's mop on a stain (0 where they hear nothing): the player
    // stands still between sweeps, which makes no noise.
    float SweepHearing() {
        Lookouts();
        return hearing_.sweep;
    }
    // How far they hear his steps, over a stain at the loudest.
    float StepHearing() {
        Lookouts();
        return hearing_.steps;
    }

    // Walks into each conversation's area the player has not been in yet and listens to it.
    bool HearTheConversations() {
        for (DialogueTrigger* trigger : engine::Object::FindObjectsOfType<DialogueTrigger>()) {
            const engine::Collider2D* area = trigger->GetComponent<engine::Collider2D>();
            if (area == nullptr || !area->enabled() || !trigger->Controller) continue;
            const int before = RunLog::Get().conversations;
            const engine::Vector3 c = area->bounds().center();
            if (!WalkTo({c.x, c.y}, [&] { return RunLog::Get().conversations > before; }))
                return Fail("the conversation of " + trigger->gameObject()->name() + " did not start");
        }
        return true;
    }

    // Walks along the grid towards `target` until `arrived` holds (or, without a test, until the
    // player stands within a third of a unit of it).
    // With a `patience`, it gives up (false, no failure: GaveUp()) after waiting that many frames for
    // a guard to move on.
    bool WalkTo(engine::Vector2 target, const std::function<bool()>& arrived = {}, int frameBudget = 5400,
                int patience = -1) {
        gaveUp_ = false;
        const auto there = [&] { return arrived ? arrived() : (Position() - target).magnitude() < 0.3f; };
        std::vector<engine::Vector2> points;
        std::size_t next = 0;
        // The way there, round the places a guard could see now if there is one.
        const auto plan = [&] {
            const int from = Grid().Nearest(Position(), 1.0f), to = Grid().Nearest(target, 1.0f);
            const std::vector<bool> watched = WatchedNodes(from);
            std::vector<int> path = Grid().Path(from, to, &watched);
            // A way round much longer than the direct one is not taken: the guard has moved on by
            // the time the player is round, and the next plan turns him back (he would go to and fro
            // between two ways for ever). He waits on the direct way for the guard to pass instead.
            const std::vector<int> direct = Grid().Path(from, to);
            if (path.empty() || Grid().Length(path) > Grid().Length(direct) * kDetour + 4.0f) path = direct;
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
            if (Seen(Position())) {
                if (!GetAway()) return false;
                plan();
                continue;
            }
            while (next + 1 < points.size() && (points[next] - Position()).magnitude() < 0.25f)
                ++next;
            const engine::Vector2 aim = points[next];
            if (Watched(aim) || (next + 1 < points.size() && Watched(points[next + 1]))) {
                // Wait for the guard to move on; look for another way now and then.
                input_.Stick(0, 0);
                step_(1);
                if (++waited % 30 == 0) plan();
                if (patience >= 0 && waited > patience) {
                    gaveUp_ = true;
                    return false;
                }
                continue;
            }
            Steer(aim, target);
            step_(1);
        }
        return Fail("did not reach " + Describe(target));
    }

    // Wipes the stains with the clean trigger held along rows across each picture, until the level's
    // goal is reached. It takes the nearest stain whose next row no guard watches (the nearest of all
    // when every one is watched) and keeps to it, waiting out of sight near it while a guard is
    // about; a row a guard comes near is broken off and its rest taken up again. A stain watched for
    // long is left for another and come back to.
    bool CleanUntilGoal() {
        std::vector<std::deque<SweepRow>> stains;
        for (const Stain* stain : Stain::Active()) {
            std::deque<SweepRow> rows;
            for (const SweepRow& row : SweepRowsOf(*stain))
                rows.push_back(row);
            if (!rows.empty()) stains.push_back(std::move(rows));
        }
        const auto clear = [&](engine::Vector2 at) {
            return !Seen(at) && !Seen(at + engine::Vector2(0.5f, 0)) && !Heard(at, SweepHearing());
        };
        std::ptrdiff_t current = -1, left = -1;
        int waited = 0, total = 0;
        while (!stains.empty() && !Tracker().IsComplete) {
            if (RunLog::Get().hits > 0) return Fail("a guard caught the player");
            if (total > 30000) return Fail("the guards keep watching the stains");
            if (current >= 0 && waited > kStainPatience) {
                left = current;
                current = -1;
            }
            if (current < 0) {
                const engine::Vector2 here = Position();
                float best = 1e9f, bestAny = 1e9f;
                std::ptrdiff_t any = -1;
                for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(stains.size()); ++i) {
                    const engine::Vector2 start = stains[i].front().start;
                    const float d = (start - here).magnitude() + (i == left ? 100.0f : 0.0f);
                    if (d < bestAny) {
                        bestAny = d;
                        any = i;
                    }
                    if (d < best && clear(start)) {
                        best = d;
                        current = i;
                    }
                }
                if (current < 0) current = any;
                waited = 0;
            }
            const SweepRow row = stains[current].front();
            if (!WalkTo(row.start, {}, 5400, 240)) {
                if (!gaveUp_) return false;
                waited += 240;
                total += 240;
                continue;
            }
            if (!clear(Position())) {
                // Wait for the guard to go, out of his sight.
                if (Seen(Position()) && !GetAway()) return false;
                input_.Stick(0, 0);
                step_(1);
                ++waited;
                ++total;
                continue;
            }
            input_.Trigger(engine::GamepadAxis::RightTrigger, 1.0f);
            input_.Stick(1, 0);
            bool broken = false;
            for (int f = 0; f < 300 && Position().x < row.endX; ++f) {
                if (Listen()) {
                    input_.Trigger(engine::GamepadAxis::RightTrigger, 1.0f);
                    input_.Stick(1, 0);
                }
                if (RunLog::Get().hits > 0) return Fail("a guard caught the player");
                if (!clear(Position())) {
                    broken = true;
                    break;
                }
                step_(1);
            }
            input_.Trigger(engine::GamepadAxis::RightTrigger, 0.0f);
            if (broken) {
                // The rest of the row is taken up again, from where the sweep stopped.
                stains[current].front().start.x = std::min(Position().x, row.endX);
                if (Seen(Position()) && !GetAway()) return false;
                Stop(true);
                continue;
            }
            waited = 0;
            stains[current].pop_front();
            if (stains[current].empty()) {
                stains.erase(stains.begin() + current);
                current = -1;
                left = -1;
            }
            Stop(true);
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

    // Picks up every story-mode find still in the level (the keys to the extras, the looks' rosettes)
    // with the use button.
    bool CollectPickups() {
        for (GameStateToggledObject* find : engine::Object::FindObjectsOfType<GameStateToggledObject>()) {
            if (find->Collected) continue;
            const engine::Vector3 f = find->transform()->position();
            if (!WalkTo({f.x, f.y}, [&] { return Sensor().UseSlot.get() == find; }))
                return Fail("did not reach " + find->gameObject()->name());
            Tap(engine::GamepadButton::A);
            for (int frame = 0; frame < 60 && !find->Collected; ++frame)
                step_(1);
            if (!find->Collected) return Fail("did not pick up " + find->gameObject()->name());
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
    // The level's conversations come first, as a player meets them on the way in; the finds are
    // picked up once the goal is reached, on the way to the exit.
    bool Finish() {
        return HearTheConversations() && DeliverAll() && CleanUntilGoal() && CollectPickups() &&
               LeaveByTheExit();
    }

  private:
    // Where a guard looks from: his place, or one his walk takes him to.
    struct Lookout {
        engine::Vector2 at;
        float facing = 0.0f;
        float halfAngle = 180.0f;
        bool allRound = true;
        float reach = 0.0f;
    };
    // How far along a walking guard's path the driver looks ahead (at a patrol's 2 units a second,
    // about a second and a half).
    static constexpr float kLookAhead = 3.0f;
    // How much further off than a guard's reach a place to run to keeps.
    static constexpr float kRunMargin = 1.0f;
    // How much further off than the guards' hearing the driver makes a noise.
    static constexpr float kHearingMargin = 0.75f;
    // How far the guards hear the player's steps now and his mop on a stain; 0 where they hear
    // nothing (a level without a hint spawner).
    struct Hearing {
        float steps = 0.0f;
        float sweep = 0.0f;
    };

    // Every guard's lookouts this frame (worked out once a frame).
    const std::vector<Lookout>& Lookouts() {
        const int frame = engine::Time::frameCount();
        if (frame == lookoutsFrame_) return lookouts_;
        lookoutsFrame_ = frame;
        lookouts_.clear();
        ears_.clear();
        hearing_ = {};
        const HintSpawner* spawner = engine::Object::FindObjectOfType<HintSpawner>();
        const PlayerMotor* motor = engine::Object::FindObjectOfType<PlayerMotor>();
        if (spawner != nullptr && spawner->isActiveAndEnabled() && motor != nullptr) {
            hearing_.steps = spawner->HearingReach(motor->NoiseRadius * (1.0f + motor->OverStainNoiseBonus));
            // Cleaning and walking over a stain are one state or the other, never both.
            const float loudest =
                engine::Mathf::Clamp(1.0f + std::max(motor->CleaningNoiseBonus, motor->OverStainNoiseBonus),
                                     1.0f, motor->MaxNoiseMultiplier);
            hearing_.sweep = spawner->HearingReach(motor->NoiseRadius * loudest);
        }
        for (GridPathMover* guard : engine::Object::FindObjectsOfType<GridPathMover>()) {
            const engine::Vector3 g3 = guard->transform()->position();
            const engine::Vector2 g(g3.x, g3.y);
            ears_.push_back(g);
            const lights::RadialLight* cone = guard->GetComponentInChildren<lights::RadialLight>();
            const float reach = (cone != nullptr ? cone->radius() : 4.0f) + kGuardMargin;
            const bool walking = guard->HasPath() && !guard->HasArrived();
            const float half = cone != nullptr ? cone->coneAngle() * 0.5f + 35.0f : 180.0f;
            if (!walking || cone == nullptr) {
                lookouts_.push_back({g, 0.0f, 180.0f, true, reach});
                continue;
            }
            lookouts_.push_back({g, cone->facing(), half, false, reach});
            if (guard->Path == nullptr) continue;
            const std::vector<engine::Vector3>& path = guard->Path->vectorPath;
            engine::Vector2 from = g;
            float left = kLookAhead;
            for (std::size_t i = static_cast<std::size_t>(std::max(guard->WaypointIndex, 0));
                 i < path.size() && left > 0.0f; ++i) {
                const engine::Vector2 to(path[i].x, path[i].y);
                left -= AddLookoutsAlong(from, to, half, reach, left);
                from = to;
            }
            // He reaches the path's end within the look ahead: there he looks round.
            if (left > 0.0f) lookouts_.push_back({from, 0.0f, 180.0f, true, reach});
        }
        return lookouts_;
    }

    // Lookouts every half unit along a leg from `from` towards `to`, facing along it, for at most
    // `most` units; answers the leg's length.
    float AddLookoutsAlong(engine::Vector2 from, engine::Vector2 to, float half, float reach,
                           float most = kLookAhead) {
        const engine::Vector2 leg = to - from;
        const float length = leg.magnitude();
        if (length < 0.001f) return 0.0f;
        const float facing = std::atan2(leg.y, leg.x) * 57.29578f;
        for (float along = 0.5f; along <= length && along <= most; along += 0.5f)
            lookouts_.push_back({from + leg * (along / length), facing, half, false, reach});
        return length;
    }

    // The grid's nodes a guard watches (the player's own node left out).
    std::vector<bool> WatchedNodes(int except) {
        std::vector<bool> watched(Grid().Count(), false);
        for (int i = 0; i < Grid().Count(); ++i)
            watched[i] = i != except && Grid().Free(i) && Watched(Grid().At(i));
        return watched;
    }

    // Out of a guard's reach: runs to the nearest place nobody watches, with room to spare, by the
    // shortest way on the grid, keeping to that place while it stays out of sight.
    bool GetAway() {
        int goal = -1;
        std::vector<int> way;
        std::size_t next = 1;
        for (int frame = 0; frame < 900 && Seen(Position()); ++frame) {
            if (RunLog::Get().hits > 0) return Fail("a guard caught the player");
            if (goal < 0 || Watched(Grid().At(goal)) || frame % 15 == 0) {
                const int from = Grid().Nearest(Position(), 1.0f);
                // Never past a guard's body.
                std::vector<engine::Vector2> bodies;
                for (GridPathMover* guard : engine::Object::FindObjectsOfType<GridPathMover>()) {
                    const engine::Vector3 g = guard->transform()->position();
                    bodies.emplace_back(g.x, g.y);
                }
                const auto nearABody = [&](int node) {
                    return std::ranges::any_of(
                        bodies, [&](engine::Vector2 b) { return (Grid().At(node) - b).magnitude() < 1.6f; });
                };
                // Not through a cone as it stands now, unless there is no other way.
                const engine::Vector2 here = Position();
                const auto inACone = [&](int node) {
                    return nearABody(node) ||
                           ((Grid().At(node) - here).magnitude() > 0.75f && InSightNow(Grid().At(node)));
                };
                const auto out = [&](float extra, bool keepOutOfCones) {
                    const auto wanted = [&](int node) { return !Watched(Grid().At(node), extra); };
                    return keepOutOfCones ? Grid().PathToFirst(from, wanted, inACone)
                                          : Grid().PathToFirst(from, wanted, nearABody);
                };
                if (goal < 0 || Watched(Grid().At(goal))) {
                    way = out(kRunMargin, true);
                    if (way.empty()) way = out(kRunMargin, false);
                    if (way.empty()) way = out(0.0f, false);
                    if (way.empty()) return Fail("nowhere out of the guards' sight");
                    goal = way.back();
                } else {
                    way = Grid().Path(from, goal);
                }
                next = 1;
            }
            while (next + 1 < way.size() && (Grid().At(way[next]) - Position()).magnitude() < 0.25f)
                ++next;
            Steer(Grid().At(way[std::min(next, way.size() - 1)]), Grid().At(goal));
            step_(1);
        }
        input_.Stick(0, 0);
        step_(1);
        return RunLog::Get().hits == 0 || Fail("a guard caught the player");
    }

    // A guard's cone takes this place in as it stands this frame (a little wider and further).
    static bool InSightNow(engine::Vector2 place) {
        for (GridPathMover* guard : engine::Object::FindObjectsOfType<GridPathMover>()) {
            const lights::RadialLight* cone = guard->GetComponentInChildren<lights::RadialLight>();
            if (cone == nullptr) continue;
            const engine::Vector3 g3 = guard->transform()->position();
            const engine::Vector2 g(g3.x, g3.y);
            if ((place - g).magnitude() > cone->radius() + 0.3f) continue;
            const float angle = std::atan2(place.y - g.y, place.x - g.x) * 57.29578f;
            if (std::fabs(engine::Mathf::DeltaAngle(cone->facing(), angle)) >
                cone->coneAngle() * 0.5f + 10.0f)
                continue;
            if (!engine::Physics2D::Linecast(g, place, 1 << 8)) return true;
        }
        return false;
    }

    void Steer(engine::Vector2 aim, engine::Vector2 target) {
        engine::Vector2 direction = aim - Position();
        if (direction.magnitude() < 0.05f) direction = target - Position();
        const float length = direction.magnitude();
        if (length > 0.0001f) input_.Stick(direction.x / length, direction.y / length);
    }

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
    std::vector<Lookout> lookouts_;
    // Where each guard is this frame.
    std::vector<engine::Vector2> ears_;
    Hearing hearing_;
    int lookoutsFrame_ = -1;
    bool gaveUp_ = false;
};

} // namespace gloamwick::testing
