/*
 * Listens for the end of one conversation and for changes of hiding while it is enabled. The end
 * of the controller's own tree destroys the controller's object and this component; a change of
 * hiding switches the spot's parts on.
 */
#include "game/guards/DialogueEndCleanup.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/physics2d/Collider2D.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/interaction/HidingSpot.h"
#include "game/gameplay/interaction/Interactable.h"
#include "kits/behaviour/GraphOwner.h"

namespace gloamwick {

GLOAMWICK_CLASS(DialogueEndCleanup, engine::MonoBehaviour) {}

void DialogueEndCleanup::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("Controller", Controller);
}

void DialogueEndCleanup::OnEnable() {
    GameEvents::add_HidingChanged({this, &DialogueEndCleanup::OnHidingChanged});
    // Add returns the id that OnDisable needs to remove this handler; -1 stands for none held.
    finished_ = behaviour::DialogueTree::OnDialogueFinished().Add(
        [this](behaviour::DialogueTree* tree) { OnDialogueFinished(tree); });
}

void DialogueEndCleanup::OnDisable() {
    GameEvents::remove_HidingChanged({this, &DialogueEndCleanup::OnHidingChanged});
    behaviour::DialogueTree::OnDialogueFinished().Remove(finished_);
    finished_ = -1;
}

void DialogueEndCleanup::OnHidingChanged(bool /*hidden*/, HidingSpot* spot) {
    // Going in and coming out alike: the spot stays usable.
    if (spot == nullptr) return;
    auto* interactable = spot->GetComponent<Interactable>();
    if (interactable == nullptr) return;
    interactable->SetEnabled(true);
    engine::Collider2D* collider = interactable->Collider.get();
    // The interactable's own reference comes first, and a collider on the same object stands in
    // when that is empty.
    if (collider == nullptr) collider = interactable->GetComponent<engine::Collider2D>();
    if (collider != nullptr) collider->SetEnabled(true);
}

void DialogueEndCleanup::OnDialogueFinished(behaviour::DialogueTree* tree) {
    // Every tree's end arrives here, so the tree is compared with the one the controller holds
    // now.
    if (!Controller || tree == nullptr || tree != Controller->behaviour()) return;
    engine::Object::Destroy(Controller->gameObject());
    engine::Object::Destroy(this);
}

} // namespace gloamwick
