/*
 * Forwards a highlight change on a passage to the interactable its activation group targets. The
 * group is fetched once at start, while its target is read at each change, so a retargeted group
 * takes effect at the next highlight.
 */
#include "game/gameplay/interaction/LinkedInteractable.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "game/gameplay/interaction/ActivationGroup.h"

namespace gloamwick {

GLOAMWICK_CLASS(LinkedInteractable, Interactable) {}

void LinkedInteractable::Start() {
    Interactable::Start();
    Group = GetComponent<ActivationGroup>();
}

void LinkedInteractable::OnHighlightChanged(bool on) {
    if (PromptType != kPassage) return;
    ActivationGroup* group = Group.get();
    Interactable* target = group != nullptr ? group->Target.get() : nullptr;
    if (target == nullptr) return;
    if (on)
        target->Activate(true, true);
    else
        target->Deactivate(true, true);
}

} // namespace gloamwick
