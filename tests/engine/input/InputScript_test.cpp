// The input script format of the tests and the headless runner: what a script holds in which frame,
// and the errors that name the line of a fault.
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace gloamwick::testing {
namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::InputScript;
using engine::InputScriptError;
using engine::InputSnapshot;
using engine::KeyCode;

// Script text goes through InputScript::Parse, and the result is applied to an empty snapshot for
// one frame, so what the snapshot holds comes from the script alone. Each call starts afresh,
// which lets a test ask for frames in any order. The tests of valid scripts look at the snapshots
// on both sides of an entry's first and last frame. The tests of faults compare the message of the
// InputScriptError, which starts with the name handed to Parse and the line.
InputSnapshot At(const InputScript& script, int frame) {
    InputSnapshot state;
    script.ApplyTo(frame, state);
    return state;
}

TEST(InputScriptTest, EntriesHoldTheirInputOverTheirFrames) {
    // Both ends of a range are held: 5-7 has button A down in 5, 6 and 7 and up in 8. An entry
    // that names no pad is for pad 1.
    const InputScript script = InputScript::Parse(R"(# a comment line
3       key Return        # one frame
5-7     button A
6-8     stick left 0.5 -1
8       trigger right 0.75 pad 2
10-11   touch 1 100 200
12      touch 1 140 200   # the same finger, dragged on
14      mouse 30 40 button 0
)",
                                                  "walk.input");
    EXPECT_EQ(script.lastFrame(), 14);

    EXPECT_FALSE(At(script, 2).Key(KeyCode::Return));
    EXPECT_TRUE(At(script, 3).Key(KeyCode::Return));
    EXPECT_FALSE(At(script, 4).Key(KeyCode::Return));

    // Pads named by the script are attached from the first frame; pad 2 too.
    const InputSnapshot four = At(script, 4);
    // No entry covers frame 4, and pad 2 is first used in frame 8, so the pads must come from the
    // script as a whole.
    ASSERT_EQ(four.gamepads.size(), 2u);
    EXPECT_EQ(four.gamepads[0].id, 1);
    EXPECT_EQ(four.gamepads[1].id, 2);
    EXPECT_FALSE(four.gamepads[0].Button(GamepadButton::A));
    EXPECT_TRUE(At(script, 5).gamepads[0].Button(GamepadButton::A));
    EXPECT_TRUE(At(script, 7).gamepads[0].Button(GamepadButton::A));
    EXPECT_FALSE(At(script, 8).gamepads[0].Button(GamepadButton::A));

    // Frame 8 is the last of the stick's range and the only one of the trigger, so both pads have
    // a value at once and neither may leak into the other.
    const InputSnapshot eight = At(script, 8);
    EXPECT_FLOAT_EQ(eight.FindGamepad(1)->Axis(GamepadAxis::LeftX), 0.5f);
    EXPECT_FLOAT_EQ(eight.FindGamepad(1)->Axis(GamepadAxis::LeftY), -1.0f);
    EXPECT_FLOAT_EQ(eight.FindGamepad(2)->Axis(GamepadAxis::RightTrigger), 0.75f);
    EXPECT_FLOAT_EQ(At(script, 9).FindGamepad(1)->Axis(GamepadAxis::LeftX), 0.0f);

    ASSERT_EQ(At(script, 11).touches.size(), 1u);
    // The entry for frame 12 follows 10-11 without a gap, so the finger moves from (100, 200) to
    // (140, 200) with no frame in which it is up.
    EXPECT_EQ(At(script, 12).touches[0].position, engine::Vector2(140, 200));
    EXPECT_TRUE(At(script, 13).touches.empty());

    EXPECT_TRUE(At(script, 14).mouseButtons.test(0));
    EXPECT_FALSE(At(script, 15).mouseButtons.test(0));
    EXPECT_EQ(At(script, 15).mousePosition, engine::Vector2(30, 40)); // the pointer stays
}

TEST(InputScriptTest, PadEntriesSayWhenAControllerIsAttached) {
    // A pad entry changes the rule of the test above: the pad is then attached only in the frames
    // its entries give, here 10 to 20, and is absent in 9 and 21.
    const InputScript script = InputScript::Parse("10-20 pad 1\n12 button B\n", "pads.input");
    EXPECT_TRUE(At(script, 9).gamepads.empty());
    ASSERT_EQ(At(script, 10).gamepads.size(), 1u);
    EXPECT_TRUE(At(script, 12).gamepads[0].Button(GamepadButton::B));
    EXPECT_TRUE(At(script, 21).gamepads.empty());
}

struct BadScript {
    const char* text;
    const char* error; // the whole message, file and line first
    // GoogleTest prints a parameter through this function; without it a plain struct is shown as
    // raw bytes.
    friend void PrintTo(const BadScript& bad, std::ostream* out) { *out << bad.error; }
};

class InputScriptErrorTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptErrorTest, NamesTheFileAndLine) {
    try {
        (void)InputScript::Parse(GetParam().text, "bad.input");
        FAIL() << "no error for: " << GetParam().text;
    } catch (const InputScriptError& e) {
        // The whole message is compared, so a change of wording in the parser has to be made in
        // the list below as well.
        EXPECT_EQ(std::string(e.what()), GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, InputScriptErrorTest,
    ::testing::Values(
        BadScript{"\n\n4 key Retrun\n", "bad.input:3: unknown key 'Retrun'"},
        BadScript{"0 key A\n", "bad.input:1: frame 0 is outside 1 to 1000000"},
        BadScript{"9-3 key A\n", "bad.input:1: frame range 9-3 ends before it begins"},
        BadScript{"x key A\n", "bad.input:1: frames 'x' are not a frame or a range like 10-20"},
        BadScript{"1 key\n", "bad.input:1: missing key name"},
        BadScript{"1 key A B\n", "bad.input:1: unexpected 'B' at the end of the entry"},
        BadScript{"1 jump\n",
                  "bad.input:1: unknown entry 'jump' (key, button, stick, trigger, touch, mouse or pad)"},
        BadScript{"1 button Z\n", "bad.input:1: unknown controller button 'Z'"},
        BadScript{"1 stick up 0 0\n", "bad.input:1: stick must be left or right, not 'up'"},
        BadScript{"1 stick left 1.5 0\n", "bad.input:1: stick x 1.5 is outside -1 to 1"},
        BadScript{"1 stick left nan 0\n", "bad.input:1: stick x 'nan' is not a number"},
        BadScript{"1 trigger left 0.5x\n", "bad.input:1: trigger value '0.5x' is not a number"},
        BadScript{"1 button A pad 0\n", "bad.input:1: pad number 0 is outside 1 to 16"},
        BadScript{"1 touch -1 0 0\n", "bad.input:1: finger -1 is outside 0 to 9"},
        BadScript{"1-5 key A\n4-6 key A\n",
                  "bad.input:2: key A in frames 4-6 is already held by line 1 (frames 1-5)"},
        BadScript{"1-5 touch 2 0 0\n5 touch 2 9 9\n",
                  "bad.input:2: finger 2 in frame 5 is already held by line 1 (frames 1-5)"},
        BadScript{"1-5 pad 2\n7-9 pad 2\n4-8 button A pad 2\n",
                  "bad.input:3: button A on pad 2 is held in frame 6, but pad 2 is not attached then"}));

TEST(InputScriptTest, FingersComeInTheOrderTheyWentDownWhateverFramesAreAsked) {
    // Finger 2 goes down first and is dragged on in steps of a frame; finger 1 joins later.
    std::string text;
    // Forty entries of one frame each have to count as one unbroken touch. If each were a new
    // touch, finger 2 would fall behind finger 1 from frame 6 on.
    for (int frame = 1; frame <= 40; ++frame)
        text += std::to_string(frame) + " touch 2 " + std::to_string(frame) + " 10\n";
    text += "5-40 touch 1 300 300\n";
    text += "30-40 touch 3 500 500\n";
    const InputScript script = InputScript::Parse(text, "drag.input");
    // The order is meant to upset anything remembered from the previous call: the result may
    // depend on the frame alone.
    for (int frame : {35, 3, 36, 36, 10, 40}) { // forwards, backwards and the same frame again
        SCOPED_TRACE(frame);
        const InputSnapshot state = At(script, frame);
        std::vector<int> fingers;
        for (const auto& touch : state.touches)
            fingers.push_back(touch.fingerId);
        // Finger 1 joins in frame 5 and finger 3 in frame 30, so frame 10 gives 2, 1 and frame 35
        // gives 2, 1, 3. The order is by arrival and not by number.
        const std::vector<int> expected = frame < 5    ? std::vector<int>{2}
                                          : frame < 30 ? std::vector<int>{2, 1}
                                                       : std::vector<int>{2, 1, 3};
        EXPECT_EQ(fingers, expected);
        // Finger 2 is at x equal to the frame number, so this also shows that the entry of the
        // right frame was used.
        EXPECT_EQ(state.touches[0].position, engine::Vector2(static_cast<float>(frame), 10));
    }
    InputScript copy = script; // the backend plays a copy
    EXPECT_EQ(At(copy, 41).touches.size(), 0u);
}

TEST(InputScriptTest, AnEntryMeetsTheEntriesOfItsInputOnEitherSide) {
    // Entries need not be in order of time. 4-6 exactly fills the gap between 1-3 and 7-9, and key
    // B in frame 5 overlaps only a different key.
    EXPECT_NO_THROW(InputScript::Parse("1-3 key A\n7-9 key A\n4-6 key A\n5 key B\n", "ok.input"));
    // The third entry meets the one before it in frame 3, then the one after it in frame 7, then
    // both with 2-8, so a check of just one neighbour would let a text through.
    for (const char* text : {"1-3 key A\n7-9 key A\n3-4 key A\n", "1-3 key A\n7-9 key A\n6-7 key A\n",
                             "1-3 key A\n7-9 key A\n2-8 key A\n"}) {
        EXPECT_THROW(InputScript::Parse(text, "bad.input"), InputScriptError) << text;
    }
}

TEST(InputScriptTest, AFolderOrAPipeIsNoInputScript) {
    try {
        (void)InputScript::Load(std::filesystem::temp_directory_path());
        FAIL();
    } catch (const InputScriptError& e) {
        // The temporary folder exists, so it is refused for its kind and not for being missing.
        // Its path differs between machines, so only the phrase is looked for.
        EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
    }
}

TEST(InputScriptTest, LoadingAMissingFileNamesIt) {
    try {
        (void)InputScript::Load("/nonexistent/run.input");
        FAIL();
    } catch (const InputScriptError& e) {
        // No line number follows the path, since no line was ever read.
        EXPECT_EQ(std::string(e.what()), "/nonexistent/run.input: cannot open the input script");
    }
}

} // namespace
} // namespace gloamwick::testing
