#pragma once
#include "engine/Component.h"

namespace engine {

class GameObject;

// Fades and locks a branch of the UI at once: the graphics on its object and below are drawn with
// their alpha times the group's, and the groups above it multiply in too unless it ignores them.
// Disabled groups count for nothing.
class CanvasGroup : public Behaviour {
  public:
    // 0..1; values outside are clamped.
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    // Whether the selectables below take input.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Whether the graphics below are hit by pointer raycasts.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    // A group that stops the groups above it from applying to its branch.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

    void VisitFields(FieldVisitor& visitor) override;

    // The product of the alphas of the enabled groups on `object` and its parents, up to and
    // including the first object with a group that ignores parent groups; 1 without groups.
    static float GroupAlpha(const GameObject& object);
    // The alpha the renderer draws `object`'s UI graphic with: its colour alpha times GroupAlpha
    // (just GroupAlpha when the object has no graphic).
    static float EffectiveAlpha(const GameObject& object);

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace engine
