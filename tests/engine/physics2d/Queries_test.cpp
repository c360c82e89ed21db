// Physics2D queries against one small fixed scene: what each cast and overlap finds and in what order.
#include "tests/engine/physics2d/PhysicsFixture.h"

#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/LayerMask.h"

#include <cmath>
#include <fmt/format.h>

using namespace engine;
using gloamwick::testing::PhysicsTest;

namespace {

using Lines = std::vector<std::string>;

// Turns each hit into "name@distance" with two decimals, in the order given, so a test compares
// order, names and distances at once. Rounding absorbs float error: a circle cast that stops after
// 3.5417 units reads "3.54".
Lines Describe(const std::vector<RaycastHit2D>& hits) {
    Lines lines;
    for (const RaycastHit2D& hit : hits)
        lines.push_back(fmt::format("{}@{:.2f}", hit.collider()->name(), hit.distance()));
    return lines;
}
// An empty hit converts to false and gives no lines, so a miss is written as {} in the table
// whether the query returns one hit or many.
Lines Describe(const RaycastHit2D& hit) {
    return hit ? Describe(std::vector<RaycastHit2D>{hit}) : Lines{};
}
Lines Describe(const std::vector<Collider2D*>& colliders) {
    Lines lines;
    for (Collider2D* c : colliders)
        lines.push_back(c->name());
    return lines;
}
// A null collider stands for "nothing there" and becomes an empty list, as a missed ray does.
Lines Describe(Collider2D* collider) {
    return collider != nullptr ? Lines{collider->name()} : Lines{};
}

// GoogleTest builds a new fixture for each TEST_F, so the constructor lays the scene out afresh
// and a test may destroy part of it without touching the next.
class Queries : public PhysicsTest {
  protected:
    static constexpr int kWalls = 8;
    Queries() {
        // The name has to be registered before Table asks LayerMask::GetMask for "Walls".
        ProjectSettings::SetLayerName(kWalls, "Walls");
        // Centre 5 and size 2 put the faces at x = 4 and x = 6, hence the distance of 4.00 from
        // the origin. The top at y = 1 is the edge that the grazing circle cast meets.
        Box("WallA", {5, 0}, {2, 2}, kWalls);
        // No layer is passed, and the case with mask 1 finds this box, so it lies on layer 0. Its
        // near face is at x = 9.
        Box("WallB", {10, 0}, {2, 2});
        // A trigger spanning x = 7 to 8 in the gap between the walls. It is the one collider that
        // the cases without triggers lose.
        Circle("Zone", {7.5f, 0}, 0.5f, 0, true);
        Box("Hidden", {2, 0}, {0.5f, 0.5f}, 2); // on "Ignore Raycast"
        auto* rail = At("Rail", {0, 3})->AddComponent<EdgeCollider2D>();
        // In the world the edge runs along y = 3 from x = 0 to 12. That keeps it clear of the
        // horizontal casts and 0.5 beyond the circle of radius 2.5 around (7.5, 0), while the ray
        // going down from y = 5 meets it after 2 units.
        rail->SetPoints({{0, 0}, {12, 0}});
    }
};

TEST_F(Queries, Table) {
    const Vector2 right(1, 0);
    const int walls = LayerMask::GetMask({"Walls"});
    // Runs a query with one setting switched off, then switches it back on.
    auto withoutTriggers = [](auto query) -> Lines {
        // The setting is static, shared by all queries, so it must be off only while this one
        // query runs.
        Physics2D::SetQueriesHitTriggers(false);
        Lines found = query();
        // Later cases count on triggers being found again; left off, "Zone" would drop out of
        // their results.
        Physics2D::SetQueriesHitTriggers(true);
        return found;
    };
    // Works like withoutTriggers for the other setting: a ray from (5, 0) then skips WallA, which
    // it starts in, and still reports Zone and WallB.
    auto withoutStartInside = [](auto query) {
        Physics2D::SetQueriesStartInColliders(false);
        Lines found = query();
        Physics2D::SetQueriesStartInColliders(true);
        return found;
    };
    // A case stores its query as a function and does not run it while the table is built. The loop
    // at the end runs them one by one, so a setting switched by one case is back before the next.
    // The grazing cast shows how a distance comes about: at y = 1.2 the centre passes 0.2 above
    // the corner (4, 1), so contact comes √(0.25 − 0.04) ≈ 0.46 before x = 4, at 3.54.
    struct Case {
        const char* what;
        std::function<Lines()> query;
        Lines expected;
    };
    // clang-format off
    const Case cases[] = {
        {"nearest hit; Ignore Raycast is not in the default layers",
         [&] { return Describe(Physics2D::Raycast({0, 0}, right, 20)); }, {"WallA@4.00"}},
        {"all hits, nearest first",
         [&] { return Describe(Physics2D::RaycastAll({0, 0}, right, 20)); },
         {"WallA@4.00", "Zone@7.00", "WallB@9.00"}},
        {"every layer",
         [&] { return Describe(Physics2D::RaycastAll({0, 0}, right, 20, Physics2D::AllLayers)); },
         {"Hidden@1.75", "WallA@4.00", "Zone@7.00", "WallB@9.00"}},
        {"distance runs along the normalized direction",
         [&] { return Describe(Physics2D::Raycast({0, 0}, {3, 0}, 5)); }, {"WallA@4.00"}},
        {"a ray that stops short",
         [&] { return Describe(Physics2D::Raycast({0, 0}, {3, 0}, 3.9f)); }, {}},
        {"one layer by name",
         [&] { return Describe(Physics2D::RaycastAll({0, 0}, right, 20, walls)); }, {"WallA@4.00"}},
        {"the Default layer",
         [&] { return Describe(Physics2D::RaycastAll({0, 0}, right, 20, 1)); }, {"Zone@7.00", "WallB@9.00"}},
        {"triggers left out",
         [&] { return withoutTriggers([&] { return Describe(Physics2D::RaycastAll({0, 0}, right, 20)); }); },
         {"WallA@4.00", "WallB@9.00"}},
        {"a ray starting inside hits at its start",
         [&] { return Describe(Physics2D::RaycastAll({5, 0}, right, 20)); },
         {"WallA@0.00", "Zone@2.00", "WallB@4.00"}},
        {"starting inside, with start-in-colliders off",
         [&] { return withoutStartInside([&] { return Describe(Physics2D::RaycastAll({5, 0}, right)); }); },
         {"Zone@2.00", "WallB@4.00"}},
        {"no direction: only what the start lies in",
         [&] { return Describe(Physics2D::RaycastAll({5, 0}, {0, 0}, 20)); }, {"WallA@0.00"}},
        {"a line short of the wall",
         [&] { return Describe(Physics2D::Linecast({0, 0}, {3.9f, 0})); }, {}},
        {"all along a line",
         [&] { return Describe(Physics2D::LinecastAll({0, 0}, {8, 0})); }, {"WallA@4.00", "Zone@7.00"}},
        {"a line into a 2-entry buffer keeps the nearest two",
         [&] {
             // One entry fewer than the line has colliders to offer: WallA at 4, Zone at 7 and
             // WallB at 9. The last must be the one dropped.
             RaycastHit2D buffer[2];
             const int n = Physics2D::LinecastNonAlloc({0, 0}, {20, 0}, buffer);
             // Only the first n entries are described, so a slot that the query left unfilled is
             // never read for a name.
             return Describe(std::vector<RaycastHit2D>(buffer, buffer + n));
         },
         {"WallA@4.00", "Zone@7.00"}},
        {"an edge is hit from either side",
         [&] { return Describe(Physics2D::RaycastAll({7.5f, 5}, {0, -1}, 10)); }, {"Rail@2.00", "Zone@4.50"}},
        {"circle cast into a face",
         [&] { return Describe(Physics2D::CircleCast({0, 0}, 0.5f, right, 20)); }, {"WallA@3.50"}},
        {"circle cast grazing a corner",
         [&] { return Describe(Physics2D::CircleCast({0, 1.2f}, 0.5f, right, 20)); }, {"WallA@3.54"}},
        {"circle cast starting on a wall",
         [&] { return Describe(Physics2D::CircleCast({3.8f, 0}, 0.5f, right, 20)); }, {"WallA@0.00"}},
        {"overlaps come in the order the colliders were made",
         [&] { return Describe(Physics2D::OverlapCircleAll({7.5f, 0}, 2.5f)); }, {"WallA", "WallB", "Zone"}},
        {"overlap without triggers",
         [&] { return withoutTriggers([&] { return Describe(Physics2D::OverlapCircleAll({7.5f, 0}, 2)); }); },
         {"WallA", "WallB"}},
        {"point in a wall",
         [&] { return Describe(Physics2D::OverlapPoint({5.5f, 0.5f})); }, {"WallA"}},
        {"point in a trigger",
         [&] { return Describe(Physics2D::OverlapPoint({7.5f, 0})); }, {"Zone"}},
        {"point on Ignore Raycast, default layers",
         [&] { return Describe(Physics2D::OverlapPoint({2, 0})); }, {}},
        {"point on Ignore Raycast, every layer",
         [&] { return Describe(Physics2D::OverlapPoint({2, 0}, Physics2D::AllLayers)); }, {"Hidden"}},
        {"an edge has no inside",
         [&] { return Describe(Physics2D::OverlapPoint({6, 3})); }, {}},
        {"turned box",
         [&] { return Describe(Physics2D::OverlapBox({7.5f, 0}, {1, 1}, 45)); }, {"Zone"}},
        {"turned box in the gap",
         [&] { return Describe(Physics2D::OverlapBox({7.5f, 1.6f}, {0.5f, 0.5f}, 45)); }, {}},
        {"a ray too short to leave its start point",
         [&] { return Describe(Physics2D::RaycastAll({10000, 0}, right, 1e-5f)); }, {}},
        {"NaN is refused, not cast",
         [&] { return Describe(Physics2D::RaycastAll({NAN, 0}, right, 20)); }, {}},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(c.query(), c.expected) << c.what;
}

TEST_F(Queries, HitCarriesPointNormalAndFraction) {
    // The direction has length 2, yet distance and fraction are expected in world units, as for a
    // unit vector.
    const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 20);
    // Has to stop the test on a miss, because the lines below go through the hit's transform and
    // collider.
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point().x, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.point().y, 0.0f, 1e-4f);
    // The ray meets WallA's left face, whose normal points back towards the origin of the ray.
    EXPECT_NEAR(hit.normal().x, -1.0f, 1e-4f);
    // The fraction is the distance over the length of the cast: 4 / 20 = 0.2.
    EXPECT_NEAR(hit.fraction(), 0.2f, 1e-5f);
    EXPECT_EQ(hit.transform()->gameObject()->name(), "WallA");

    // An infinite ray measures as exactly as a short one.
    const RaycastHit2D far = Physics2D::Raycast({0, 0}, {1, 0});
    EXPECT_NEAR(far.distance(), 4.0f, 1e-4f);

    // A hit kept past its collider's end reads as empty.
    Object::DestroyImmediate(hit.collider()->gameObject());
    EXPECT_FALSE(hit);
}

} // namespace
