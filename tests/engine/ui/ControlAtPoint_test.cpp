// Which control a finger lands on: the topmost one under it, passing over controls that cannot take
// it, and the value a slider takes under a finger.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gloamwick::testing {
namespace {

using namespace engine;

class ControlAtPointTest : public TestWorld {
  protected:
    ControlAtPointTest() {
        Screen::SetResolution(1280, 720);
        canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
    }
    ~ControlAtPointTest() override { Screen::SetResolution(1024, 768); }

    // A 200 x 100 control centred at (x, y) on the 1280 x 720 screen.
    template <class T> T* Control(const char* name, GameObject* parent, float x, float y) {
        GameObject* object = Make(name, parent->transform());
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchorMin(Vector2(0, 0));
        rect->SetAnchorMax(Vector2(0, 0));
        rect->SetAnchoredPosition(Vector2(x, y));
        rect->SetSizeDelta(Vector2(200, 100));
        return object->AddComponent<T>();
    }
    GameObject* canvas;
};

TEST_F(ControlAtPointTest, TheTopmostReachableControlUnderTheFingerWins) {
    auto* under = Control<Button>("under", canvas, 300, 300);
    auto* over = Control<Toggle>("over", canvas, 350, 300); // later in the hierarchy: drawn over
    auto* trigger = Control<EventTrigger>("trigger", canvas, 900, 300);
    EXPECT_EQ(BaseInputModule::ControlAt(Vector2(220, 300)), under->gameObject());
    EXPECT_EQ(BaseInputModule::ControlAt(Vector2(320, 300)), over->gameObject());
    EXPECT_EQ(BaseInputModule::ControlAt(Vector2(900, 340)), trigger->gameObject());
    EXPECT_EQ(BaseInputModule::ControlAt(Vector2(600, 600)), nullptr); // on nothing

    over->SetInteractable(false); // passed over: the one below takes the finger
    EXPECT_EQ(BaseInputModule::ControlAt(Vector2(320, 300)), under->gameObject());
    over->SetInteractable(true);
    over->gameObject()->SetActive(false);
    EXPECT_EQ(BaseInputModule::ControlAt(Vector2(320, 300)), under->gameObject());

    // A canvas of a higher sorting order is over one made later with a lower order.
    GameObject* front = Make("Front");
    front->AddComponent<Canvas>()->SetSortingOrder(5);
    front->AddComponent<RectTransform>();
    auto* top = Control<Button>("top", front, 300, 300);
    GameObject* back = Make("Back");
    back->AddComponent<Canvas>();
    back->AddComponent<RectTransform>();
    Control<Button>("behind", back, 300, 300);
    EXPECT_EQ(BaseInputModule::ControlAt(Vector2(300, 300)), top->gameObject());
}

TEST_F(ControlAtPointTest, CanvasGroupsThatBlockNoRaycastsOrAreNotInteractableHideTheirControls) {
    GameObject* page = Make("page", canvas->transform()); // no rectangle: its children span the screen
    auto* group = page->AddComponent<CanvasGroup>();
    auto* button = Control<Button>("button", page, 300, 300);
    EXPECT_EQ(BaseInputModule::ControlAt(Vector2(300, 300)), button->gameObject());
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(BaseInputModule::ControlAt(Vector2(300, 300)), nullptr);
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
    EXPECT_EQ(BaseInputModule::ControlAt(Vector2(300, 300)), nullptr);
    // A group below that ignores its parents lets its branch through again.
    auto* own = button->gameObject()->AddComponent<CanvasGroup>();
    own->SetIgnoreParentGroups(true);
    EXPECT_EQ(BaseInputModule::ControlAt(Vector2(300, 300)), button->gameObject());
}

TEST_F(ControlAtPointTest, ASliderTakesTheValueUnderTheFingerAndATapClicksOrFlips) {
    auto* system = Make("EventSystem")->AddComponent<EventSystem>();
    auto* slider = Control<Slider>("slider", canvas, 300, 300); // spans x 200..400
    slider->SetRange(0, 10);
    PointerEventData data(system);
    data.position = Vector2(250, 300);
    ExecuteEvents::PointerDown(slider->gameObject(), data);
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
    data.position = Vector2(900, 300); // dragged past the end: held at the maximum
    ExecuteEvents::Drag(slider->gameObject(), data);
    EXPECT_NEAR(slider->value(), 10.0f, 1e-4f);
    slider->SetInteractable(false);
    data.position = Vector2(200, 300);
    ExecuteEvents::Drag(slider->gameObject(), data);
    EXPECT_NEAR(slider->value(), 10.0f, 1e-4f);

    auto* button = Control<Button>("button", canvas, 900, 300);
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    ExecuteEvents::PointerClick(button->gameObject(), data);
    EXPECT_EQ(clicks, 1);
    auto* toggle = Control<Toggle>("toggle", canvas, 900, 500);
    ExecuteEvents::PointerClick(toggle->gameObject(), data);
    EXPECT_TRUE(toggle->isOn());
}

} // namespace
} // namespace gloamwick::testing
