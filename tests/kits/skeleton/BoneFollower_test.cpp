// Bones and the followers that ride them: world positions through parents, flips and animations,
// and followers that keep up when the skeleton is remade.
#include "tests/support/TestWorld.h"

#include "engine/content/AssetFile.h"
#include "kits/skeleton/BoneFollower.h"
#include "kits/skeleton/Skeleton.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "kits/skeleton/SkeletonData.h"
#include "kits/skeleton/SkeletonDataLoader.h"

#include <memory>
#include <stdexcept>

using namespace skeleton;

namespace {

constexpr float kNear = 1e-4f;

// A root one unit right of the origin, an arm turned a quarter left and scaled twice, and a hand
// one unit along the arm: (1, 2) in skeleton space. "reach" lifts the hand by one unit of the
// arm's space over a second.
std::shared_ptr<SkeletonData> Arm(float rootX = 1.0f) {
    auto data = std::make_shared<SkeletonData>();
    data->SetName("arm");
    const int root = data->AddBone({"root", -1, rootX, 0.0f});
    const int arm = data->AddBone({"arm", root, 0.0f, 0.0f, 90.0f, 2.0f, 2.0f});
    const int hand = data->AddBone({"hand", arm, 1.0f, 0.0f});
    Animation& reach = data->AddAnimation("reach", 1.0f);
    reach.AddTimeline(TranslateTimeline{hand, {{0.0f, {0.0f, 0.0f}}, {1.0f, {0.0f, 1.0f}}}});
    return data;
}

void ExpectAt(engine::Vector2 actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, kNear);
    EXPECT_NEAR(actual.y, y, kNear);
}

TEST(SkeletonBonesTest, WorldPositionsComeFromTheSetupPoseThroughTheParents) {
    struct Case {
        bool flipX, flipY;
        float handX, handY, handRotation;
    };
    for (const Case& c :
         {Case{false, false, 1, 2, 90}, Case{true, false, -1, 2, 90}, Case{false, true, 1, -2, -90}}) {
        Skeleton pose(Arm());
        pose.SetFlipX(c.flipX);
        pose.SetFlipY(c.flipY);
        pose.UpdateWorldTransform();
        ASSERT_NE(pose.FindBone("hand"), nullptr);
        ExpectAt(pose.FindBone("hand")->worldPosition(), c.handX, c.handY);
        EXPECT_NEAR(pose.FindBone("hand")->worldRotation(), c.handRotation, kNear) << c.flipX << c.flipY;
    }
    Skeleton pose(Arm());
    EXPECT_EQ(pose.FindBone("tail"), nullptr);
    // Posed by hand, then back to the setup pose.
    pose.FindBone("arm")->SetRotation(0.0f);
    pose.UpdateWorldTransform();
    ExpectAt(pose.FindBone("hand")->worldPosition(), 3, 0);
    pose.SetToSetupPose();
    pose.UpdateWorldTransform();
    ExpectAt(pose.FindBone("hand")->worldPosition(), 1, 2);
}

TEST(SkeletonBonesTest, AParentMustComeBeforeItsChildren) {
    SkeletonData data;
    data.AddBone({"root"});
    EXPECT_THROW(data.AddBone({"hand", 1}), std::invalid_argument);
    EXPECT_THROW(data.AddBone({"hand", -2}), std::invalid_argument);
    EXPECT_EQ(data.bones().size(), 1u);
}

TEST(SkeletonBonesTest, BonesAndTheirTranslationsLoadFromContent) {
    auto data = SkeletonDataLoader::Load(engine::AssetFile("characters/arm.skeleton", R"({
        "bones": [{"name": "root", "x": 1},
                  {"name": "arm", "parent": "root", "rotation": 90, "scaleX": 2, "scaleY": 2},
                  {"name": "hand", "parent": "arm", "x": 1}],
        "animations": [{"name": "reach", "duration": 1,
                        "bones": [{"bone": "hand", "translate": [{"time": 1, "x": 0, "y": 1},
                                                                 {"time": 0, "x": 0, "y": 0}]}]}]})"));
    Skeleton pose(data);
    ExpectAt(pose.FindBone("hand")->worldPosition(), 1, 2);
    data->FindAnimation("reach")->Apply(pose, 0.5f);
    pose.UpdateWorldTransform();
    // Half a unit up the arm's y, which the quarter turn and the scale make two units of world -x.
    ExpectAt(pose.FindBone("hand")->worldPosition(), 0, 2);
}

class BoneFollowerTest : public gloamwick::testing::TestWorld {
  protected:
    SkeletonAnimation* MakeSkeleton(const char* name, std::shared_ptr<SkeletonData> data) {
        auto* r = Make(name)->AddComponent<SkeletonAnimation>();
        r->SetSkeletonDataAsset(std::move(data));
        r->Initialize(false);
        return r;
    }
    BoneFollower* MakeFollower(SkeletonRenderer* on, engine::Transform* parent, const char* bone = "hand") {
        engine::GameObject* go = Make("lantern", parent);
        go->SetActive(false); // wired up before it wakes, as content is
        auto* f = go->AddComponent<BoneFollower>();
        f->SetSkeletonRenderer(on);
        f->SetBoneName(bone);
        go->SetActive(true);
        return f;
    }
};

TEST_F(BoneFollowerTest, AChildRidesTheBoneAsTheAnimationMovesIt) {
    SkeletonAnimation* guard = MakeSkeleton("guard", Arm());
    guard->transform()->SetPosition({10, 0, 0});
    BoneFollower* f = MakeFollower(guard, guard->transform());
    f->transform()->SetLocalPosition({0, 0, 5});
    ASSERT_TRUE(f->valid());
    Step();
    ExpectAt({f->transform()->localPosition().x, f->transform()->localPosition().y}, 1, 2);
    EXPECT_NEAR(f->transform()->localPosition().z, 0, kNear);
    EXPECT_NEAR(f->transform()->localEulerAngles().z, 90, kNear);

    guard->SetAnimationName("reach");
    Step(2, 0.25); // half a second, in frames short enough for the engine not to cap them
    ExpectAt({f->transform()->position().x, f->transform()->position().y}, 10, 2);
}

TEST_F(BoneFollowerTest, AnObjectElsewhereGoesToTheBoneInWorldSpaceAndMayKeepItsDepth) {
    SkeletonAnimation* guard = MakeSkeleton("guard", Arm());
    guard->transform()->SetPosition({10, 0, 0});
    guard->transform()->SetLocalScale({2, 2, 1});
    BoneFollower* f = MakeFollower(guard, nullptr);
    f->SetFollowZPosition(false);
    f->SetFollowBoneRotation(false);
    f->transform()->SetPosition({0, 0, -3});
    Step();
    EXPECT_NEAR(f->transform()->position().x, 12, kNear);
    EXPECT_NEAR(f->transform()->position().y, 4, kNear);
    EXPECT_NEAR(f->transform()->position().z, -3, kNear);
    EXPECT_NEAR(f->transform()->eulerAngles().z, 0, kNear);
}

TEST_F(BoneFollowerTest, ARemadeSkeletonIsFollowedAtOnceAndReleaseLetsGo) {
    SkeletonAnimation* guard = MakeSkeleton("guard", Arm());
    BoneFollower* f = MakeFollower(guard, guard->transform());
    Step();
    EXPECT_EQ(guard->OnRebuild.Count(), 1);

    // New data with the root elsewhere: the follower finds the hand in the new skeleton and moves
    // inside the rebuild, without waiting for the next frame.
    guard->SetSkeletonDataAsset(Arm(-4.0f));
    guard->Initialize(true);
    ASSERT_TRUE(f->valid());
    EXPECT_EQ(f->bone(), guard->skeleton()->FindBone("hand"));
    EXPECT_NEAR(f->transform()->localPosition().x, -4, kNear);

    f->Release();
    EXPECT_EQ(guard->OnRebuild.Count(), 0);
    EXPECT_FALSE(f->valid());
    guard->SetSkeletonDataAsset(Arm(7.0f));
    guard->Initialize(true);
    EXPECT_NEAR(f->transform()->localPosition().x, -4, kNear);

    // A follower destroyed before its skeleton leaves no handler behind.
    f->Initialize();
    EXPECT_EQ(guard->OnRebuild.Count(), 1);
    engine::Object::DestroyImmediate(f->gameObject());
    EXPECT_EQ(guard->OnRebuild.Count(), 0);
    guard->Initialize(true);
}

TEST_F(BoneFollowerTest, ABoneTheSkeletonLacksIsReportedAndTheFollowerStaysPut) {
    SkeletonAnimation* guard = MakeSkeleton("guard", Arm());
    BoneFollower* f = MakeFollower(guard, guard->transform(), "tail");
    f->transform()->SetLocalPosition({3, 3, 0});
    Step();
    EXPECT_FALSE(f->valid());
    EXPECT_NEAR(f->transform()->localPosition().x, 3, kNear);
    EXPECT_TRUE(log.Contains("no bone \"tail\""));
    f->SetBoneName("hand");
    Step();
    EXPECT_NEAR(f->transform()->localPosition().x, 1, kNear);
}

} // namespace
