/*
 * Works out how faded an object is by multiplying group alphas on a walk from the object up to its
 * root, afresh on each call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::VisitFields(FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("alpha", alpha_);
    visitor.Field("interactable", interactable_);
    visitor.Field("blocksRaycasts", blocksRaycasts_);
    visitor.Field("ignoreParentGroups", ignoreParentGroups_);
}

float CanvasGroup::GroupAlpha(const GameObject& object) {
    float product = 1.0f;
    for (const GameObject* go = &object; go != nullptr; go = go->parentObject()) {
        bool stop = false;
        for (const CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            product *= group->alpha();
            // Only noted here and acted on after the loop, so all enabled groups on this object
            // multiply in, whatever their order. With 0.5 here and 0.8 on the parent the result is
            // 0.4, or 0.5 if this group ignores its parents.
            stop = stop || group->ignoreParentGroups();
        }
        if (stop) break;
    }
    return product;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    const Graphic* graphic = object.GetComponent<Graphic>();
    return (graphic != nullptr ? graphic->color().a : 1.0f) * GroupAlpha(object);
}

GLOAMWICK_CLASS(CanvasGroup, Behaviour) {}

} // namespace engine
