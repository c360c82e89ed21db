/*
 * Builds a fresh menu action set at every enable, binds its default controls and passes its
 * actions to the input module on the same object. Disabling or destroying the component destroys
 * the set's input side, while the unique_ptr keeps the object itself until it is replaced or the
 * component goes.
 */
#include "game/input/MenuInputActions.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "kits/input/InControlInputModule.h"

namespace gloamwick {

GLOAMWICK_CLASS(MenuInputActions, engine::MonoBehaviour) {}

void MenuInputActions::OnEnable() {
    // After a disable this set has been destroyed once already, so Destroy must bear being called
    // again.
    if (Actions) Actions->Destroy();
    CreateActions();
    // New set, new action objects: the module has to be given them each time. Without a module the
    // set is still built and bound.
    if (auto* module = GetComponent<inputkit::InControlInputModule>()) {
        module->SetSubmitAction(Actions->Submit);
        module->SetCancelAction(Actions->Cancel);
        module->SetMoveAction(Actions->Move);
    }
}

// The set stays in the field, destroyed, until the next enable replaces it.
void MenuInputActions::OnDisable() {
    if (Actions) Actions->Destroy();
}

void MenuInputActions::OnDestroy() {
    if (Actions) Actions->Destroy();
}

void MenuInputActions::CreateActions() {
    using inputkit::InputControlType;
    Actions = std::make_unique<MenuActionSet>();
    Actions->Submit->AddDefaultBinding(InputControlType::Action1);
    Actions->Submit->AddDefaultBinding(inputkit::Key::Return);
    Actions->Cancel->AddDefaultBinding(InputControlType::Action2);
    Actions->Cancel->AddDefaultBinding(inputkit::Key::Escape);
    Actions->Up->AddDefaultBinding(InputControlType::LeftStickUp);
    Actions->Up->AddDefaultBinding(InputControlType::DPadUp);
    Actions->Down->AddDefaultBinding(InputControlType::LeftStickDown);
    Actions->Down->AddDefaultBinding(InputControlType::DPadDown);
    Actions->Left->AddDefaultBinding(InputControlType::LeftStickLeft);
    Actions->Left->AddDefaultBinding(InputControlType::DPadLeft);
    Actions->Right->AddDefaultBinding(InputControlType::LeftStickRight);
    Actions->Right->AddDefaultBinding(InputControlType::DPadRight);
}

} // namespace gloamwick
