/*
 * Keeps an on-screen hint showing the button name of its action. Enabling the component writes the
 * text and subscribes to input type changes, each of which writes it again until the component is
 * disabled. The names come from ControlsManager::GetActionLabel.
 */
#include "game/input/ControlPromptLabel.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/rendering/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/input/ControlsManager.h"
#include "kits/text/TextLabel.h"

namespace gloamwick {

GLOAMWICK_CLASS(ControlPromptLabel, engine::MonoBehaviour) {}

void ControlPromptLabel::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("Action", Action);
    visitor.Field("UseLocalizedMoveText", UseLocalizedMoveText);
}

void ControlPromptLabel::OnEnable() {
    // A change of input type while the component was disabled went unheard, so the text is written
    // afresh on each enable.
    Refresh();
    GameEvents::add_InputTypeChanged({this, &ControlPromptLabel::OnInputTypeChanged});
}

void ControlPromptLabel::OnDisable() {
    GameEvents::remove_InputTypeChanged({this, &ControlPromptLabel::OnInputTypeChanged});
}

void ControlPromptLabel::OnInputTypeChanged(int) {
    Refresh();
}

void ControlPromptLabel::Refresh() {
    if (auto* mesh = GetComponent<engine::TextMesh>()) {
        // Called only for its check: it throws when there is no controls manager, while the static
        // GetActionLabel needs no instance.
        PersistentControlsManager();
        mesh->SetText(ControlsManager::GetActionLabel(Action, UseLocalizedMoveText));
    }
    if (auto* label = GetComponent<textkit::TextLabel>()) {
        PersistentControlsManager();
        label->SetText(ControlsManager::GetActionLabel(Action, UseLocalizedMoveText));
    }
    if (auto* text = GetComponent<engine::Text>()) {
        PersistentControlsManager();
        text->SetText(ControlsManager::GetActionLabel(Action, UseLocalizedMoveText));
    }
}

} // namespace gloamwick
