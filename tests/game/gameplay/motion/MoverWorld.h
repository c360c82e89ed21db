#pragma once
// A guard on a small grid level: a 10 x 10 grid of unit nodes with its lower-left corner at the
// origin (node (x, y) at (x + 0.5, y + 0.5)), obstacles on the "Obstacles" layer, and one guard with
// a kinematic body, a circle collider, a seeker, the mover and a bare animator child. One physics
// step per frame.
#include "tests/engine/physics2d/PhysicsFixture.h"

#include "engine/ProjectSettings.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "game/gameplay/motion/GridPathMover.h"
#include "kits/pathfinding/AstarPath.h"
#include "kits/pathfinding/Seeker.h"

namespace gloamwick::testing {

class MoverWorld : public PhysicsTest {
  protected:
    static constexpr int kObstacleLayer = 8;

    MoverWorld() {
        engine::ProjectSettings::SetLayerName(kObstacleLayer, "Obstacles");
        pathfinding::GridGraph graph;
        graph.width = 10;
        graph.depth = 10;
        graph.center = engine::Vector3(5, 5, 0);
        graph.collision.diameter = 0.5f;
        graph.collision.mask = 1 << kObstacleLayer;
        astar = Make("Pathfinding")->AddComponent<pathfinding::AstarPath>();
        astar->graphs.push_back(graph);
        astar->Scan();
    }

    GridPathMover* Guard(engine::Vector2 at) {
        engine::GameObject* go = At("Guard", at);
        Body(go->AddComponent<engine::CircleCollider2D>(), engine::RigidbodyType2D::Kinematic);
        go->GetComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        seeker = go->AddComponent<pathfinding::Seeker>();
        engine::GameObject* look = Make("Look", go->transform());
        animator = look->AddComponent<DirectionalSpineAnimator>();
        facing = Make("Facing", go->transform())->transform();
        mover = go->AddComponent<GridPathMover>();
        mover->FacingTransform = facing;
        seeker->pathCallback.Add([this](const pathfinding::PathPtr& p) { delivered.push_back(p); });
        return mover;
    }
    pathfinding::GridGraph& Graph() { return astar->graphs.front(); }
    engine::Vector2 BodyAt() const { return mover->Body->position(); }
    void Retag(int x0, int y0, int x1, int y1, int tag) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Graph().SetTag(Graph().IndexOf(x, y), static_cast<unsigned>(tag));
    }
    // Steps until the mover holds a path (at most `frames`).
    bool WaitForPath(int frames = 5) {
        for (int i = 0; i < frames && !mover->HasPath(); ++i)
            FixedStep();
        return mover->HasPath();
    }

    pathfinding::AstarPath* astar = nullptr;
    pathfinding::Seeker* seeker = nullptr;
    GridPathMover* mover = nullptr;
    DirectionalSpineAnimator* animator = nullptr;
    engine::Transform* facing = nullptr;
    std::vector<pathfinding::PathPtr> delivered;
};

} // namespace gloamwick::testing
