#pragma once
#include "engine/MonoBehaviour.h"

namespace engine {

class GameObject;

// The scene's UI event system: which UI object is selected now. Menus move the selection; the
// input module (fed by the input kit) submits and cancels on it.
class EventSystem : public MonoBehaviour {
public:
    // The event system that is enabled now (the most recently enabled one), or nullptr.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* selected);
    bool alreadySelecting() const { return selecting_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<GameObject> selected_;
    bool selecting_ = false;
};

} // namespace engine
