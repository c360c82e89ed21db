// The input log panel: each submitted line stamped with the local time, shown as typed, and only the
// latest lines kept.
#include "tests/support/TestWorld.h"

#include "engine/content/DeviceClock.h"
#include "game/presentation/InputLogPanel.h"

using namespace gloamwick;

namespace {

// Builds a panel whose Output label is a child object and pins the device clock at 09:05:07, so
// that the tests can compare stamps exactly. Each test seeds the label's text, adds lines through
// the panel and reads the result back from the label.
class InputLog : public gloamwick::testing::TestWorld {
  protected:
    InputLog() {
        engine::GameObject* panel = Make("Panel");
        log_ = panel->AddComponent<InputLogPanel>();
        log_->Output = Make("Output", panel->transform())->AddComponent<textkit::TextLabel>();
        engine::DeviceClock::SetOverride(engine::LocalTimeOfDay{9, 5, 7});
    }
    // The override is set through a static call and would outlast the fixture, so it is lifted
    // here.
    ~InputLog() override { engine::DeviceClock::SetOverride(std::nullopt); }

    const std::string& Text() const { return log_->Output->text(); }

    InputLogPanel* log_;
};

} // namespace

TEST_F(InputLog, LinesAreStampedAndShownExactlyAsTyped) {
    log_->Output->SetText("Log\n");
    log_->AddLine("hello");
    log_->AddLine("");
    // Moving the clock between lines shows that earlier lines keep the stamp they were added with.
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
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(text.rfind("[09:05:07] line 5\n", 0), 0u) << "the oldest lines went first, whole";
    EXPECT_NE(text.find("line 104\n"), std::string::npos);
}
