// The props and visual effects level designers place: idle motions, draw order from position,
// the frame-rate label, the skeleton pauser, the camera's material pass and the carry markers.
#include "tests/support/TestWorld.h"

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Time.h"
#include "engine/math/Random.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/GUI.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "game/input/ControlledPlayer.h"
#include "game/presentation/Bobber.h"
#include "game/presentation/CarryTargetMarkers.h"
#include "game/presentation/DepthFromPosition.h"
#include "game/presentation/FpsCounter.h"
#include "game/presentation/GrayScaleEffect.h"
#include "game/presentation/MaterialImageEffect.h"
#include "game/presentation/PacingProp.h"
#include "game/presentation/PulseScale.h"
#include "game/presentation/SkeletonPauser.h"
#include "game/presentation/SortingOrderByY.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "kits/skeleton/SkeletonRenderer.h"

#include <cmath>
#include <memory>

namespace gloamwick {
namespace {

using engine::Vector3;

// Steps each prop or effect through game time and compares what it leaves behind, on a transform,
// sprite, label, camera or marker list, with figures worked out in the test. A test makes an
// object, adds the component, steps so that it starts and updates, and then reads the result.
// Where a component sets itself up at its start, its fields are filled in before the first step.
// The pacing test also seeds the shared random generator, so its draws repeat from run to run.
class PropEffectsTest : public testing::TestWorld {};

TEST_F(PropEffectsTest, BobberBobsAndRocksAroundItsStart) {
    engine::GameObject* go = Make("lantern");
    go->transform()->SetPosition({3, 4, 0});
    go->AddComponent<Bobber>();
    Step(30, 1.0 / 60.0);
    const float t = engine::Time::time();
    // The height swings by 0.2 around the starting y of 4, at 2 radians a second: at t = 0.5 it is
    // 4 + 0.2 * sin(1), about 4.17. The tilt follows the cosine, so it is greatest as the prop
    // passes its middle height.
    EXPECT_NEAR(go->transform()->position().y, 4.0f + 0.2f * std::sin(2.0f * t), 1e-4f);
    EXPECT_NEAR(go->transform()->position().x, 3.0f, 1e-5f);
    const float z = go->transform()->eulerAngles().z;
    // Euler angles may be read back as 0 to 360, so a tilt of -2 arrives as 358 and is folded back
    // before the comparison.
    EXPECT_NEAR(z > 180.0f ? z - 360.0f : z, 5.0f * std::cos(2.0f * t), 1e-3f);
}

TEST_F(PropEffectsTest, PacingPropPacesAroundWhereItWasPlaced) {
    engine::Random::InitState(7);
    engine::GameObject* go = Make("cat");
    go->transform()->SetPosition({20, 2, 1});
    PacingProp* prop = go->AddComponent<PacingProp>();
    float low = 1e9f, high = -1e9f;
    // 400 steps of 0.05 s make 20 s. Even at the lowest speed, 1 radian a second, that is more
    // than three full cycles, so both ends of the path are reached whatever speed was drawn.
    for (int i = 0; i < 400; ++i) {
        Step(1, 0.05);
        const Vector3 p = go->transform()->position();
        low = std::min(low, p.x);
        high = std::max(high, p.x);
        EXPECT_EQ(p.y, 2.0f);
        // The angle within the current cycle. The prop faces one way for the first half and is
        // mirrored, by a negative x scale, for the second.
        const float u = std::fmod(engine::Time::time() * prop->Speed + prop->Phase, 6.2831855f);
        EXPECT_EQ(go->transform()->localScale().x, u < 3.1415927f ? 0.5f : -0.5f);
    }
    EXPECT_GE(prop->Phase, 0.0f);
    EXPECT_LE(prop->Phase, 3.0f);
    EXPECT_GE(prop->Speed, 1.0f);
    EXPECT_LE(prop->Speed, 1.7f);
    // Three units to either side of the starting x of 20. The steps may miss the exact turning
    // point, hence the tolerance.
    EXPECT_NEAR(low, 17.0f, 0.05f);
    EXPECT_NEAR(high, 23.0f, 0.05f);
}

TEST_F(PropEffectsTest, PulseScaleGrowsFromNothingToItsAmplitude) {
    engine::GameObject* go = Make("pulse");
    PulseScale* pulse = go->AddComponent<PulseScale>();
    pulse->Amplitude = 2.0f;
    pulse->Speed = 3.1415927f; // one pulse every two seconds
    Step(1, 0.001);
    EXPECT_NEAR(go->transform()->localScale().x, 0.0f, 1e-3f);
    // 0.001 + 9 * 0.111 = 1.0 s, half of the two-second pulse.
    Step(9, 0.111); // at t = 1 s, the top of the pulse
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-3f);

    engine::GameObject* still = Make("still");
    still->AddComponent<PulseScale>(); // default speed 0
    Step(10, 0.1);
    // At speed 0 the pulse never leaves its beginning, where the scale is 0, so the object has no
    // size at all rather than its normal one.
    EXPECT_EQ(still->transform()->localScale(), Vector3(0, 0, 0));
}

TEST_F(PropEffectsTest, DepthFromPositionWritesOnlyWhenMoved) {
    struct Case {
        Vector3 at;
        float z;
    };
    // The starting z of 9 has to be replaced in both cases. With y the same, moving x from 2 to -2
    // raises the depth from 0.3 to 0.7.
    for (const Case c : {Case{{2, -5, 9}, 0.3f}, Case{{-2, -5, 9}, 0.7f}}) {
        // Empties the world for each case, so the count taken after the loop is not disturbed by
        // the first crate.
        engine::Engine::Reset();
        engine::GameObject* go = Make("crate");
        go->transform()->SetPosition(c.at);
        go->AddComponent<DepthFromPosition>();
        Step();
        EXPECT_NEAR(go->transform()->position().z, c.z, 1e-5f);
    }
    // The counter is shared by all transforms, so if it stands still over three frames, no
    // transform at all was written.
    const std::uint64_t changes = engine::Transform::changeCount();
    Step(3);
    EXPECT_EQ(engine::Transform::changeCount(), changes); // resting: nothing written
}

TEST_F(PropEffectsTest, SortingOrderByYOrdersByHeightAndLeavesAfterItsFirstFrame) {
    struct Case {
        float y;
        float offset;
        int order;
    };
    // The orders fit 100 less ten times (y + offset), with the product cut toward zero before it
    // is subtracted. For y = -0.55 the product is -5.5, cut to -5, which gives 105; for 0.05 and
    // -0.05 it is cut to 0, which gives 100 both times. For 2 and 0.5 it is 25, which gives 75.
    const Case cases[] = {{0, 0, 100},     {1, 0, 90},       {-0.55f, 0, 105},
                          {0, 0.05f, 100}, {0, -0.05f, 100}, {2, 0.5f, 75}};
    for (const Case& c : cases)
        EXPECT_EQ(SortingOrderByY::OrderFor(c.y, c.offset), c.order) << c.y << " + " << c.offset;

    engine::GameObject* tree = Make("tree");
    tree->transform()->SetPosition({0, 1, 0});
    auto* sprite = tree->AddComponent<engine::SpriteRenderer>();
    tree->AddComponent<SortingOrderByY>();
    engine::GameObject* walker = Make("walker");
    auto* walkerSprite = walker->AddComponent<engine::SpriteRenderer>();
    // KeepUpdating makes the component stay and follow the object; the tree leaves it off, so its
    // order is set once.
    walker->AddComponent<SortingOrderByY>()->KeepUpdating = true;
    Step();
    EXPECT_EQ(sprite->sortingOrder(), 90);
    Step();
    EXPECT_EQ(tree->GetComponent<SortingOrderByY>(), nullptr);
    // Both now stand at y = -1, which would be order 110. Only the walker still has its component
    // to notice; the tree keeps the 90 it got at y = 1.
    tree->transform()->SetPosition({0, -1, 0});
    walker->transform()->SetPosition({0, -1, 0});
    Step();
    EXPECT_EQ(sprite->sortingOrder(), 90);
    EXPECT_EQ(walkerSprite->sortingOrder(), 110);
}

TEST_F(PropEffectsTest, FpsCounterShowsTheMeanOfEachWindow) {
    engine::Screen::SetResolution(1280, 720);
    engine::GameObject* go = Make("fps");
    FpsCounter* counter = go->AddComponent<FpsCounter>();
    Step(100, 0.02); // exactly 2 s: not more than the window yet
    EXPECT_EQ(counter->Fps, 0.0f);
    Step(1, 0.02);
    // The 101st frame takes the window past 2 s: 101 frames in 2.02 s is 50 a second. The frame
    // count then goes back to 0 for the next window.
    EXPECT_NEAR(counter->Fps, 50.0f, 0.01f);
    EXPECT_EQ(counter->Frames, 0);
    const std::vector<engine::GUILabel>& labels = engine::GUI::labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].position.x, 600.0f);
    EXPECT_EQ(labels[0].position.width, 200.0f);
    EXPECT_EQ(labels[0].style.fontSize, 60);
    EXPECT_EQ(labels[0].style.textColor, engine::Color(1, 0.5f, 0, 1));
    EXPECT_FALSE(labels[0].style.background);
    EXPECT_EQ(labels[0].text, FpsCounter::LabelText(counter->Fps));
    EXPECT_EQ(FpsCounter::LabelText(0.0f), "FPS: 0");
    EXPECT_EQ(FpsCounter::LabelText(59.5f), "FPS: 59.5");
}

TEST_F(PropEffectsTest, SkeletonPauserLeavesAnInactiveObjectAlone) {
    engine::GameObject* door = Make("door");
    auto* animation = door->AddComponent<skeleton::SkeletonAnimation>();
    auto* posed = door->AddComponent<skeleton::SkeletonRenderer>();
    SkeletonPauser* pauser = door->AddComponent<SkeletonPauser>();
    Step();
    // The pauser stops both skeleton components as it starts, without a call to Pause.
    EXPECT_FALSE(animation->enabled());
    EXPECT_FALSE(posed->enabled());
    // Nobody assigned this field: the pauser found the renderer on its own object.
    EXPECT_EQ(pauser->AnimatorSkeleton.get(), posed);
    pauser->Resume();
    EXPECT_TRUE(animation->enabled());

    engine::GameObject* parent = Make("parent");
    engine::GameObject* hidden = Make("hidden door", parent->transform());
    auto* hiddenAnimation = hidden->AddComponent<skeleton::SkeletonAnimation>();
    SkeletonPauser* hiddenPauser = hidden->AddComponent<SkeletonPauser>();
    Step();
    hidden->SetActive(false);
    // Switched on by hand after the pauser's start had switched it off, so that a Pause which
    // wrongly acted on the inactive object would show.
    hiddenAnimation->SetEnabled(true);
    hiddenPauser->Pause();
    EXPECT_TRUE(hiddenAnimation->enabled());
    hidden->SetActive(true);
    parent->SetActive(false); // inactive in the hierarchy only: its own flag is on
    hiddenPauser->Pause();
    EXPECT_FALSE(hiddenAnimation->enabled());
    hiddenPauser->Resume(); // whether active or not
    EXPECT_TRUE(hiddenAnimation->enabled());
}

TEST_F(PropEffectsTest, MaterialImageEffectPassesTheCameraImageThroughItsMaterial) {
    engine::GameObject* go = Make("camera");
    auto* camera = go->AddComponent<engine::Camera>();
    auto* effect = go->AddComponent<MaterialImageEffect>();
    effect->EffectMaterial = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));
    Step();
    const std::vector<engine::DrawList>& frame = engine::RenderSystem::currentFrame();
    ASSERT_EQ(frame.size(), 1u);
    ASSERT_EQ(frame[0].imageEffects.size(), 1u);
    // Compared by address: the camera's pass uses the very material set on the effect, not a copy.
    EXPECT_EQ(frame[0].imageEffects[0], effect->EffectMaterial.get());
    effect->SetEnabled(false);
    Step();
    EXPECT_TRUE(engine::RenderSystem::currentFrame()[0].imageEffects.empty());
    EXPECT_TRUE(camera->imageEffects().empty());
}

TEST_F(PropEffectsTest, AGreyScaleEffectWithoutAMaterialMakesAWhollyGreyOne) {
    engine::GameObject* go = Make("camera");
    go->AddComponent<engine::Camera>();
    auto* grey = go->AddComponent<GrayScaleEffect>();
    Step();
    ASSERT_EQ(engine::RenderSystem::currentFrame()[0].imageEffects.size(), 1u);
    const engine::Material& material = *engine::RenderSystem::currentFrame()[0].imageEffects[0];
    EXPECT_EQ(material.shader()->name(), GrayScaleEffect::ShaderName);
    EXPECT_EQ(material.GetFloat("_Amount"), 1.0f);
    // The material that was made is kept in the effect's own field, so the effect owns what the
    // frame's list only points to.
    EXPECT_EQ(grey->EffectMaterial.get(), &material);
}

// A player cut down to the one answer this test varies: setting carrying is enough to pick up or
// put down. The other queries answer false and the setters do nothing.
class Carrier final : public engine::MonoBehaviour, public ControlledPlayer {
  public:
    bool carrying = false;
    bool IsPlayerHidden() const override { return false; }
    bool IsPlayerCarrying() const override { return carrying; }
    bool IsInvisible() const override { return false; }
    void SetInvisible(bool) override {}
    void SetMovingFlag(bool) override {}
};

TEST_F(PropEffectsTest, CarryMarkersShowOnePerTargetWhileCarrying) {
    Carrier* player = Make("player")->AddComponent<Carrier>();
    CarryTarget* bin = Make("bin")->AddComponent<CarryTarget>();
    CarryTarget* chest = Make("chest")->AddComponent<CarryTarget>();
    engine::GameObject* prefab = Make("marker");
    prefab->SetActive(false);
    prefab->AddComponent<CarryTargetMarker>();
    engine::GameObject* pools = Make("pools");
    pools->SetActive(false);
    CarryMarkerPool* pool = pools->AddComponent<CarryMarkerPool>();
    pool->Prefab = prefab;
    // One marker fewer than there are targets, so the pool has to supply a second one beyond its
    // size.
    pool->Size = 1;
    pools->SetActive(true);
    CarryTargetMarkers* markers = Make("markers")->AddComponent<CarryTargetMarkers>();
    markers->MarkerPool = pool;
    Step();
    // The targets are gathered even while nothing is carried; only the markers wait for the
    // player.
    ASSERT_EQ(markers->Targets.size(), 2u);
    EXPECT_TRUE(markers->Markers.empty());

    player->carrying = true;
    Step(2);
    ASSERT_EQ(markers->Markers.size(), 2u);
    EXPECT_EQ(markers->Markers[0]->Target.get(), bin);
    EXPECT_EQ(markers->Markers[1]->Target.get(), chest);
    EXPECT_TRUE(markers->Markers[0]->gameObject()->activeSelf());
    // A plain pointer kept for comparison, since the list lets go of its markers once the player
    // puts the load down.
    CarryTargetMarker* first = markers->Markers[0].get();

    player->carrying = false;
    Step();
    EXPECT_TRUE(markers->Markers.empty());
    EXPECT_FALSE(first->gameObject()->activeSelf()); // back in the pool
    player->carrying = true;
    Step();
    // The marker put back earlier is handed out again instead of a new one being made.
    EXPECT_EQ(markers->Markers[0].get(), first);
}

} // namespace
} // namespace gloamwick
