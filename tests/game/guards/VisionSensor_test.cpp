// A guard's sight: what its sensor sees through its cone, what blocks it, and what it forgets.
#include "tests/support/TestWorld.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/level/VisionTarget.h"
#include "game/guards/VisionSensor.h"
#include "kits/lights/LightObstructor.h"
#include "kits/lights/RadialLight.h"

#include <string>
#include <vector>

using namespace engine;
using gloamwick::GameEvents;
using gloamwick::VisionSensor;
using gloamwick::VisionTarget;

namespace {

// Walls on the default layer block sight; targets and obstructors stand on a layer that does not.
constexpr int kOtherLayer = 2;

// An unturned guard at the origin: its 90 degree cone of radius 5 faces straight down.
class VisionSensorTest : public gloamwick::testing::TestWorld {
  protected:
    // Each test begins with a guard that has not started yet, so targets made before the first
    // Step are still found.
    VisionSensorTest() { MakeGuard(); }

    // A sensor finds its targets when it starts: a test that adds targets later makes a new guard.
    void MakeGuard() {
        // The three pointers are overwritten, so a test that wants only one guard must destroy the
        // old cone first.
        cone = Make("cone");
        light = cone->AddComponent<lights::RadialLight>();
        light->SetConeAngle(90.0f);
        light->SetRadius(5.0f);
        sensor = cone->AddComponent<VisionSensor>();
        // The mask holds layer 0 alone. Layer 2 has the bit 1 << 2 = 4, which is not in it, so
        // targets do not block the view of each other.
        sensor->BlockingLayers = 1 << 0;
    }

    VisionTarget* Target(const std::string& name, Vector2 at) {
        GameObject* object = Make(name);
        object->SetLayer(kOtherLayer);
        object->transform()->SetPosition({at.x, at.y, 0});
        return object->AddComponent<VisionTarget>();
    }
    VisionTarget* Player(Vector2 at) {
        VisionTarget* player = Target("player", at);
        // The tag is all that sets the player apart from other targets.
        player->gameObject()->SetTag("Player");
        return player;
    }
    // The wall keeps the layer it was made with, since that is the one the sensor's mask covers.
    GameObject* Wall(Vector2 at, Vector2 size) {
        GameObject* wall = Make("wall");
        wall->transform()->SetPosition({at.x, at.y, 0});
        wall->AddComponent<BoxCollider2D>()->SetSize(size);
        return wall;
    }
    // Keeps the order of the sensor's list and gives a destroyed entry a name of its own, so a
    // stale one shows in a comparison instead of being dereferenced.
    std::vector<std::string> SeenNames() const {
        std::vector<std::string> names;
        for (const auto& entry : sensor->VisibleTargets())
            names.push_back(entry ? entry->name() : "<destroyed>");
        return names;
    }

    GameObject* cone;
    lights::RadialLight* light;
    VisionSensor* sensor;
};

using Names = std::vector<std::string>;

} // namespace

// The cone reaches 45 degrees to either side of straight down. The point (1, −3) is about 18
// degrees off and 3.16 away, so it is seen. The radius itself is outside: 5 is not seen, 4.99 is.
TEST_F(VisionSensorTest, TheConeSeesBelowTheGuardWithinItsRadiusOnly) {
    struct Case {
        const char* name;
        Vector2 at;
        bool seen;
    };
    const Case cases[] = {
        {"below", {0, -3}, true},           {"to the right", {3, 0}, false},
        {"above", {0, 3}, false},           {"at the radius", {0, -5}, false},
        {"just inside", {0, -4.99f}, true}, {"down and aside", {1, -3}, true},
    };
    for (const Case& c : cases)
        Target(c.name, c.at);
    Step();
    // Targets are made in table order and all come into view in the same pass, so the seen list
    // must follow the table too.
    Names expected;
    for (const Case& c : cases)
        if (c.seen) expected.push_back(c.name);
    EXPECT_EQ(SeenNames(), expected);
}

TEST_F(VisionSensorTest, WallsBlockSightUnlessTheTargetNeedsNoneOrShowsAPointOfItsPolygon) {
    // The wall covers x from −1 to 1 and y from −1.75 to −1.25, across the straight line from the
    // guard to each target's centre.
    Wall({0, -1.5f}, {2, 0.5f});
    Target("hidden", {0, -3});
    Target("through walls", {0.5f, -3})->RequiresLineOfSight = false;
    // Its centre is behind the wall, the tip of its outline sticks out beside it.
    for (bool usePolygon : {true, false}) {
        VisionTarget* t = Target(usePolygon ? "polygon" : "polygon unused", {-0.5f, -3});
        auto* outline = t->gameObject()->AddComponent<PolygonCollider2D>();
        // The points are relative to the target, so the tip lies at (−3, −3). Its line to the
        // guard passes y = −1.5 at x = −1.5, clear of the wall's end at −1, while the other two
        // points stay behind the wall.
        outline->SetPoints({{-2.5f, 0}, {0, -0.2f}, {0, 0.2f}});
        // Both targets have the same outline and differ only in this flag, so the flag alone
        // decides which one is seen.
        t->UsePolygon = usePolygon;
        t->Polygon = outline;
    }
    Step();
    EXPECT_EQ(SeenNames(), (Names{"through walls", "polygon"}));
}

// The sight line from the target up to the guard crosses one edge of the obstructor's triangle,
// y = −2 from x = −1 to 1; the target stands inside it.
TEST_F(VisionSensorTest, AnObstructorEdgeBlocksSightInOneWindingOnly) {
    for (bool counterClockwise : {false, true}) {
        GameObject* pit = Make("pit");
        // On this layer the polygon collider is outside the sensor's mask, so any blocking must
        // come from the obstructor.
        pit->SetLayer(kOtherLayer);
        auto* outline = pit->AddComponent<PolygonCollider2D>();
        if (counterClockwise)
            outline->SetPoints({{-1, -2}, {0, -10}, {1, -2}}); // the edge runs from x = 1 to −1
        else
            outline->SetPoints({{-1, -2}, {1, -2}, {0, -10}});
        pit->AddComponent<lights::LightObstructor>();
        VisionTarget* target = Target("inside", {0, -4});
        // The new guard starts with the pit and the target already there. In the second round it
        // also replaces a sensor that has started before.
        Object::DestroyImmediate(cone);
        MakeGuard();
        Step();
        EXPECT_EQ(sensor->HasVisibleTargets(), !counterClockwise) << "counter-clockwise " << counterClockwise;
        if (counterClockwise) {
            // The target and the guard both have x = 0, so their line meets the edge at exactly
            // (0, −2).
            EXPECT_EQ(sensor->OccluderHit, Vector3(0, -2, 0));
        }
        // Both are removed before the next round, or its new sensor would find this round's pit
        // and target as well.
        Object::DestroyImmediate(pit);
        Object::DestroyImmediate(target->gameObject());
        Step();
    }
}

TEST_F(VisionSensorTest, TheSeenListKeepsFirstSeenOrderOnceEachAndDropsLeaversInTheSamePass) {
    // Made first but 6 away, beyond the radius of 5, so it is not in the first list. When it comes
    // closer it joins at the end: the order is that of being seen, not of being made.
    VisionTarget* a = Target("a", {0, -6});
    VisionTarget* b = Target("b", {0, -2});
    VisionTarget* c = Target("c", {0, -3});
    Step();
    EXPECT_EQ(SeenNames(), (Names{"b", "c"}));
    a->transform()->SetPosition({0, -4, 0});
    // Several passes over the same targets show that none is listed twice.
    Step(3);
    EXPECT_EQ(SeenNames(), (Names{"b", "c", "a"}));
    b->SetEnabled(false);
    // About 3.04 away, but some 80 degrees from straight down, where the cone ends at 45.
    c->transform()->SetPosition({3, -0.5f, 0}); // out of the cone, still in range
    Step();
    EXPECT_EQ(SeenNames(), (Names{"a"}));
    a->transform()->SetPosition({0, -7, 0});
    Step();
    EXPECT_FALSE(sensor->HasVisibleTargets());
}

TEST_F(VisionSensorTest, AHidingPlayerIsForgottenAndStaysUnseenUntilItComesOut) {
    Target("crate", {1, -3});
    VisionTarget* player = Player({0, -3});
    Step();
    ASSERT_TRUE(sensor->SeesPlayer());
    GameEvents::RaiseHidingChanged(true, nullptr);
    // No Step comes before this check: the event itself must drop the player, without waiting for
    // the next pass.
    EXPECT_EQ(SeenNames(), (Names{"crate"}));
    Step(2);
    EXPECT_EQ(SeenNames(), (Names{"crate"})) << "a hidden player is not seen again";
    GameEvents::RaiseHidingChanged(false, nullptr);
    Step();
    // Having been forgotten, the player counts as newly seen and goes behind the crate.
    EXPECT_EQ(SeenNames(), (Names{"crate", "player"}));
    player->SetInvisible(true);
    Step();
    EXPECT_FALSE(sensor->SeesPlayer());
    player->SetInvisible(false);
    Step();
    GameEvents::RaiseTeleportRequested(nullptr, Vector3(0, 0, 0));
    // A teleport request also drops the player at once and leaves other targets in the list;
    // ClearSeen below then empties it altogether.
    EXPECT_EQ(SeenNames(), (Names{"crate"}));
    sensor->ClearSeen();
    EXPECT_FALSE(sensor->HasVisibleTargets());
}

TEST_F(VisionSensorTest, ADestroyedTargetIsNotCountedAsSeenAfterTheNextPass) {
    VisionTarget* crate = Target("crate", {0, -3});
    Step();
    ASSERT_TRUE(sensor->HasVisibleTargets());
    Object::DestroyImmediate(crate->gameObject());
    Step();
    EXPECT_FALSE(sensor->HasVisibleTargets());
    // The candidates are checked too, since a dead entry left there would be visited again in
    // later passes.
    EXPECT_TRUE(sensor->Candidates.empty());
}

TEST_F(VisionSensorTest, ASwitchedOffSensorSeesNothingAndStillHearsHidingWhenBackOn) {
    Player({0, -3});
    Step();
    ASSERT_TRUE(sensor->SeesPlayer());
    sensor->SetEnabled(false);
    // Switching off empties the list at once; the check after the next Step shows that no pass
    // fills it again.
    EXPECT_FALSE(sensor->HasVisibleTargets());
    Step();
    EXPECT_FALSE(sensor->HasVisibleTargets());
    sensor->SetEnabled(true);
    Step();
    ASSERT_TRUE(sensor->SeesPlayer());
    GameEvents::RaiseHidingChanged(true, nullptr);
    // Seeing the player again is not enough: the sensor must also be listening to the hiding event
    // after it was off and on.
    EXPECT_FALSE(sensor->SeesPlayer());
}
