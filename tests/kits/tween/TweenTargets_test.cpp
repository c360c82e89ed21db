// The shortcut tweens on engine objects, and what happens when the object goes away.
#include "tests/support/TestWorld.h"

#include "engine/MonoBehaviour.h"
#include "engine/Object.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "kits/tween/DOTween.h"
#include "kits/tween/Shortcuts.h"

#include <memory>

namespace tweenkit {
namespace {

using engine::Color;
using engine::Vector3;

// Starts shortcut tweens on transforms, renderers, materials, UI components and a camera, steps
// the clock and reads the property back from the object. The object a tween works on is also its
// key for pausing, killing and querying. The object's life bounds the tween's: when the target is
// destroyed or freed, the tween ends at a later step without callbacks or log entries.
class TweenTargetsTest : public gloamwick::testing::TestWorld {
  protected:
    void Tenths(int n) { Step(n, 0.1); }
    // A new object stands at the origin, which the expected positions rely on: a move to 1 over
    // one second is at 0.2 after two tenths.
    engine::Transform* Thing(const char* name = "thing") { return Make(name)->transform(); }
};

// Compares each axis by itself, so a failure names the one that is off.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(TweenTargetsTest, ATweenOfADestroyedObjectEndsQuietly) {
    engine::Transform* t = Thing();
    int calls = 0;
    Tween move = DOMove(t, {5, 0, 0}, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Sequence s = DOTween::Sequence();
    // A tween nested in a sequence loses its target too, so both a free tween and a child have to
    // cope with it.
    s.Append(DOScale(t, 3.0f, 1.0f));
    Tenths(1);
    // Taken after one step, so any update or completion that runs once the object is gone would
    // raise the count above it.
    const int before = calls;
    engine::Object::DestroyImmediate(t->gameObject());
    Tenths(3);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(calls, before);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    // Nothing is left to find under this target, neither the free tween nor the sequence's child.
    EXPECT_EQ(DOTween::Kill(t), 0);
}

TEST_F(TweenTargetsTest, KillAndPauseByTarget) {
    engine::Transform* door = Thing("door");
    engine::Transform* other = Thing("other");
    DOMoveX(door, 1.0f, 1.0f).SetEase(Ease::Linear);
    // A second tween on the same door, so the counts by target below are 2.
    DORotate(door, {0, 0, 90}, 1.0f);
    DOMoveX(other, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tenths(2);
    EXPECT_EQ(DOTween::Pause(door), 2);
    // A paused tween still counts as tweening; only a kill takes it away.
    EXPECT_TRUE(DOTween::IsTweening(door));
    Tenths(2);
    EXPECT_NEAR(door->position().x, 0.2f, 1e-4f);
    // The other object's tween was not paused: it reaches 0.4 while the door stays at 0.2.
    EXPECT_NEAR(other->position().x, 0.4f, 1e-4f);
    EXPECT_EQ(DOTween::Kill(door), 2);
    EXPECT_FALSE(DOTween::IsTweening(door));
    // The one still playing is the other object's move.
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 1);
}

TEST_F(TweenTargetsTest, AxisMovesLeaveTheOtherAxes) {
    engine::Transform* t = Thing();
    t->SetPosition({0, 2, 3});
    DOMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear);
    Tenths(5);
    // Made halfway, with x at 2. A tween that wrote back a whole position remembered from its
    // start would return y to 2 on the next step.
    t->SetPosition({t->position().x, 7, 3}); // someone else moves y meanwhile
    Tenths(5);
    ExpectNear(t->position(), {4, 7, 3});
}

TEST_F(TweenTargetsTest, FastRotationTakesTheShortWayAndFullTurnsAll) {
    engine::Transform* fast = Thing("fast");
    engine::Transform* full = Thing("full");
    fast->SetEulerAngles({0, 0, 350});
    // From 350 to 10 the short way is 20 degrees forwards, so halfway is 0; the long way back
    // would be at 180.
    DORotate(fast, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    // Taken the short way, 360 would be no turn at all; this mode keeps the whole turn, so halfway
    // is 180.
    DORotate(full, {0, 0, 360}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Tenths(5);
    const float z = fast->eulerAngles().z;
    // An angle just below 0 may read as nearly 360, so it is folded to a small negative number
    // before the comparison.
    EXPECT_NEAR(z > 180.0f ? z - 360.0f : z, 0.0f, 1e-2f); // through 0, not back through 180
    EXPECT_NEAR(full->eulerAngles().z, 180.0f, 1e-2f);
}

TEST_F(TweenTargetsTest, PunchesSwingAndEndWhereTheyStarted) {
    engine::Transform* t = Thing();
    t->SetLocalPosition({1, 1, 0});
    DOPunchPosition(t, {0, 2, 0}, 1.0f, 4, 0.0f).SetEase(Ease::Linear);
    float highest = 1.0f;
    float lowest = 1.0f;
    // Sixty small steps make up the one second and sample the swing closely enough to catch its
    // peak; tenths could step over it.
    for (int i = 0; i < 60; ++i) {
        Step(1, 1.0 / 60.0);
        highest = std::max(highest, t->localPosition().y);
        lowest = std::min(lowest, t->localPosition().y);
    }
    // One more step, so that rounding in the sum of the sixtieths cannot leave the punch just
    // short of its end.
    Step();
    // A push of 2 from a start of 1 tops out near 3; 2.5 leaves room for samples that miss the
    // very top.
    EXPECT_GT(highest, 2.5f);
    EXPECT_GE(lowest, 1.0f - 1e-5f); // elasticity 0: never past the start
    ExpectNear(t->localPosition(), {1, 1, 0});

    DOPunchScale(t, {1, 1, 1}, 0.5f);
    DOPunchRotation(t, {0, 0, 30}, 0.5f);
    Tenths(6);
    ExpectNear(t->localScale(), {1, 1, 1});
    EXPECT_NEAR(Vector3::Distance(t->localEulerAngles(), Vector3(0, 0, 0)), 0.0f, 1e-2f);
}

TEST_F(TweenTargetsTest, LookAtTurnsTheForwardAxisToThePoint) {
    engine::Transform* t = Thing();
    DOLookAt(t, {1, 0, 0}, 0.5f);
    Tenths(6);
    // The object is at the origin and the point one unit away, so the direction to it equals the
    // point itself.
    ExpectNear(t->forward(), {1, 0, 0});
}

TEST_F(TweenTargetsTest, FadesMoveOnlyTheAlpha) {
    engine::GameObject* go = Make("sprite");
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetColor(Color(1, 0, 0, 1));
    DOFade(sprite, 0.0f, 1.0f).SetEase(Ease::Linear);
    // The tweens get the bare pointer, so this shared pointer has to keep the material alive until
    // the checks are done.
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));
    material->SetColor(Color(0, 1, 0, 1));
    DOFade(material.get(), 0.5f, 1.0f).SetEase(Ease::Linear);
    DOFloat(material.get(), 4.0f, "_Glow", 1.0f).SetEase(Ease::Linear);
    auto* image = Make("image")->AddComponent<engine::Image>();
    DOColor(image, Color(0, 0, 0, 0), 1.0f).SetEase(Ease::Linear);
    auto* group = Make("group")->AddComponent<engine::CanvasGroup>();
    DOFade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    auto* camera = Make("camera")->AddComponent<engine::Camera>();
    DOOrthoSize(camera, 7.0f, 1.0f).SetEase(Ease::Linear);
    Tenths(5);
    EXPECT_EQ(sprite->color(), Color(1, 0, 0, 0.5f));
    // Alpha goes from 1 to 0.5, so halfway it is 0.75, and the colour channels keep their values.
    EXPECT_EQ(material->color(), Color(0, 1, 0, 0.75f));
    EXPECT_NEAR(material->GetFloat("_Glow"), 2.0f, 1e-4f);
    // Unlike a fade, a colour tween moves all four channels, here from white to clear.
    EXPECT_EQ(image->color(), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    // The camera starts at a size of 5, so halfway to 7 is 6.
    EXPECT_NEAR(camera->orthographicSize(), 6.0f, 1e-4f);
}

TEST_F(TweenTargetsTest, AMaterialThatIsFreedEndsItsTweens) {
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));
    Tween t = DOColor(material.get(), Color(0, 0, 0, 0), 1.0f);
    Tenths(1);
    // Drops the last owner, so the material is freed while the tween is running. The tween has to
    // notice this on its next step instead of writing to it.
    material.reset();
    Tenths(1);
    EXPECT_FALSE(t.IsActive());
}

// Stands in for a rect transform: the anchored position is all the tween needs.
class Slide : public engine::MonoBehaviour {
  public:
    // The anchor shortcut reads and writes through this getter and the setter below, so their
    // names and signatures have to stay as they are.
    engine::Vector2 anchoredPosition() const { return at; }
    void SetAnchoredPosition(engine::Vector2 p) { at = p; }
    // Y starts away from zero, so a tween on x that also wrote y would show.
    engine::Vector2 at{0, 40};
};

TEST_F(TweenTargetsTest, AnchoredPositionTweensOfRectTransforms) {
    Slide* slide = Make("panel")->AddComponent<Slide>();
    DOAnchorPosX(slide, 1000.0f, 1.0f).SetEase(Ease::Linear);
    Tenths(5);
    EXPECT_NEAR(slide->at.x, 500.0f, 1e-3f);
    EXPECT_NEAR(slide->at.y, 40.0f, 1e-5f);
    // The tween is only halfway, so it is still there to be killed, and the component itself is
    // its target.
    EXPECT_EQ(DOTween::Kill(slide), 1);
}

TEST_F(TweenTargetsTest, ANullObjectIsRefusedAtOnce) {
    EXPECT_THROW(DOMove(nullptr, {1, 1, 1}, 1.0f), engine::NullReferenceException);
    // The cast gives the null pointer a component type, which a bare nullptr lacks.
    EXPECT_THROW(DOAnchorPosX(static_cast<Slide*>(nullptr), 1.0f, 1.0f), engine::NullReferenceException);
    // The refusal comes before a tween is registered, so none is left behind.
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

} // namespace
} // namespace tweenkit
