// Prompt labels: the button name of a game action on the label's own text, refreshed when the input
// type changes.
#include "engine/rendering/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/input/ControlPromptLabel.h"
#include "game/localisation/Localization.h"
#include "kits/text/TextLabel.h"
#include "tests/game/input/ControlsWorld.h"

#include <gtest/gtest.h>

namespace gloamwick::testing {
namespace {

class ControlPromptLabelTest : public ControlsWorld {
  protected:
    // The language the labels read, as the settings' current record would give it.
    ControlPromptLabelTest()
        : previous(Localization::SetLanguageSource([this] { return static_cast<int>(language); })) {}
    ~ControlPromptLabelTest() override { Localization::SetLanguageSource(previous); }

    Language language = Language::English;
    Localization::LanguageSource previous;

    ControlPromptLabel* Label(int action, bool localizedMove = true) {
        engine::GameObject* object = Make("Prompt");
        meshText = object->AddComponent<engine::TextMesh>();
        kitLabel = object->AddComponent<textkit::TextLabel>();
        uiText = object->AddComponent<engine::Text>();
        object->SetActive(false); // set the fields before it enables
        auto* label = object->AddComponent<ControlPromptLabel>();
        label->Action = action;
        label->UseLocalizedMoveText = localizedMove;
        object->SetActive(true);
        return label;
    }

    engine::TextMesh* meshText = nullptr;
    textkit::TextLabel* kitLabel = nullptr;
    engine::Text* uiText = nullptr;
};

TEST_F(ControlPromptLabelTest, EachActionShowsItsButton) {
    struct Row {
        int action;
        bool localizedMove;
        const char* text;
    };
    const Row rows[] = {{0, true, "MOVE"}, {3, true, "MOVE"}, {2, false, "STICK"}, {4, true, "A"},
                        {8, true, "A"},    {5, true, "X"},    {6, true, "LT"},     {7, true, "RT"},
                        {9, true, "B"},    {12, true, ""},    {-1, true, ""}};
    for (const Row& row : rows) {
        Label(row.action, row.localizedMove);
        EXPECT_EQ(meshText->text(), row.text) << row.action;
        EXPECT_EQ(kitLabel->text(), row.text) << row.action;
        EXPECT_EQ(uiText->text(), row.text) << row.action;
    }
}

TEST_F(ControlPromptLabelTest, TheLabelFollowsTheLanguageWhenTheInputTypeChanges) {
    // The game's own text table, in the language of the settings (once English whatever the language).
    language = Language::French;
    Label(1, true);
    EXPECT_EQ(kitLabel->text(), "SE DÉPLACER");
    language = Language::German;
    EXPECT_EQ(kitLabel->text(), "SE DÉPLACER");
    GameEvents::RaiseInputTypeChanged(1);
    EXPECT_EQ(meshText->text(), "BEWEGEN");
    EXPECT_EQ(kitLabel->text(), "BEWEGEN");
    EXPECT_EQ(uiText->text(), "BEWEGEN");

    // The fixed move text in every language.
    Label(1, false);
    EXPECT_EQ(kitLabel->text(), "STICK");
    language = Language::Russian;
    GameEvents::RaiseInputTypeChanged(1);
    EXPECT_EQ(kitLabel->text(), "STICK");
}

// Each text there is filled on its own: a mesh text alone, or no text at all, which is left in peace.
TEST_F(ControlPromptLabelTest, AMeshTextAloneIsFilledAndNoTextIsNoFault) {
    engine::GameObject* sign = Make("Sign");
    auto* mesh = sign->AddComponent<engine::TextMesh>();
    sign->SetActive(false);
    sign->AddComponent<ControlPromptLabel>()->Action = 9;
    sign->SetActive(true);
    EXPECT_EQ(mesh->text(), "B");

    auto* bare = Make("Bare")->AddComponent<ControlPromptLabel>();
    EXPECT_NO_THROW(bare->Refresh());
}

TEST_F(ControlPromptLabelTest, ADisabledLabelNoLongerListens) {
    ControlPromptLabel* label = Label(4);
    label->SetEnabled(false);
    kitLabel->SetText("old");
    GameEvents::RaiseInputTypeChanged(1);
    EXPECT_EQ(kitLabel->text(), "old");
}

} // namespace
} // namespace gloamwick::testing
