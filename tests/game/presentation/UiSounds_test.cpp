// Menu controls' sounds: a selection sound once until re-armed, click and change sounds, and the
// slider's change sound at most once per quarter second of real time.
#include "tests/game/presentation/AudioTestWorld.h"

#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "game/presentation/UiSounds.h"

#include <gtest/gtest.h>

namespace gloamwick::testing {
namespace {

class UiSoundsTest : public AudioTestWorld {
  protected:
    UiSoundsTest() {
        system = Make("EventSystem")->AddComponent<engine::EventSystem>();
        select = Effect("select");
        use = Effect("use");
    }
    static bool Playing(const SoundEmitter* e) { return e->Source()->isPlaying(); }
    void Quiet() {
        select->Source()->Stop();
        use->Source()->Stop();
    }
    engine::EventSystem* system;
    SoundEmitter* select;
    SoundEmitter* use;
};

TEST_F(UiSoundsTest, AButtonSoundsItsSelectionOnceUntilRearmedAndEveryClick) {
    engine::GameObject* go = Make("button");
    auto* button = go->AddComponent<engine::Button>();
    auto* sound = go->AddComponent<ButtonClickSound>();
    sound->SelectionSound = select;
    sound->ClickSound = use;
    Step();
    system->SetSelectedGameObject(go);
    EXPECT_TRUE(Playing(select));
    Quiet();
    sound->PlaySelectionSound(); // still selected, not re-armed
    EXPECT_FALSE(Playing(select));
    system->SetSelectedGameObject(nullptr); // the deselect re-arms
    button->Press();                        // not selected: the click still sounds
    EXPECT_TRUE(Playing(use));
    system->SetSelectedGameObject(go);
    EXPECT_TRUE(Playing(select));
}

TEST_F(UiSoundsTest, ASliderSoundsItsChangesAtMostFourTimesASecondEvenInAPause) {
    engine::GameObject* go = Make("slider");
    auto* slider = go->AddComponent<engine::Slider>();
    slider->SetRange(0, 100);
    auto* sound = go->AddComponent<SliderChangeSound>();
    sound->ChangeSound = use;
    Step();
    engine::Time::SetTimeScale(0.0f);
    int sounded = 0;
    for (int frame = 0; frame < 60; ++frame) { // one second of dragging, nothing selected
        slider->SetValue(static_cast<float>(frame + 1));
        if (Playing(use)) ++sounded;
        use->Source()->Stop();
        Step();
    }
    engine::Time::SetTimeScale(1.0f);
    EXPECT_GE(sounded, 3);
    EXPECT_LE(sounded, 4);
}

} // namespace
} // namespace gloamwick::testing
