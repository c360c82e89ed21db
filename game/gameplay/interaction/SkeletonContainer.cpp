/*
 * Runs a skeleton-drawn container through its fill cycle and puts its highlight on a single
 * skeleton slot. CloseAndAdvance closes it, starts listening for animation ends and plays the next
 * fill; the end of that fill returns the skeleton to its idle animation and gives up the slot
 * highlight. Open reopens the container and stops listening. Activate and Deactivate use the slot
 * while one is named and fall back to the base class otherwise, so the end of a fill also changes
 * which path they take.
 */
#include "game/gameplay/interaction/SkeletonContainer.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/rendering/Material.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameManager.h"
#include "game/gameplay/player/PlayerController.h"
#include "kits/skeleton/AnimationState.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "kits/skeleton/SkeletonRenderer.h"

#include <algorithm>

namespace gloamwick {

GLOAMWICK_CLASS(SkeletonContainer, CarryInteractable) {
    GLOAMWICK_METHOD(CloseAndAdvance);
    GLOAMWICK_METHOD(Open);
    GLOAMWICK_METHOD(StopListening);
}

void SkeletonContainer::Awake() {
    Skeleton = GetComponent<skeleton::SkeletonAnimation>();
    // The container gets its own copy, so the colour and strength set for its highlight do not
    // show up on others that share the source material.
    if (const engine::Material* source = HighlightMaterialSource.get())
        HighlightMaterial = std::make_shared<engine::Material>(*source);
}

void SkeletonContainer::OnDestroy() {
    StopListening();
    CarryInteractable::OnDestroy();
}

void SkeletonContainer::CloseAndAdvance() {
    SetClosed(true);
    skeleton::SkeletonAnimation* animation = Skeleton.get();
    skeleton::AnimationState* state = animation != nullptr ? animation->state() : nullptr;
    if (state == nullptr) return;
    if (endHandler_ == 0)
        endHandler_ =
            state->End.Add([this](skeleton::AnimationState& s, int track) { OnAnimationEnd(s, track); });
    // A container without fill animations only closes.
    if (FillAnimations.empty()) return;
    // The index starts at -1 and stops at the last entry: with three animations, successive fills
    // play 0, 1, 2, 2.
    FillIndex = std::clamp(FillIndex + 1, 0, static_cast<int>(FillAnimations.size()) - 1);
    filling_ = false; // the entry this replaces ends here without counting as a fill's end
    state->SetAnimation(0, FillAnimations[static_cast<std::size_t>(FillIndex)], false);
    filling_ = true;
}

// Clearing filling_ first makes the end event raised by switching to idle return at once. While no
// player is active the fill's end is still used up, but the slot name and the animation stay as
// they are.
void SkeletonContainer::OnAnimationEnd(skeleton::AnimationState& state, int /*track*/) {
    if (!filling_) return;
    filling_ = false;
    if (!PlayerController::IsActive()) return;
    HighlightSlot.clear();
    if (!IdleAnimation.empty()) state.SetAnimation(0, IdleAnimation, false);
}

void SkeletonContainer::Open() {
    SetClosed(false);
    // With the handler gone, a fill still playing ends without clearing the slot or starting the
    // idle animation.
    StopListening();
}

// An id of 0 means not listening, so repeated calls do nothing. The id is reset even when the
// skeleton is already gone, which lets a later CloseAndAdvance add the handler again.
void SkeletonContainer::StopListening() {
    if (endHandler_ == 0) return;
    if (skeleton::SkeletonAnimation* animation = Skeleton.get())
        if (skeleton::AnimationState* state = animation->state()) state->End.Remove(endHandler_);
    endHandler_ = 0;
}

void SkeletonContainer::SetSlotHighlight(float strength, engine::Color colour, bool setColour) {
    engine::Material* material = HighlightMaterial.get();
    if (material == nullptr) return;
    // Deactivate passes setColour as false with a placeholder colour, so fading to strength 0
    // leaves the last highlight colour in the material.
    if (setColour) material->SetColor(kHighlightColor, colour);
    material->SetFloat(kHighlightStrength, strength);
    if (skeleton::SkeletonRenderer* renderer = SkeletonRenderer.get())
        renderer->SetSlotMaterial(HighlightSlot, HighlightMaterial);
}

void SkeletonContainer::Activate(bool remember, bool always) {
    if (Highlighted) return;
    if (HighlightSlot.empty()) {
        CarryInteractable::Activate(remember, false);
        return;
    }
    // A remembering call lights the slot and sets the flag. A call with neither remember nor
    // always only lights it if the flag is still set, as after Deactivate(true, false).
    if (remember)
        HighlightRemembered = true;
    else if (!always && !HighlightRemembered)
        return;
    Highlighted = true;
    const ColorPalette* palette = GameManager::ColorPalette();
    // The suspended look applies only to calls without always. With no palette the highlight is
    // plain white.
    const engine::Color colour = palette != nullptr
                                     ? palette->GetColor(PromptType, true, !always && Suspended)
                                     : engine::Color(1, 1, 1, 1);
    SetSlotHighlight(1.0f, colour, true);
}

void SkeletonContainer::Deactivate(bool force, bool forget) {
    if (HighlightSlot.empty()) {
        CarryInteractable::Deactivate(force, true);
        return;
    }
    // Without force, a remembered highlight stays lit. Forgetting happens only past this check, so
    // an unlit container keeps its remembered flag.
    if (!Highlighted || (!force && HighlightRemembered)) return;
    Highlighted = false;
    if (forget) HighlightRemembered = false;
    SetSlotHighlight(0.0f, engine::Color(), false);
}

void SkeletonContainer::VisitFields(engine::FieldVisitor& v) {
    CarryInteractable::VisitFields(v);
    v.Field("FillAnimations", FillAnimations);
    v.Field("HighlightMaterialSource", HighlightMaterialSource);
    v.Field("SkeletonRenderer", SkeletonRenderer);
    v.Field("IdleAnimation", IdleAnimation);
    v.Field("HighlightSlot", HighlightSlot);
}

} // namespace gloamwick
