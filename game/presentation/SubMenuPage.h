#pragma once
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/math/Color.h"
#include "game/presentation/MenuPage.h"

namespace engine {
class Behaviour;
class Text;
} // namespace engine

namespace gloamwick {

// A page opened from another page, with a behaviour that runs only while it was opened from the
// registry's second page, a tint given back when it returns to another opener, and a delayed
// return that content events schedule once per opening.
class SubMenuPage : public MenuPage {
  public:
    static constexpr float kReturnDelay = 0.3f;

    engine::Ref<engine::Behaviour> Page2Behaviour;
    engine::Color RestoreColour = engine::Color::white();
    engine::Ref<engine::Graphic> TintGraphic;
    engine::Ref<engine::GameObject> HiddenObject;
    std::vector<engine::Ref<engine::GameObject>> Entries;
    bool ReturnScheduled = false;

    void Awake() override;
    void Open() override;
    void Close() override;
    void OpenDefaultPage() override;
    void ScheduleReturn();
    void Return();

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    bool OpenedFromPage2() const;
};

// The first page of the menus: it lets go of whatever the last run held and opens pages 3 and 2.
class FrontPage : public MenuPage {
  public:
    engine::Ref<engine::Text> InfoLabel;

    void Start() override;
    void OpenPage3();
    void OpenPage2();
    void Quit();

    void VisitFields(engine::FieldVisitor& visitor) override;
};

// What a state hook calls on its Animator's object.
class IStateHookTarget {
  public:
    virtual ~IStateHookTarget() = default;
    virtual void OnHookEntered(engine::Object* source, int index) = 0;
    virtual void OnHookExited(engine::Object* source, int index) = 0;
};

// On an Animator state: entering it and leaving it are told to the IStateHookTarget on the
// Animator's object, with no source and index -1.
class StateHook : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};

} // namespace gloamwick
