// The directional bone follower: which facing's skeleton each direction class follows, and that it
// lets go of the one it followed before.
#include "tests/support/TestWorld.h"

#include "engine/ClassRegistry.h"
#include "game/presentation/DirectionalBoneFollower.h"
#include "kits/skeleton/Skeleton.h"
#include "kits/skeleton/SkeletonData.h"
#include "kits/skeleton/SkeletonRenderer.h"

#include <array>
#include <memory>

namespace gloamwick {
namespace {

using skeleton::SkeletonRenderer;

// A skeleton whose "hand" sits at (x, 1).
std::shared_ptr<skeleton::SkeletonData> HandAt(float x) {
    auto data = std::make_shared<skeleton::SkeletonData>();
    data->SetName("facing");
    data->AddBone({"hand", -1, x, 1.0f});
    return data;
}

class DirectionalBoneFollowerTest : public testing::TestWorld {
  protected:
    DirectionalBoneFollowerTest() {
        engine::GameObject* character = Make("character");
        // Facing k has its hand at x = k + 1, so where the follower stands tells which it follows.
        for (int k = 0; k < 5; ++k) {
            facings[static_cast<std::size_t>(k)] =
                Make("facing" + std::to_string(k), character->transform())->AddComponent<SkeletonRenderer>();
            facings[static_cast<std::size_t>(k)]->SetSkeletonDataAsset(HandAt(static_cast<float>(k + 1)));
            facings[static_cast<std::size_t>(k)]->Initialize(false);
        }
        engine::GameObject* go = Make("torch", character->transform());
        go->SetActive(false);
        follower = go->AddComponent<DirectionalBoneFollower>();
        follower->SetBoneName("hand");
        follower->Skeleton0 = facings[0];
        follower->Skeleton4 = facings[1];
        follower->Skeleton2And6 = facings[2];
        follower->Skeleton1And7 = facings[3];
        follower->Skeleton3And5 = facings[4];
        follower->SetSkeletonRenderer(facings[0]);
        go->SetActive(true);
    }

    // The facing the follower stands on after this frame's late update.
    float StandsAtX() {
        Step();
        return follower->transform()->localPosition().x;
    }

    std::array<SkeletonRenderer*, 5> facings{};
    DirectionalBoneFollower* follower = nullptr;
};

TEST_F(DirectionalBoneFollowerTest, EachDirectionClassFollowsItsFacingsSkeleton) {
    struct Case {
        int direction;
        int facing; // index into `facings`
    };
    for (const Case& c :
         {Case{0, 0}, Case{4, 1}, Case{2, 2}, Case{6, 2}, Case{1, 3}, Case{7, 3}, Case{3, 4}, Case{5, 4}}) {
        follower->SetDirection(c.direction);
        EXPECT_EQ(follower->skeletonRenderer(), facings[static_cast<std::size_t>(c.facing)]) << c.direction;
        EXPECT_FLOAT_EQ(StandsAtX(), static_cast<float>(c.facing + 1)) << c.direction;
    }
}

TEST_F(DirectionalBoneFollowerTest, AClassOutsideTheEightChangesNothing) {
    follower->SetDirection(2);
    for (int direction : {8, -1, 100}) {
        follower->SetDirection(direction);
        EXPECT_EQ(follower->skeletonRenderer(), facings[2]) << direction;
        EXPECT_FLOAT_EQ(StandsAtX(), 3.0f) << direction;
    }
    EXPECT_EQ(facings[2]->OnRebuild.Count(), 1);
}

TEST_F(DirectionalBoneFollowerTest, TheSkeletonLeftBehindNoLongerMovesTheFollower) {
    follower->SetDirection(0);
    follower->SetDirection(4);
    EXPECT_EQ(facings[0]->OnRebuild.Count(), 0);
    EXPECT_EQ(facings[1]->OnRebuild.Count(), 1);
    EXPECT_FLOAT_EQ(StandsAtX(), 2.0f);
    // The old facing is remade with its hand elsewhere: the follower does not hear of it.
    facings[0]->SetSkeletonDataAsset(HandAt(-9.0f));
    facings[0]->Initialize(true);
    EXPECT_FLOAT_EQ(follower->transform()->localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(StandsAtX(), 2.0f);
    // The new one is heard at once.
    facings[1]->SetSkeletonDataAsset(HandAt(6.0f));
    facings[1]->Initialize(true);
    EXPECT_FLOAT_EQ(follower->transform()->localPosition().x, 6.0f);
}

TEST_F(DirectionalBoneFollowerTest, ResetPositionIsCallableByNameAndReturnsToTheOrigin) {
    follower->SetDirection(3);
    Step();
    const auto* method =
        engine::ClassRegistry::FindByName("DirectionalBoneFollower")->FindMethod("ResetPosition");
    ASSERT_NE(method, nullptr);
    (*method)(*follower);
    const engine::Vector3 p = follower->transform()->localPosition();
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
}

} // namespace
} // namespace gloamwick
