// Animators playing controllers: parameters, transitions, events, Play and state behaviours.
#include "tests/support/TestWorld.h"

#include "engine/ClassRegistry.h"
#include "engine/MonoBehaviour.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/content/AssetFile.h"
#include "engine/content/ContentException.h"
#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <fstream>
#include <iterator>

using namespace engine;
using gloamwick::testing::Trace;

namespace {

// Counts the calls that the clip's event makes. The event finds the method by name, which is why
// OnOpened is registered below.
class DoorLatch : public MonoBehaviour {
  public:
    int opened = 0;
    void OnOpened() { ++opened; }
};
GLOAMWICK_CLASS(DoorLatch, MonoBehaviour) {
    GLOAMWICK_METHOD(OnOpened);
}

// Writes its callbacks into the shared Trace() as "label.Enter" and so on, so that a test can
// compare the order across states in one list.
class Recorder : public StateMachineBehaviour {
  public:
    std::string label;
    // The label comes from the controller data through this visitor, so two recorders of the same
    // type can be told apart in the trace.
    void VisitFields(FieldVisitor& v) override { v.Field("label", label); }
    void OnStateEnter(Animator*, const AnimatorStateInfo&, int) override {
        Trace().push_back(label + ".Enter");
    }
    void OnStateUpdate(Animator*, const AnimatorStateInfo&, int) override {
        Trace().push_back(label + ".Update");
    }
    void OnStateExit(Animator*, const AnimatorStateInfo&, int) override {
        Trace().push_back(label + ".Exit");
    }
};
// Registers the type under its name, so a controller file can ask for it; an unregistered name
// such as "Nobody" is refused by the loader, as tested below.
GLOAMWICK_STATE_BEHAVIOUR(Recorder);

AnimatorStateTransition When(std::string to, std::vector<AnimatorCondition> conditions) {
    AnimatorStateTransition t;
    t.destination = std::move(to);
    t.conditions = std::move(conditions);
    return t;
}

// Binary mode hands over the bytes as stored, without newline translation. A file that cannot be
// opened gives an empty string, not an error here.
std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A door: "Closed" and "Open" (1 s, the lid turns to 90°, an event at 0.25 s), switched by the bool
// "Open"; the trigger "Knock" plays "Knocked" (0.5 s) from "Closed" once its pass is over.
std::shared_ptr<AnimatorController> Door() {
    // The macro points to the folder on disk, while the name passed to AssetFile is the one that
    // loading errors quote.
    const std::string path = std::string(GLOAMWICK_TEST_DATA_DIR) + "/door.controller";
    return AnimatorControllerLoader::Load(AssetFile("animators/door.controller", Read(path)));
}

// Gives each test its own door, with the latch on the same object as the animator so that the
// clip's event reaches it.
class AnimatorTest : public gloamwick::testing::TestWorld {
  protected:
    AnimatorTest() {
        // The trace outlives a single test, so leftovers must go before this test's states write
        // to it.
        Trace().clear();
        door = Make("Door");
        latch = door->AddComponent<DoorLatch>();
        animator = door->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(Door());
    }
    // Looks at the first layer; the name may be given bare or with the layer in front, as in "Base
    // Layer.Closed".
    bool In(const char* state) { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    GameObject* door = nullptr;
    DoorLatch* latch = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, BoolSwitchesBetweenStatesAndTheEventCallsTheMethod) {
    Step();
    EXPECT_TRUE(In("Closed"));
    animator->SetBool("Open", true);
    // The frame that takes the transition shows the new state at time 0; its clock runs from the
    // next frame on.
    Step();
    ASSERT_TRUE(In("Open"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f); // shown at its start
    Step(14); // 14/60 s: not yet at the event
    EXPECT_EQ(latch->opened, 0);
    Step(2);
    EXPECT_EQ(latch->opened, 1);
    // That makes 76 frames, about 1.27 s, so the 1 s clip has run out and the door rests at its
    // last key.
    Step(60); // the clip holds at its end; the event does not fire again
    EXPECT_EQ(latch->opened, 1);
    EXPECT_NEAR(door->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    animator->SetBool("Open", false);
    Step();
    EXPECT_TRUE(In("Base Layer.Closed"));
}

TEST_F(AnimatorTest, TriggerLatchesUntilATransitionConsumesIt) {
    Step();
    animator->SetTrigger("Knock");
    Step(30); // the transition waits for the end of the pass
    EXPECT_TRUE(In("Closed"));
    // GetBool also reads triggers; it stays true as long as no transition has used it up.
    EXPECT_TRUE(animator->GetBool("Knock"));
    // 61 frames after the first one the pass is over; taking the transition clears the trigger.
    Step(31);
    EXPECT_TRUE(In("Knocked"));
    EXPECT_FALSE(animator->GetBool("Knock"));
    Step(31); // back to Closed after 0.5 s; the consumed trigger does not knock again
    EXPECT_TRUE(In("Closed"));
    animator->SetTrigger("Knock");
    animator->ResetTrigger("Knock");
    // 70 frames are longer than one pass, so a trigger that had survived the reset would have
    // fired by now.
    Step(70);
    EXPECT_TRUE(In("Closed"));
}

TEST_F(AnimatorTest, PlayJumpsToTheStateAtTheNormalizedTime) {
    Step();
    animator->SetBool("Open", true); // else "Open" would close again at once
    animator->Play("Open", 0, 0.5f);
    EXPECT_TRUE(In("Closed")); // taken at the next evaluation
    // The first frame after Play shows the requested time exactly, without adding a frame: 0.5 of
    // 1 s, half of the 90 degree turn.
    Step();
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Open"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_NEAR(door->transform()->localEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_EQ(latch->opened, 0); // starting past the event does not call it
    Step();
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + 1.0f / 60.0f, 1e-5f);
    // Playing the current state without a time goes on where it is.
    animator->Play("Open");
    Step();
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + 2.0f / 60.0f, 1e-5f);
}

TEST_F(AnimatorTest, StateBehavioursAreCalledInOrder) {
    // The first frame enters Closed and the second updates it. The next two do the same for Open,
    // so a state gets no Update in the frame it is entered, and Exit comes before the new state's
    // Enter.
    Step(2);
    animator->SetBool("Open", true);
    Step(2);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Closed.Enter", "Closed.Update", "Closed.Exit", "Open.Enter",
                                                 "Open.Update"}));
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsPaused) {
    Step();
    Time::SetTimeScale(0.0f);
    animator->Play("Open", 0, 0.0f);
    Step(31);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    animator->SetSpeed(2.0f);
    // Unscaled time goes on at 1/60 s a frame, so 15 frames at double speed give 15/60 * 2 = 0.5.
    Step(15);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreReportedAndChangeNothing) {
    Step();
    animator->SetBool("Opne", true);
    animator->SetFloat("Open", 1.0f); // a bool, not a float
    animator->Play("Ajar");
    Step();
    EXPECT_TRUE(In("Closed"));
    EXPECT_EQ(log.Count(LogType::Warning), 3);
    EXPECT_TRUE(log.Contains("\"Opne\" does not exist"));
}

TEST_F(AnimatorTest, ClipsAnimateColoursSpritesAndActiveFlagsOfObjectsBelow) {
    auto* lamp = Make("Lamp", door->transform());
    auto* glow = lamp->AddComponent<SpriteRenderer>();
    auto* label = Make("Label", door->transform())->AddComponent<Graphic>();
    auto* handle = Make("Handle", door->transform());
    auto texture = std::make_shared<Texture2D>(2, 2);
    auto off = Sprite::Create(texture, Rect(0, 0, 1, 1), Vector2(0.5f, 0.5f)),
         on = Sprite::Create(texture, Rect(1, 1, 1, 1), Vector2(0.5f, 0.5f));
    AnimationClip clip;
    // Two linear keys from 0 to 1, so the alpha equals the time sampled. The curves with the extra
    // true hold a key's value until the next key.
    clip.SetCurve("Lamp", AnimatedProperty::ColorA, AnimationCurve({{0, 0}, {1, 1}}));
    clip.SetCurve("Label", AnimatedProperty::ColorG, AnimationCurve({{0, 1}, {1, 0}}, true));
    clip.SetCurve("Handle", AnimatedProperty::Active, AnimationCurve({{0, 1}, {0.5f, 0}}, true));
    // No child has this path; the curve is passed over and the others still apply.
    clip.SetCurve("Missing", AnimatedProperty::ScaleX, AnimationCurve({{0, 2}}));
    clip.SetSpriteCurve("Lamp", {{0.0f, off}, {0.75f, on}});
    // Samples the clip directly on the door, so no controller or frame is involved; the paths are
    // taken from this object downwards.
    clip.SampleAnimation(*door, 0.25f);
    EXPECT_FLOAT_EQ(glow->color().a, 0.25f);
    EXPECT_FLOAT_EQ(label->color().g, 1.0f); // held until the next key
    EXPECT_TRUE(handle->activeSelf());
    EXPECT_EQ(glow->sprite(), off);
    clip.SampleAnimation(*door, 0.8f);
    EXPECT_FLOAT_EQ(glow->color().a, 0.8f);
    EXPECT_FALSE(handle->activeSelf());
    EXPECT_EQ(glow->sprite(), on);
    EXPECT_FLOAT_EQ(clip.length(), 1.0f);
}

// A menu page fading in through its canvas group, as the menus do; a curve on an object with no group
// is named once and left out.
TEST_F(AnimatorTest, ClipsFadeACanvasGroupOverTheirLength) {
    GameObject* menu = Make("Menu");
    auto* page = Make("Page", menu->transform())->AddComponent<CanvasGroup>();
    Make("Bare", menu->transform());
    // 0.3 is neither end of the fade, so the 0 read after the first frame must come from the clip.
    page->SetAlpha(0.3f);
    auto* fader = menu->AddComponent<Animator>();
    fader->SetRuntimeAnimatorController(AnimatorControllerLoader::Load(AssetFile("animators/menu.controller",
                                                                                 R"({
        "clips": [{"name": "FadeIn", "length": 0.5,
                   "curves": [{"path": "Page", "property": "CanvasGroup.alpha",
                               "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]},
                              {"path": "Bare", "property": "CanvasGroup.alpha",
                               "keys": [{"time": 0, "value": 0}]}]}],
        "layers": [{"name": "Base Layer", "defaultState": "Shown",
                    "states": [{"name": "Shown", "clip": "FadeIn"}]}]
    })")));
    Step(); // shown at its start
    EXPECT_FLOAT_EQ(page->alpha(), 0.0f);
    Step(15);
    EXPECT_NEAR(page->alpha(), 0.5f, 1e-4f);
    Step(15);
    EXPECT_NEAR(page->alpha(), 1.0f, 1e-4f);
    Step(30); // held at the end
    EXPECT_FLOAT_EQ(page->alpha(), 1.0f);
    // 61 frames have evaluated the curve by now, yet the message appears once.
    EXPECT_EQ(log.Count("\"Bare\", which has no CanvasGroup"), 1);
}

// A strip of pages slid by its anchored position, held still (speed 0) and put at a page by Play
// with a normalized time, as the level-select pages scrub it.
TEST_F(AnimatorTest, AStillStateShowsTheClipWherePlayPutsIt) {
    GameObject* menu = Make("Menu");
    auto* strip = Make("Strip", menu->transform())->AddComponent<RectTransform>();
    // The curve drives x alone; the 7 in y has to survive, as checked at the end.
    strip->SetAnchoredPosition(Vector2(5.0f, 7.0f));
    auto* pages = menu->AddComponent<Animator>();
    pages->SetRuntimeAnimatorController(AnimatorControllerLoader::Load(AssetFile("animators/pages.controller",
                                                                                 R"({
        "clips": [{"name": "Pages", "length": 2,
                   "curves": [{"path": "Strip", "property": "anchoredPosition.x",
                               "keys": [{"time": 0, "value": 0}, {"time": 2, "value": -200}]}]}],
        "layers": [{"name": "Base Layer", "defaultState": "Pages",
                    "states": [{"name": "Pages", "clip": "Pages", "speed": 0}]}]
    })")));
    Step();
    EXPECT_FLOAT_EQ(strip->anchoredPosition().x, 0.0f);
    pages->Play("Pages", 0, 0.75f);
    // 0.75 of 2 s is 1.5 s, where the curve stands at -200 * 1.5 / 2 = -150. At speed 0 the ten
    // frames leave it there.
    Step(10);
    EXPECT_NEAR(strip->anchoredPosition().x, -150.0f, 1e-3f);
    EXPECT_FLOAT_EQ(strip->anchoredPosition().y, 7.0f);
}

TEST(AnimatorControllerTest, BrokenControllerFilesNameTheFault) {
    // Each row pairs a broken file with the JSON path the exception must name and a piece of its
    // message. The unknown condition parameter is reported against "layers" as a whole.
    struct Case {
        const char* json;
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"layers": [{"name": "L", "defaultState": "A", "states": [{"name": "A", "clip": "Nope"}]}]})",
         "layers[0].states[0].clip", "no clip \"Nope\""},
        {R"({"clips": [{"name": "C", "curves": [{"path": "", "property": "colour.r",
                                            "keys": [{"time": 0, "value": 1}]}]}],
             "layers": [{"name": "L", "defaultState": "A", "states": [{"name": "A"}]}]})",
         "clips[0].curves[0].property", "\"colour.r\""},
        {R"({"parameters": [{"name": "P", "type": "Double"}], "layers": []})", "parameters[0].type",
         "\"Double\""},
        {R"({"layers": [{"name": "L", "defaultState": "A", "states": [{"name": "A",
             "behaviours": [{"type": "Nobody"}]}]}]})",
         "layers[0].states[0].behaviours[0].type", "\"Nobody\""},
        {R"({"layers": [{"name": "L", "defaultState": "B", "states": [{"name": "A"}]}]})",
         "layers[0].defaultState", "\"B\""},
        {R"({"layers": [{"name": "L", "defaultState": "A", "states": [{"name": "A",
             "transitions": [{"to": "A", "conditions": [{"parameter": "Gone", "mode": "If"}]}]}]}]})",
         "layers", "\"Gone\""},
    };
    for (const Case& c : cases) {
        try {
            AnimatorControllerLoader::Load(AssetFile("animators/broken.controller", c.json));
            // Reached when loading did not throw. It records a failure without leaving the loop,
            // so the remaining rows are still tried.
            ADD_FAILURE() << "loaded: " << c.json;
        } catch (const ContentException& e) {
            EXPECT_EQ(e.file(), "animators/broken.controller");
            EXPECT_EQ(e.jsonPath(), c.path) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(AnimatorControllerTest, BuildRefusesBrokenControllers) {
    // Starts from a controller with a bool "Open" and the states A and B, and applies one change
    // before the layer is added. That way each Build() below is tested against a single fault.
    auto broken = [](auto change) {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter({"Open", 0, AnimatorControllerParameterType::Bool});
        AnimatorControllerLayer layer{"Base Layer", {AnimatorState{"A"}, AnimatorState{"B"}}};
        change(*c, layer);
        c->AddLayer(layer);
        return c;
    };
    using L = AnimatorControllerLayer;
    using C = AnimatorController;
    // Adding the faulty layer has to succeed, as this call stands outside EXPECT_THROW; the check
    // happens in Build().
    auto toMissing = broken([](C&, L& l) { l.states[0].transitions.push_back(When("Nowhere", {})); });
    EXPECT_THROW(toMissing->Build(), std::invalid_argument);
    auto unknownParameter = broken([](C&, L& l) {
        l.states[0].transitions.push_back(When("B", {{AnimatorConditionMode::If, "Shut"}}));
    });
    EXPECT_THROW(unknownParameter->Build(), std::invalid_argument);
    auto wrongKind = broken([](C&, L& l) {
        l.states[0].transitions.push_back(When("B", {{AnimatorConditionMode::Greater, "Open"}}));
    });
    EXPECT_THROW(wrongKind->Build(), std::invalid_argument);
    // A transition from any state without a condition would be ready to fire at all times.
    auto anyWithoutConditions = broken([](C&, L& l) { l.anyStateTransitions.push_back(When("B", {})); });
    EXPECT_THROW(anyWithoutConditions->Build(), std::invalid_argument);
    auto twice = broken([](C& c, L&) { c.AddParameter({"Open", 0, AnimatorControllerParameterType::Int}); });
    EXPECT_THROW(twice->Build(), std::invalid_argument);
}

} // namespace
