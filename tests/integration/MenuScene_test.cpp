// The menu scene from the title on: the main menu opens with its entries labelled, the keyboard
// moves between them and the play entry starts the first level, where the pause panel pauses and
// resumes the game.
#include "tests/integration/GameBoot.h"
#include "tests/support/ScriptedInput.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/content/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/input/ControlsManager.h"
#include "game/localisation/Localization.h"
#include "game/presentation/EntryMenuPage.h"
#include "game/presentation/PendingNotices.h"
#include "game/presentation/SlidePanel.h"

namespace gloamwick::testing {
namespace {

constexpr int kMenuScene = 33;

class MenuSceneTest : public GameBoot {
  protected:
    void Press(engine::GamepadButton button) {
        input.Hold(button);
        Step(2);
        input.Release(button);
        Step(2);
    }
    static std::string Label(const char* entry) {
        engine::GameObject* label =
            engine::GameObject::Find(std::string("Canvas/Main Menu/Content/Panel/") + entry + "/Label");
        return label != nullptr ? label->GetComponent<engine::Text>()->text() : "(no label)";
    }
    ScriptedInput input;
};

// The menus are driven by the controller here: the kit's keyboard keys are Return and Escape only.

TEST_F(MenuSceneTest, TheTitleLeadsToTheMainMenuWhosePlayEntryStartsTheFirstLevel) {
    engine::SceneManager::LoadSceneImmediate(0);
    ASSERT_TRUE(StepUntilScene(kMenuScene));
    Step(20);
    MainMenu* menu = MainMenu::Instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(engine::GameObject::Find("Canvas/Main Menu/Content") != nullptr);
    EXPECT_EQ(Label("Play"), "PLAY");
    EXPECT_EQ(Label("Quit"), "QUIT");
    engine::EventSystem* system = engine::EventSystem::current();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->currentSelectedGameObject()->name(), "Play");
    Press(engine::GamepadButton::DPadDown);
    EXPECT_EQ(system->currentSelectedGameObject()->name(), "Quit");
    Press(engine::GamepadButton::DPadUp);
    EXPECT_EQ(system->currentSelectedGameObject()->name(), "Play");
    Press(engine::GamepadButton::A);
    ASSERT_TRUE(StepUntilScene(1, 600));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);

    // The pause panel, placed in the level, takes the pause road.
    auto* prefab = engine::Resources::Load<engine::GameObject>("prefabs/PausePanel");
    ASSERT_NE(prefab, nullptr);
    engine::Object::Instantiate(prefab);
    Step(2);
    auto* panel = engine::Object::FindObjectOfType<PausePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->Panel->activeSelf());
    GameEvents::RaisePauseRequested();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    Step(61);
    EXPECT_TRUE(panel->Panel->activeSelf());
    EXPECT_NEAR(panel->SlideRect->anchoredPosition().x, panel->ShownX, 0.01f);
    Press(engine::GamepadButton::A); // Resume is selected
    Step(70);
    EXPECT_FALSE(panel->Panel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

TEST_F(MenuSceneTest, ASignInNoticeBlocksInputTakesTheSelectionAndGivesBothBack) {
    engine::SceneManager::LoadSceneImmediate(0);
    ASSERT_TRUE(StepUntilScene(kMenuScene));
    Step(20);
    engine::EventSystem* system = engine::EventSystem::current();
    ASSERT_NE(system, nullptr);
    engine::GameObject* play = system->currentSelectedGameObject();
    PendingNotices& notices = *GameManager::PendingNotices();
    const ControlsManager& controls = *GameManager::ControlsManager();
    const std::string text = Localization::GetText(static_cast<UiTextKey>(230));
    int confirmed = 0;
    notices.Add(text, [&] { ++confirmed; });
    notices.Add(text, [&] { confirmed += 100; }); // the same text while it is open: refused
    Step(2);
    ASSERT_EQ(notices.Open.size(), 1u);
    EXPECT_TRUE(notices.IsShowing());
    EXPECT_TRUE(controls.IsInputBlocked());
    EXPECT_EQ(system->currentSelectedGameObject()->name(), "Confirm");
    engine::GameObject* popup = notices.Open.front()->gameObject();
    EXPECT_EQ(popup->transform()->Find("Panel/Message")->GetComponent<engine::Text>()->text(), text);

    Press(engine::GamepadButton::A); // the confirm button closes the popup, its closing state confirms
    Step(3);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(notices.IsShowing());
    EXPECT_FALSE(controls.IsInputBlocked());
    EXPECT_EQ(system->currentSelectedGameObject(), play);
    EXPECT_EQ(engine::Object::FindObjectOfType<NoticePopup>(), nullptr); // the closed popup is gone
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

TEST_F(MenuSceneTest, TwoNoticesKeepTheInputBlockedUntilBothAreConfirmed) {
    engine::SceneManager::LoadSceneImmediate(0);
    ASSERT_TRUE(StepUntilScene(kMenuScene));
    Step(5);
    PendingNotices& notices = *GameManager::PendingNotices();
    const ControlsManager& controls = *GameManager::ControlsManager();
    notices.Add("first", nullptr);
    notices.Add("second", nullptr);
    Step(2);
    ASSERT_EQ(notices.Open.size(), 2u);
    NoticePopup* first = notices.Open[0].get();
    NoticePopup* second = notices.Open[1].get();
    first->Confirm();
    first->Confirm(); // once only
    EXPECT_TRUE(controls.IsInputBlocked());
    ASSERT_EQ(notices.Open.size(), 1u);
    EXPECT_EQ(notices.Open[0].get(), second); // the confirmed one left, not the newest
    EXPECT_TRUE(notices.IsShowing());
    second->Confirm();
    EXPECT_FALSE(controls.IsInputBlocked());
    EXPECT_FALSE(notices.IsShowing());
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

} // namespace
} // namespace gloamwick::testing
