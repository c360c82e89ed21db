#pragma once
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "game/core/ActionCode.h"

#include <vector>

namespace engine {
class Animator;
class GameObject;
class Graphic;
class Selectable;
} // namespace engine

namespace gloamwick {

class HudLayout;
class SoundEmitter;

// An entry of a menu page with the objects that mark it as the highlighted one.
class MenuEntry : public engine::MonoBehaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> Highlights;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

// A full-screen menu page. It shows and hides itself through its Animator's triggers, sets the
// screen's HUD layout, dims the background with its fade graphic, and while it is open (from 0.1 s
// of game time after it opened until it closes) takes the hub's actions: back (7) returns to its
// default page. Pages switch with SwitchTo, which opens the target, closes this page and, going
// forward, makes this page the target's way back.
class MenuPage : public engine::MonoBehaviour {
  public:
    // The Animator's trigger parameters every page controller has.
    static constexpr const char* kOpenTrigger = "Open";
    static constexpr const char* kCloseTrigger = "Close";
    static constexpr const char* kNormalTrigger = "Normal";
    static constexpr const char* kHighlightedTrigger = "Highlighted";
    // The fade graphic's alpha while the page is open.
    static constexpr float kFadeAlpha = 0.859f;
    // Game time from opening to taking actions, so that the press that opened the page is not
    // taken by it too.
    static constexpr float kActionDelay = 0.1f;

    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::Selectable> CurrentEntry;
    engine::Ref<SoundEmitter> SoundA;
    engine::Ref<SoundEmitter> SoundB;
    engine::Ref<HudLayout> Hud;
    int HudLayoutNumber = 0;
    engine::Ref<engine::Graphic> FadeGraphic;
    engine::Ref<MenuPage> DefaultPage;

    void Awake() override {}
    virtual void SubscribeActions();
    virtual void UnsubscribeActions();
    virtual void RequestClose();
    virtual void Open();
    virtual void Close();
    virtual void Highlight();
    virtual void Unhighlight();
    virtual void LogClick();
    virtual void OnActionPressed(ActionCode action);
    virtual void OnActionReleased(ActionCode action);
    virtual void SwitchTo(MenuPage* page, bool returning);
    virtual void OpenDefaultPage();

    void PlaySoundA();
    void PlaySoundB();

    void VisitFields(engine::FieldVisitor& visitor) override;

  protected:
    // The controls manager's popup control; none without a controls manager (a page in a test scene).
    static void SetPopupControl(bool enabled);
    // The first entry's highlights shown and the others' hidden; ClearEntryHighlights hides them
    // all. An entry without a MenuEntry, or a missing one, stops the walk with a null reference.
    static void HighlightFirstEntry(const std::vector<engine::Ref<engine::GameObject>>& entries);
    static void ClearEntryHighlights(const std::vector<engine::Ref<engine::GameObject>>& entries);

  private:
    engine::Coroutine OpeningRoutine();
    // The hub handlers, bound to the overrides.
    void ActionPressedHandler(ActionCode action) { OnActionPressed(action); }
    void ActionReleasedHandler(ActionCode action) { OnActionReleased(action); }
    static void ShowEntryHighlights(const std::vector<engine::Ref<engine::GameObject>>& entries, bool first);

    engine::CoroutineHandle opening_;
};

// The menu scene's fixed pages, so that any page reaches the main menu, the results screen and the
// five numbered pages without references of its own, and which page is current.
class MenuPages : public engine::MonoBehaviour {
  public:
    engine::Ref<MenuPage> Page1;
    engine::Ref<MenuPage> Page2;
    engine::Ref<MenuPage> Page3;
    engine::Ref<MenuPage> Page4;
    engine::Ref<MenuPage> Page5;
    engine::Ref<MenuPage> MainMenuPage;
    engine::Ref<MenuPage> ResultsPage;
    engine::Ref<MenuPage> Current;

    // The registry of the loaded menu scene; a destroyed one reads as none.
    static MenuPages* Instance();

    void Awake() override;
    // Closes pages 4, 5, 2, 1 and the results page, then opens the main menu; page 3 is left as
    // the scene has it.
    void Start() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    static engine::Ref<MenuPages>& Registered();
};

} // namespace gloamwick
