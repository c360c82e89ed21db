// The small level objects that follow or join other objects.
#include "tests/support/TestWorld.h"

#include "engine/rendering/LineRenderer.h"
#include "game/gameplay/level/LineLink.h"
#include "game/gameplay/level/PositionFollower.h"

using namespace gloamwick;
using engine::Vector3;

namespace {
// The test builds two line links between the same pair of points and one follower, advances the
// world once, then reads back the drawn corners and the follower's position. The objects only get
// references and settings before that step, and the results are read after it.
class LevelObjects : public gloamwick::testing::TestWorld {};
} // namespace

TEST_F(LevelObjects, LinksDrawTheirCornersAndFollowersKeepTheirDepth) {
    engine::GameObject* from = Make("From");
    engine::GameObject* to = Make("To");
    from->transform()->SetPosition(Vector3(1, 2, 5));
    to->transform()->SetPosition(Vector3(4, -1, 5));

    engine::GameObject* plain = Make("Link");
    auto* line = plain->AddComponent<engine::LineRenderer>();
    auto* link = plain->AddComponent<LineLink>();
    // The end points sit at z 5, but the drawn corners come out at z 0. The bend takes its x from
    // To and its y from From: (1, 2) and (4, -1) meet at (4, 2).
    link->From = from->transform();
    link->To = to->transform();
    engine::GameObject* raised = Make("Raised link");
    auto* raisedLine = raised->AddComponent<engine::LineRenderer>();
    auto* raisedLink = raised->AddComponent<RaisedLineLink>();
    raisedLink->From = from->transform();
    raisedLink->To = to->transform();
    // The height is added to From's y, so the raised run lies at 2 + 0.5 = 2.5.
    raisedLink->Height = 0.5f;

    engine::GameObject* follower = Make("Follower");
    follower->transform()->SetPosition(Vector3(0, 0, -3));
    follower->AddComponent<PositionFollower>()->Target = to->transform();
    Step();

    EXPECT_EQ(line->positions(), (std::vector<Vector3>{{1, 2, 0}, {4, 2, 0}, {4, -1, 0}}));
    EXPECT_EQ(raisedLine->positions(),
              (std::vector<Vector3>{{1, 2, 0}, {1, 2.5f, 0}, {4, 2.5f, 0}, {4, -1, 0}}));
    EXPECT_EQ(follower->transform()->position(), Vector3(4, -1, -3));
}
