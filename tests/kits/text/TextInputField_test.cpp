// The input field: focus, typing, submitting and ending the edit, and its text event.
#include "kits/text/TextInputField.h"

#include "engine/ui/EventSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloamwick::testing {
namespace {

using textkit::TextEvent;
using textkit::TextInputField;

// Gives each test a field with a label and an event system, and records submit and end-edit events
// in one list so that their relative order can be compared.
class InputFieldTest : public TestWorld {
  protected:
    InputFieldTest() {
        system = Make("EventSystem")->AddComponent<engine::EventSystem>();
        field = Make("Field")->AddComponent<TextInputField>();
        label = Make("Label", field->transform())->AddComponent<textkit::TextLabel>();
        // The label is handed to the field explicitly; being its child in the hierarchy is not
        // what the fixture relies on.
        field->SetTextComponent(label);
        field->onSubmit().AddListener(
            [this](const std::string& text) { events.push_back("submit " + text); });
        field->onEndEdit().AddListener([this](const std::string& text) { events.push_back("end " + text); });
    }

    engine::EventSystem* system;
    TextInputField* field;
    textkit::TextLabel* label;
    std::vector<std::string> events;
};

TEST_F(InputFieldTest, TypingGoesInOnlyWhileFocused) {
    // Nothing has been focused yet, so both calls must leave the text and the event list
    // untouched.
    field->TypeText("lost");
    field->Submit();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(events.empty());

    field->ActivateInputField();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(system->currentSelectedGameObject(), field->gameObject());
    // The literal is split because a hex escape takes in every hex digit that follows. Written in
    // one piece, "\x01e" would be a single character and the "e" would be lost.
    field->TypeText("h\x01"
                    "e<b>y</b>\xc3\xa9");
    EXPECT_EQ(field->text(), "he<b>y</b>\xc3\xa9") << "control characters dropped, markup kept as typed";
    // The last character takes two bytes in UTF-8. Removing one byte would leave a broken sequence
    // at the end of the text.
    field->Backspace();
    EXPECT_EQ(field->text(), "he<b>y</b>") << "a whole UTF-8 character goes";
    EXPECT_EQ(label->text(), field->text());
}

TEST_F(InputFieldTest, SubmitEndsTheEditAndHandsOverTheText) {
    field->ActivateInputField();
    field->TypeText("one\r\ntwo");
    // The line break acts as Enter in the middle of the typed text. Submit is raised before end,
    // and the edit is over before "two" is reached.
    EXPECT_EQ(events, (std::vector<std::string>{"submit one", "end one"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "one") << "the rest after the Enter key had no focused field to go to";

    field->ActivateInputField();
    field->Submit();
    field->Submit();
    // The second edit adds one submit and one end to the two events already noted, which makes
    // four. The last Submit finds no focus and adds none.
    EXPECT_EQ(events.size(), 4u) << "a second Enter without focus submits nothing";
}

TEST_F(InputFieldTest, LosingTheSelectionEndsTheEditWithoutSubmitting) {
    field->ActivateInputField();
    field->TypeText("half");
    // Only the selection changes here; the field is not told directly. It has to end its own edit
    // when it is deselected, with an end event and no submit.
    system->SetSelectedGameObject(Make("Other"));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(events, (std::vector<std::string>{"end half"}));

    // Pressing submit on the selected field starts editing again; disabling it drops the focus.
    system->SetSelectedGameObject(field->gameObject());
    engine::BaseEventData data(system);
    // The handler is called directly in place of a submit press. Being selected again was not
    // enough to prove focus, which is checked only after this call.
    field->OnSubmit(data);
    EXPECT_TRUE(field->isFocused());
    field->SetEnabled(false);
    EXPECT_FALSE(field->isFocused());
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused()) << "a disabled field cannot be focused";
}

TEST_F(InputFieldTest, ListenersThatRefocusAndClearSeeTheSubmittedText) {
    // A listener that clears and refocuses the field, as a chat line does: the next listener is still
    // told the submitted text and the field stays focused for the next line.
    TextEvent& submit = field->onSubmit();
    // Removes the fixture's submit listener too, so the two below are the only ones and run in the
    // order they are added.
    submit.RemoveAllListeners();
    std::vector<std::string> seen;
    submit.AddListener([&](const std::string& text) {
        seen.push_back(text);
        // The field's text is emptied while the event is still running. If listeners were given a
        // reference to that live text, the second one would see an empty string where "a" is
        // expected.
        field->SetText({});
        field->ActivateInputField();
    });
    submit.AddListener([&](const std::string& text) { seen.push_back(text); });
    field->ActivateInputField();
    // Each line break submits, and the first listener focuses the field again before typing goes
    // on. That is why "b" is accepted here, while "two" was dropped in the test without such a
    // listener.
    field->TypeText("a\nb\n");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a", "b", "b"}));
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "");
}

TEST(TextEventTest, RemovingListenersWhileRunning) {
    TextEvent event;
    std::vector<std::string> calls;
    // Declared before the first listener because that listener captures it by reference. The real
    // id is filled in below, before Invoke reads it.
    TextEvent::ListenerId second = 0;
    const TextEvent::ListenerId first = event.AddListener([&](const std::string& text) {
        calls.push_back("first " + text);
        event.RemoveListener(second);
        event.AddListener([&](const std::string& t) { calls.push_back("added " + t); });
    });
    second = event.AddListener([&](const std::string& text) { calls.push_back("second " + text); });
    event.Invoke("x");
    // Changes made during a call take effect at different times: the removed listener is skipped
    // at once, while the added one waits for the next Invoke.
    EXPECT_EQ(calls, (std::vector<std::string>{"first x"}));

    event.RemoveListener(first);
    event.RemoveListener(first); // already gone: nothing happens
    event.RemoveListener(999);
    event.Invoke("y");
    // Only the listener added during the first Invoke is left. It appears once because the first
    // listener, which adds it, ran once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first x", "added y"}));
}

} // namespace
} // namespace gloamwick::testing
