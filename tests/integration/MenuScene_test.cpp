// The menu scene from the title on: the main menu opens with its entries labelled, the controller
// moves between them and the play entry leads through the story page to the first level, where the
// pause panel pauses and resumes the game.
#include "tests/integration/GameBoot.h"
#include "tests/support/ScriptedInput.h"

#include <filesystem>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/content/Resources.h"
#include "engine/rendering/sdl/Screenshots.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Settings.h"
#include "game/input/ControlsManager.h"
#include "game/localisation/Localization.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/EntryMenuPage.h"
#include "game/presentation/HudLayout.h"
#include "game/presentation/LevelInfoPanel.h"
#include "game/presentation/OptionsMenu.h"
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
    // A finger down on the centre of `object`'s rectangle for two frames, then lifted.
    void Tap(engine::Vector2 at) {
        input.Touch(0, at.x, at.y);
        Step(2);
        input.Lift(0);
        Step(2);
    }
    static engine::Vector2 Centre(engine::GameObject* object) {
        return object->GetComponent<engine::RectTransform>()->screenRect().center();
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
    EXPECT_EQ(Label("Options"), "OPTIONS");
    EXPECT_EQ(Label("Quit"), "QUIT");
    // The front page's info label: its prefix and the game's info text.
    EXPECT_EQ(engine::GameObject::Find("Canvas/Info")->GetComponent<engine::Text>()->text(), InfoLabelText());
    EXPECT_EQ(InfoLabelText(), "VERSION " + GameManager::Instance()->InfoText);
    engine::EventSystem* system = engine::EventSystem::current();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->currentSelectedGameObject()->name(), "Play");
    Press(engine::GamepadButton::DPadDown);
    EXPECT_EQ(system->currentSelectedGameObject()->name(), "Options");
    Press(engine::GamepadButton::DPadUp);
    EXPECT_EQ(system->currentSelectedGameObject()->name(), "Play");
    Press(engine::GamepadButton::A); // the story page, on level 1 for a new player
    Step(30);
    EXPECT_EQ(MenuPages::Instance()->Current.get(), MenuPages::Instance()->Page3.get());
    Press(engine::GamepadButton::A);
    ASSERT_TRUE(StepUntilScene(1, 600));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);

    // The pause panel level 1 places takes the pause road.
    Step(2);
    ASSERT_EQ(engine::Object::FindObjectsOfType<PausePanel>().size(), 1u);
    auto* panel = engine::Object::FindObjectOfType<PausePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->Panel->activeSelf());
    GameEvents::RaisePauseRequested();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    Step(61);
    EXPECT_TRUE(panel->Panel->activeSelf());
    EXPECT_NEAR(panel->SlideRect->anchoredPosition().x, panel->ShownX, 0.01f);
    EXPECT_EQ(panel->InfoLabel->text(), InfoLabelText());
    // Level 1 has no deliveries and objectives to count: no information block.
    EXPECT_FALSE(panel->LevelInfo->gameObject()->activeSelf());
    // Pictures of the panel in three languages, for the record (German 0, English 1, Chinese 7).
    std::filesystem::create_directories("screenshots");
    for (const auto& [language, name] : {std::pair{1, "en"}, std::pair{0, "de"}, std::pair{7, "zh-Hans"}}) {
        GameManager::Settings()->Current.Language = language;
        GameManager::Settings()->SetLanguage(language);
        Step();
        EXPECT_TRUE(engine::Screenshots::Capture(std::string("screenshots/pause-") + name + ".png"));
    }
    GameManager::Settings()->Current.Language = 1;
    GameManager::Settings()->SetLanguage(1);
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

TEST_F(MenuSceneTest, TheOptionsPreviewTheMusicAskBeforeLeavingAndDiscardOrApply) {
    engine::SceneManager::LoadSceneImmediate(0);
    ASSERT_TRUE(StepUntilScene(kMenuScene));
    Step(20);
    Press(engine::GamepadButton::DPadDown);
    Press(engine::GamepadButton::A); // the options entry
    Step(10);
    auto* options = engine::Object::FindObjectOfType<OptionsMenu>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(MenuPages::Instance()->Current.get(), options);
    engine::EventSystem* system = engine::EventSystem::current();
    EXPECT_EQ(system->currentSelectedGameObject(), options->MusicSlider->gameObject());
    AudioManager& audio = *GameManager::AudioManager();
    Settings& settings = *GameManager::Settings();
    const float before = audio.MusicVolume();

    Press(engine::GamepadButton::DPadLeft); // heard at once
    EXPECT_NEAR(audio.MusicVolume(), before - 0.1f, 1e-4f);
    EXPECT_NEAR(settings.Pending.MusicVolume, before - 0.1f, 1e-4f);
    Press(engine::GamepadButton::B); // back with a change: the prompt, not the main menu
    Step(3);
    EXPECT_EQ(MenuPages::Instance()->Current.get(), options);
    EXPECT_TRUE(options->Animator->GetCurrentAnimatorStateInfo(0).IsName("Prompt"));
    EXPECT_EQ(options->Hud->CurrentLayout, OptionsMenu::kPromptLayout);
    options->Discard();
    EXPECT_NEAR(audio.MusicVolume(), before, 1e-4f);
    EXPECT_EQ(MenuPages::Instance()->Current.get(), MenuPages::Instance()->MainMenuPage.get());

    // A new language alone is a change: back asks first; apply stores it and relabels the menu.
    MainMenu::Instance()->OpenPage2(1);
    Step(10);
    options->LanguageSlider->SetValue(0); // German
    EXPECT_TRUE(OptionsMenu::HasUnappliedChanges());
    options->Back();
    Step(3);
    EXPECT_TRUE(options->Animator->GetCurrentAnimatorStateInfo(0).IsName("Prompt"));
    options->Apply();
    Step(12);
    EXPECT_EQ(settings.Current.Language, 0);
    EXPECT_EQ(MenuPages::Instance()->Current.get(), MenuPages::Instance()->MainMenuPage.get());
    EXPECT_EQ(Label("Play"), "SPIELEN");
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

TEST_F(MenuSceneTest, TapsOpenTheOptionsFlipTheirTogglesAndDragTheirSliders) {
    engine::SceneManager::LoadSceneImmediate(0);
    ASSERT_TRUE(StepUntilScene(kMenuScene));
    Step(20);
    engine::EventSystem* system = engine::EventSystem::current();
    engine::GameObject* entry = engine::GameObject::Find("Canvas/Main Menu/Content/Panel/Options");
    ASSERT_NE(entry, nullptr);
    MenuPage* front = MenuPages::Instance()->Current.get();
    Tap(engine::Vector2(2.0f, 2.0f)); // on no control: nothing opens, the selection stays
    EXPECT_EQ(MenuPages::Instance()->Current.get(), front);
    EXPECT_EQ(system->currentSelectedGameObject()->name(), "Play");
    Tap(Centre(entry));
    Step(10);
    auto* options = engine::Object::FindObjectOfType<OptionsMenu>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(MenuPages::Instance()->Current.get(), options);

    engine::Toggle* toggle = options->DeviceClockToggle.get();
    ASSERT_NE(toggle, nullptr);
    const bool was = toggle->isOn();
    Tap(Centre(toggle->gameObject()));
    EXPECT_EQ(toggle->isOn(), !was);
    EXPECT_EQ(system->currentSelectedGameObject(), toggle->gameObject());

    // The music slider follows the finger: down at a quarter of its width, dragged to its end.
    engine::Slider* music = options->MusicSlider.get();
    const engine::Rect track = music->GetComponent<engine::RectTransform>()->screenRect();
    const float y = track.center().y;
    input.Touch(0, track.x + track.width * 0.25f, y);
    Step(2);
    EXPECT_NEAR(music->normalizedValue(), 0.25f, 0.02f);
    EXPECT_NEAR(GameManager::AudioManager()->MusicVolume(), music->value(), 1e-4f);
    input.Touch(0, track.xMax() + 50.0f, y); // past the end: the finger still holds the slider
    Step(2);
    EXPECT_NEAR(music->normalizedValue(), 1.0f, 1e-4f);
    input.Lift(0);
    Step(2);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

} // namespace
} // namespace gloamwick::testing
