// The input log panel: each submitted line stamped with the local time, shown as typed, and only the
// latest lines kept; the input is cleared and focused again and the view scrolled to the bottom.
#include "tests/support/TestWorld.h"

#include "engine/content/DeviceClock.h"
#include "engine/ui/EventSystem.h"
#include "game/presentation/InputLogPanel.h"

using namespace gloamwick;

namespace {

class InputLog : public gloamwick::testing::TestWorld {
  protected:
    InputLog() {
        engine::GameObject* panel = Make("Panel");
        log_ = panel->AddComponent<InputLogPanel>();
        log_->Output = Make("Output", panel->transform())->AddComponent<textkit::TextLabel>();
        engine::DeviceClock::SetOverride(engine::LocalTimeOfDay{9, 5, 7});
    }
    ~InputLog() override { engine::DeviceClock::SetOverride(std::nullopt); }

    const std::string& Text() const { return log_->Output->text(); }

    InputLogPanel* log_;
};

} // namespace

TEST_F(InputLog, LinesAreStampedAndShownExactlyAsTyped) {
    log_->Output->SetText("Log\n");
    log_->AddLine("hello");
    log_->AddLine("");
    engine::DeviceClock::SetOverride(engine::LocalTimeOfDay{23, 59, 0});
    log_->AddLine("<b>bold</b> <color=red>x</color>");
    EXPECT_EQ(Text(), "Log\n[09:05:07] hello\n[09:05:07] \n[23:59:00] <b>bold</b> <color=red>x</color>\n");
}

TEST_F(InputLog, OnlyTheLatestLinesAreKept) {
    log_->Output->SetText("Log\n");
    for (std::size_t i = 0; i < InputLogPanel::MaxLines + 5; ++i)
        log_->AddLine("line " + std::to_string(i));
    const std::string& text = Text();
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), InputLogPanel::MaxLines);
    EXPECT_EQ(text.rfind("[09:05:07] line 5\n", 0), 0u) << "the oldest lines went first, whole";
    EXPECT_NE(text.find("line 104\n"), std::string::npos);
}

namespace {

// The panel as the content builds it: an input field, the log label and its scroll view.
class InputLogWithField : public InputLog {
  protected:
    InputLogWithField() {
        Make("EventSystem")->AddComponent<engine::EventSystem>();
        input_ = Make("Input")->AddComponent<textkit::TextInputField>();
        scroll_ = Make("Scroll")->AddComponent<engine::ScrollRect>();
        log_->Input = input_;
        log_->Scroll = scroll_;
        Step(); // the panel starts and listens to its input
    }

    // Types a whole new line (whatever the field held before goes) and presses Enter.
    void Submit(const std::string& typed) {
        input_->SetText({});
        input_->ActivateInputField();
        input_->TypeText(typed);
        input_->Submit();
    }

    textkit::TextInputField* input_;
    engine::ScrollRect* scroll_;
};

} // namespace

TEST_F(InputLogWithField, SubmittedLinesAreLoggedAndTheInputIsReadyAgain) {
    Submit("hello <i>there</i>");
    EXPECT_EQ(Text(), "[09:05:07] hello <i>there</i>\n") << "the submitted text, not the cleared input";
    EXPECT_EQ(input_->text(), "");
    EXPECT_TRUE(input_->isFocused()) << "focused again after the field let go of it";
    EXPECT_EQ(scroll_->verticalNormalizedPosition(), 0.0f);

    // The next line goes straight into the refocused field; Enter alone logs an empty line.
    scroll_->SetVerticalNormalizedPosition(0.7f);
    input_->TypeText("again\n\n");
    EXPECT_EQ(Text(), "[09:05:07] hello <i>there</i>\n[09:05:07] again\n[09:05:07] \n");
    EXPECT_EQ(scroll_->verticalNormalizedPosition(), 0.0f);
}

TEST_F(InputLogWithField, ListensOnlyWhileEnabledAndNotAfterItIsGone) {
    log_->SetEnabled(false);
    Submit("unheard");
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(input_->onSubmit().listenerCount(), 0u);

    log_->SetEnabled(true);
    Submit("heard");
    EXPECT_EQ(Text(), "[09:05:07] heard\n") << "enabled again, the panel logs each line once";

    engine::Object::Destroy(log_->gameObject()); // the field outlives the panel
    Step();
    EXPECT_EQ(input_->onSubmit().listenerCount(), 0u);
    Submit("after"); // nobody left to call
}
