#pragma once
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"

namespace engine {

class BaseInputModule;
class FieldVisitor;

// The scene's UI event system: which UI object is selected now. Menus move the selection; the input
// module on the same object (fed by the input kit) moves, submits and cancels on it every frame.
class EventSystem : public MonoBehaviour {
  public:
    // The event system that is enabled now (the most recently enabled one), or nullptr.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // The old selection is told it was deselected and the new one that it was selected. Selecting
    // while a selection is being made (from a select or deselect handler) is ignored.
    void SetSelectedGameObject(GameObject* selected);
    bool alreadySelecting() const { return selecting_; }

    // Selected when the input module starts and nothing is selected yet.
    GameObject* firstSelectedGameObject() const { return firstSelected_.get(); }
    void SetFirstSelectedGameObject(GameObject* selected) { firstSelected_ = selected; }

    // The module that ran last (nullptr before the first frame).
    BaseInputModule* currentInputModule() const { return module_.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void VisitFields(FieldVisitor& visitor) override;

  private:
    Ref<GameObject> selected_;
    Ref<GameObject> firstSelected_;
    Ref<BaseInputModule> module_;
    bool selecting_ = false;
};

} // namespace engine
