// Animation states: what the callbacks say, and when, as tracks change and play.
#include "tests/support/TestWorld.h"

#include "kits/skeleton/AnimationState.h"
#include "kits/skeleton/Skeleton.h"
#include "kits/skeleton/SkeletonData.h"

#include <string>
#include <vector>

using namespace skeleton;

namespace {

// A small character: a body that walks (looping, a step event halfway), falls (once) and stands.
std::shared_ptr<SkeletonData> Character() {
    auto data = std::make_shared<SkeletonData>();
    data->SetName("character");
    // AddSlot returns the index that the skins and timelines below use to say which slot they act
    // on, so the slot has to be added before them.
    const int body = data->AddSlot({"body", "stand", engine::Color::white()});
    data->AddSlot({"hat", "", engine::Color(1, 1, 1, 0.5f)});
    // Each reference returned here is finished with before the next skin or animation is added, so
    // the setup does not depend on earlier references staying valid while the data grows.
    Skin& base = data->AddSkin("default");
    for (const char* name : {"stand", "walk1", "walk2", "down"})
        base.AddAttachment(body, {name});
    // This skin has no "walk1", "walk2" or "down", which lets SkeletonTest check that a missing
    // name is looked up in the default skin.
    Skin& red = data->AddSkin("red");
    red.AddAttachment(body, {"stand", 0, {}, {1, 1}, {}, {1, 1}, engine::Color::red()});
    Animation& walk = data->AddAnimation("walk", 1.0f);
    walk.AddTimeline(AttachmentTimeline{body, {{0.0f, "walk1"}, {0.5f, "walk2"}}});
    walk.AddEvent({"step", 0.5f});
    Animation& fall = data->AddAnimation("fall", 0.5f);
    fall.AddTimeline(AttachmentTimeline{body, {{0.0f, "down"}}});
    // The colour runs from white to black across the whole 0.5 s, so an opaque black body shows
    // that the final key was reached, not merely that the "down" attachment was set.
    fall.AddTimeline(
        ColorTimeline{body, {{0.0f, engine::Color::white()}, {0.5f, engine::Color(0, 0, 0, 1)}}});
    data->AddAnimation("stand", 2.0f);
    return data;
}

// Turns the four kinds of callback into one list of strings. A test can then compare both what was
// raised and the order across different callbacks with a single expectation.
class AnimationStateTest : public ::testing::Test {
  protected:
    // Members are initialised in the order they are declared, so data has to stay above state and
    // pose, which are both built from it.
    AnimationStateTest() : data(Character()), state(data), pose(data) {
        state.Start.Add([this](AnimationState& s, int track) { Note("start", s, track); });
        state.End.Add([this](AnimationState& s, int track) { Note("end", s, track); });
        // The completion count becomes part of the text: the first completion of "fall" is noted
        // as "complete1:fall".
        state.Complete.Add([this](AnimationState& s, int track, int count) {
            Note("complete" + std::to_string(count), s, track);
        });
        state.Event.Add(
            [this](AnimationState& s, int track, const Event& e) { Note("event " + e.Name(), s, track); });
    }
    // Each callback with the animation that is current on its track when it runs.
    void Note(const std::string& what, AnimationState& s, int track) {
        // The track is read while the callback runs, not afterwards. This is what makes the order
        // visible: "end:walk" can only be noted if "walk" is still current during End. A track
        // without an entry is noted as "-".
        const TrackEntry* current = s.GetCurrent(track);
        calls.push_back(what + ":" + (current != nullptr ? current->Animation().Name() : "-"));
    }

    std::shared_ptr<SkeletonData> data;
    AnimationState state;
    Skeleton pose;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(AnimationStateTest, EndOfTheOldEntryRunsInsideSetAnimationBeforeTheNewOneIsCurrent) {
    state.SetAnimation(0, "walk", true);
    std::vector<std::string> seenInEnd;
    // This handler uses the current entry without a null check, so it relies on the replaced entry
    // staying on the track until End has run.
    state.End.Add(
        [&](AnimationState& s, int track) { seenInEnd.push_back(s.GetCurrent(track)->Animation().Name()); });
    state.SetAnimation(0, "stand", true);
    EXPECT_EQ(calls, (Calls{"start:walk", "end:walk", "start:stand"}));
    EXPECT_EQ(seenInEnd, (Calls{"walk"}));
}

TEST_F(AnimationStateTest, AnEndHandlerThatSetsAnotherAnimationIsNotCalledAgainForTheEntryItReplaces) {
    int ends = 0;
    // Like a container that, when its fill animation is over, goes back to standing.
    state.End.Add([&](AnimationState& s, int track) {
        // Only the end of "fall" is acted on. During the handler "fall" is still current, so if
        // the nested SetAnimation raised End for it again, this check would pass again and the
        // handler would keep calling itself.
        if (s.GetCurrent(track)->Animation().Name() != "fall") return;
        ++ends;
        s.SetAnimation(track, "stand", false);
    });
    state.SetAnimation(0, "fall", false);
    // 0.6 s goes past the 0.5 s duration, so End comes from playing out here and not from a
    // replacement.
    state.Update(0.6f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(state.GetCurrent(0)->Animation().Name(), "stand");
    // The fixture's End handler was added first and notes "end:fall" before the test's handler
    // swaps the animation. In the opposite order the note would name "stand".
    EXPECT_EQ(calls, (Calls{"start:fall", "complete1:fall", "end:fall", "start:stand"}));
}

TEST_F(AnimationStateTest, ANonLoopingEntryCompletesOnceAndHoldsItsLastPose) {
    TrackEntry* fall = state.SetAnimation(0, "fall", false);
    EXPECT_FLOAT_EQ(fall->Animation().Duration(), 0.5f);
    state.Update(0.3f);
    EXPECT_FALSE(fall->IsComplete());
    // The second step takes the time from 0.3 to 0.6, past the end at 0.5, and raises Complete and
    // End. The further second must add nothing to the list.
    state.Update(0.3f);
    state.Update(1.0f);
    EXPECT_EQ(calls, (Calls{"start:fall", "complete1:fall", "end:fall"}));
    EXPECT_EQ(state.GetCurrent(0), fall); // still current, at its end
    state.Apply(pose);
    EXPECT_EQ(pose.FindSlot("body")->attachmentName(), "down");
    // At 1.6 s of updates the colour is still that of the key at 0.5: the pose is held at the end,
    // neither wrapped round nor reset.
    EXPECT_EQ(pose.FindSlot("body")->color(), engine::Color(0, 0, 0, 1));
    // Replacing it later gives no second End.
    state.SetAnimation(0, "stand", true);
    EXPECT_EQ(calls.back(), "start:stand");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "end:fall"), 1);
}

TEST_F(AnimationStateTest, LoopsCompleteEveryPassAndFireTheirEventsEachTime) {
    TrackEntry* walk = state.SetAnimation(0, "walk", true);
    // Starting at 0.25 makes the first update run to 1.25, across the event and the loop point in
    // one step. The callbacks must still come in time order, the step before the completion.
    walk->SetTime(0.25f);
    state.Update(1.0f); // passes the step at 0.5 and the end of the first pass
    state.Update(0.5f); // the step again, at 1.5
    EXPECT_EQ(calls, (Calls{"start:walk", "event step:walk", "complete1:walk", "event step:walk"}));
    state.Apply(pose);
    // The track is at 1.75, which is 0.75 into the second pass. The last key at or before that is
    // "walk2" at 0.5. No End is noted, since looping past the duration does not finish the entry.
    EXPECT_EQ(pose.FindSlot("body")->attachmentName(), "walk2");
}

TEST_F(AnimationStateTest, QueuedAnimationsStartWhenTheCurrentOneHasPlayedTheirDelay) {
    state.SetAnimation(0, "fall", false);
    state.AddAnimation(0, "walk", true, 0.0f); // after the fall's 0.5 s
    state.Update(0.4f);
    EXPECT_EQ(state.GetCurrent(0)->Animation().Name(), "fall");
    state.Update(0.2f);
    EXPECT_EQ(state.GetCurrent(0)->Animation().Name(), "walk");
    // The updates add up to 0.6 s and the fall takes 0.5 s. The remaining 0.1 s is passed on to
    // the walk, so a queued animation does not lose the part of the frame after its start.
    EXPECT_NEAR(state.GetCurrent(0)->Time(), 0.1f, 1e-5f);
    EXPECT_EQ(calls, (Calls{"start:fall", "complete1:fall", "end:fall", "start:walk"}));
}

TEST_F(AnimationStateTest, UnknownAnimationsAreRefusedByName) {
    try {
        state.SetAnimation(0, "dance", true);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"dance\""), std::string::npos);
    }
    // The refusal has to come before any callback is raised, so listeners never hear of an
    // animation that was not set.
    EXPECT_TRUE(calls.empty());
}

TEST_F(AnimationStateTest, TimeScalesMultiply) {
    state.SetTimeScale(0.5f);
    TrackEntry* walk = state.SetAnimation(0, "walk", true);
    walk->SetTimeScale(2.0f);
    state.Update(0.3f);
    // 0.3 s times 0.5 for the state times 2 for the entry is 0.3 s. Using only one of the scales
    // would give 0.15 or 0.6.
    EXPECT_NEAR(walk->Time(), 0.3f, 1e-6f);
}

TEST(SkeletonTest, SkinsSlotsAndTheSetupPose) {
    auto data = Character();
    Skeleton skeleton(data);
    // This pointer is used through the skin changes and the reset below, so those calls must
    // update the slot in place and not replace it.
    Slot* body = skeleton.FindSlot("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(skeleton.FindSlot("tail"), nullptr);
    EXPECT_EQ(skeleton.FindSlot("hat")->color(), engine::Color(1, 1, 1, 0.5f));
    EXPECT_EQ(skeleton.FindSlot("hat")->attachment(), nullptr);

    // The red skin has its own "stand"; what it lacks comes from the default skin.
    skeleton.SetSkin("red");
    // No attachment was set after the skin change, so SetSkin itself has to look up the current
    // "stand" again in the new skin.
    EXPECT_EQ(body->attachment()->color, engine::Color::red());
    skeleton.SetAttachment(body->index(), "walk1");
    ASSERT_NE(body->attachment(), nullptr);
    EXPECT_EQ(body->attachment()->name, "walk1");

    EXPECT_THROW(skeleton.SetSkin("blue"), std::invalid_argument);
    EXPECT_EQ(skeleton.skin()->Name(), "red"); // a refused skin changes nothing

    body->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 0.8f));
    // Both the colour and the attachment now differ from the setup pose, so the reset has to
    // restore each of them.
    skeleton.SetToSetupPose();
    EXPECT_EQ(body->color(), engine::Color::white());
    EXPECT_EQ(body->attachmentName(), "stand");
}

} // namespace
