/*
 * Decides whether one object is on offer to the player and shows that through a prompt and a
 * highlight. Start finds the renderer and collider, subscribes to game events and builds the
 * prompt; carry, hiding and teleport events end in Refresh, which picks Suspend or Resume.
 * PromptWanted and HighlightRemembered hold what should be visible, PromptShown and Highlighted
 * what currently counts as visible, so a suspension or a camera view can take things away and put
 * them back. Use runs the effects only while the object is not suspended.
 */
#include "game/gameplay/interaction/Interactable.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Renderer.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ISfxPlayer.h"
#include "game/core/PersistentService.h"
#include "game/gameplay/interaction/InteractionPrompt.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/gameplay/player/CarriedObjectHolder.h"
#include "game/gameplay/player/IEnemyManager.h"
#include "game/gameplay/player/PlayerController.h"
#include "kits/behaviour/GraphOwner.h"

#include <typeinfo>

namespace gloamwick {

GLOAMWICK_CLASS(Interactable, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(Use);
    GLOAMWICK_METHOD(Refresh);
    GLOAMWICK_METHOD(Suspend);
    GLOAMWICK_METHOD(Resume);
}

namespace {
// Without a GameManager the mode counts as Story, so the camera-view-in handler is subscribed in
// that case too.
int Mode() {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? game->Mode : GameMode::Story;
}
} // namespace

void Interactable::Start() {
    if (!MainRenderer) MainRenderer = GetComponentInChildren<engine::Renderer>();
    Collider = GetComponent<engine::Collider2D>();
    PropertyBlock = engine::MaterialPropertyBlock();
    Subscribe();
    // Overwrites any earlier value: types 5 and 6 give true, the default type 1 gives false.
    // Refresh and Resume both read the result.
    UsableWhileCarrying = PromptType == kContainer || PromptType == kPassage;
    CreatePrompt();
}

void Interactable::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    cameraInSubscribed_ = Mode() != GameMode::QuietInteraction;
    if (cameraInSubscribed_) GameEvents::add_CameraTransitionIn({this, &Interactable::OnCameraTransitionIn});
    GameEvents::add_CameraTransitionOut({this, &Interactable::OnCameraTransitionOut});
    GameEvents::add_HidingChanged({this, &Interactable::OnHidingChanged});
    GameEvents::add_CarryChanged({this, &Interactable::OnCarryChanged});
    GameEvents::add_TeleportFinished({this, &Interactable::OnTeleportFinished});
}

void Interactable::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    // Removed by what was added, not by the mode now: a mode change in between would otherwise leave
    // the hub calling into a destroyed object.
    if (cameraInSubscribed_)
        GameEvents::remove_CameraTransitionIn({this, &Interactable::OnCameraTransitionIn});
    cameraInSubscribed_ = false;
    GameEvents::remove_CameraTransitionOut({this, &Interactable::OnCameraTransitionOut});
    GameEvents::remove_HidingChanged({this, &Interactable::OnHidingChanged});
    GameEvents::remove_CarryChanged({this, &Interactable::OnCarryChanged});
    GameEvents::remove_TeleportFinished({this, &Interactable::OnTeleportFinished});
}

void Interactable::OnDisable() {
    HidePrompt(true, true);
}

// OnDisable leaves the event handlers registered, so this is where they come off. If the prompt is
// already hidden, HidePrompt has nothing left to take down.
void Interactable::OnDestroy() {
    HidePrompt(true, true);
    Unsubscribe();
}

void Interactable::CreatePrompt() {
    const ColorPalette* palette = GameManager::ColorPalette();
    engine::GameObject* prefab = palette != nullptr ? palette->PromptPrefab.get() : nullptr;
    // With no palette or prefab, Prompt stays empty; the methods that use it test for that, and
    // the highlight works without it.
    if (prefab == nullptr) return;
    engine::GameObject* prompt =
        engine::Object::Instantiate(prefab, engine::Vector3(0, 0, 0), engine::Quaternion::identity());
    prompt->transform()->SetParent(transform());
    // Set after SetParent, so that the offset counts from this object and not from the world
    // origin.
    prompt->transform()->SetLocalPosition(PromptOffset);
    Prompt = prompt->GetComponent<InteractionPrompt>();
    if (InteractionPrompt* p = Prompt.get()) p->Setup(PromptType);
}

bool Interactable::PlayerOutOfPlay() {
    return PlayerController::IsLocked() || !PlayerController::IsActive();
}

void Interactable::OnCarryChanged(bool) {
    Refresh();
}

void Interactable::OnHidingChanged(bool, HidingSpot*) {
    Refresh();
}

void Interactable::OnTeleportFinished() {
    Refresh();
}

// Each rule alone is enough to suspend. With the player carrying something, a type 1 object is
// suspended while a container (type 5) stays on offer. With the player hidden, everything but type
// 4 is suspended, which leaves the hiding place usable for getting out. Repeated calls are cheap,
// because Suspend and Resume return at once when the state already fits.
void Interactable::Refresh() {
    const GameManager* game = GameManager::Instance();
    const bool suspend = Closed || (!UsableWhileCarrying && CarriedObjectHolder::IsCarrying()) ||
                         (PromptType != kHiding && PlayerController::IsHidden()) || PlayerOutOfPlay() ||
                         (game != nullptr && game->BlockHidingWhenSeen && PromptType == kHiding &&
                          IEnemyManager::PlayerSeen());
    if (suspend)
        Suspend();
    else
        Resume();
}

void Interactable::Suspend() {
    if (Suspended) return;
    Suspended = true;
    // Both arguments are false so that PromptWanted and HighlightRemembered survive for Resume.
    HidePrompt(false, false);
    // Activate returns early on a highlighted object. Clearing the flag makes it paint again, now
    // with the palette's suspended colour, if the highlight is remembered.
    Highlighted = false;
    Activate(false, false);
}

// May decline: a running countdown or the carry rule leaves the object suspended, and a later
// Refresh has to try again.
void Interactable::Resume() {
    if (!Suspended) return;
    if (!UsableWhileCarrying && CarriedObjectHolder::IsCarrying()) return;
    if (Prompt && Prompt->CountingDown) return;
    // Must come before the calls below: ShowPrompt(false) refuses while this is set, and
    // ApplyHighlight picks its colour by it.
    Suspended = false;
    if (PromptWanted) ShowPrompt(false);
    // The highlight painted during the suspension still counts as on, so ShowPrompt alone would
    // not repaint it in the normal colour.
    if (HighlightRemembered) {
        Highlighted = false;
        Activate(false, false);
    }
}

void Interactable::SetClosed(bool closed) {
    Closed = closed;
    Refresh();
}

void Interactable::MakeNoise(GameEntity* target, float radius) {
    if (radius <= 0.0f) return;
    GameEvents::RaiseNoiseMade(this, NoiseInfo{radius, target});
}

void Interactable::PlaySound(engine::GameObject* emitter) {
    if (emitter == nullptr) return;
    ISfxPlayer* audio = PersistentService<ISfxPlayer>();
    if (audio == nullptr) return;
    const engine::AudioSource* source = emitter->GetComponent<engine::AudioSource>();
    // The middle argument is true for an emitter without an AudioSource or with one that does not
    // play on awake, and false for one that does.
    audio->PlayEmitterOf(emitter, source == nullptr || !source->playOnAwake(), 0.0f);
}

void Interactable::StopSound(engine::GameObject* emitter) {
    if (emitter == nullptr) return;
    if (ISfxPlayer* audio = PersistentService<ISfxPlayer>()) audio->StopEmitterOf(emitter);
}

// Returns whether it showed the prompt. A refused call leaves PromptWanted as it was, so it does
// not queue the prompt for later.
bool Interactable::ShowPrompt(bool force) {
    if ((PromptShown || Suspended) && !force) return false;
    PromptShown = true;
    PromptWanted = true;
    Activate(true, false);
    if (InteractionPrompt* prompt = Prompt.get()) {
        // Prepare goes first because it sets DisplayOnly, which Show reads to decide whether the
        // HUD is told.
        prompt->Prepare(PromptType, false);
        prompt->gameObject()->SetActive(true);
        prompt->Show();
    }
    return true;
}

// The wish is cleared before the early return, so it goes even when no prompt is up. The highlight
// is different: it is only touched when a prompt was showing, so callers that must remove it in
// any case call Deactivate themselves.
bool Interactable::HidePrompt(bool clearWanted, bool deactivate) {
    if (clearWanted) PromptWanted = false;
    if (!PromptShown) return false;
    PromptShown = false;
    if (deactivate) Deactivate(true, true);
    if (InteractionPrompt* prompt = Prompt.get()) prompt->Hide();
    return true;
}

// With `remember` the wish is recorded and the highlight applied. With neither argument it is
// applied only if already remembered, which is how Suspend and Resume repaint. With `always` alone
// it is applied without being remembered.
void Interactable::Activate(bool remember, bool always) {
    if (Highlighted) return;
    if (remember)
        HighlightRemembered = true;
    else if (!always && !HighlightRemembered)
        return;
    Highlighted = true;
    OnHighlightChanged(true);
    ApplyHighlight(MainRenderer.get(), always);
    for (const auto& extra : ExtraRenderers)
        ApplyHighlight(extra.get(), always);
}

// Without `force` a remembered highlight stays on, so only one lit by `always` alone is removed.
void Interactable::Deactivate(bool force, bool forget) {
    if (!Highlighted || (!force && HighlightRemembered)) return;
    Highlighted = false;
    if (forget) HighlightRemembered = false;
    OnHighlightChanged(false);
    RemoveHighlight(MainRenderer.get());
    for (const auto& extra : ExtraRenderers)
        RemoveHighlight(extra.get());
}

// The colour's last argument is true only for a suspended object lit without `always`; the camera
// view therefore shows the normal colour even on a suspended one. Without a palette the colour is
// white.
void Interactable::ApplyHighlight(engine::Renderer* renderer, bool always) {
    if (renderer == nullptr) return;
    const ColorPalette* palette = GameManager::ColorPalette();
    const engine::Color colour = palette != nullptr
                                     ? palette->GetColor(PromptType, true, !always && Suspended)
                                     : engine::Color(1, 1, 1, 1);
    std::shared_ptr<engine::Material> material = renderer->material();
    if (material) material->SetColor(kHighlightColor, colour);
    // Skeleton meshes share their material between attachments: the strength goes by property block.
    if (typeid(*renderer) == typeid(engine::MeshRenderer)) {
        PropertyBlock.SetColor(kHighlightColor, colour);
        PropertyBlock.SetFloat(kHighlightStrength, 1.0f);
        renderer->SetPropertyBlock(PropertyBlock);
    } else if (material) {
        material->SetFloat(kHighlightStrength, 1.0f);
    }
}

// Takes the same branch as ApplyHighlight, so the strength is reset where it was set. The colour
// is left in place, since strength 0 is what marks the highlight as off.
void Interactable::RemoveHighlight(engine::Renderer* renderer) {
    if (renderer == nullptr) return;
    if (typeid(*renderer) == typeid(engine::MeshRenderer)) {
        PropertyBlock.SetFloat(kHighlightStrength, 0.0f);
        renderer->SetPropertyBlock(PropertyBlock);
    } else if (std::shared_ptr<engine::Material> material = renderer->material()) {
        material->SetFloat(kHighlightStrength, 0.0f);
    }
}

void Interactable::Use() {
    if (Suspended) return;
    UseEffects();
}

void Interactable::UseEffects() {
    MakeNoise(NoiseTarget.get(), NoiseRadius);
    PlaySound(UseSound.get());
    if (behaviour::GraphOwner* owner = GraphOwner.get()) {
        owner->StartBehaviour();
        // A graph that has already ended by now leaves the object usable. If it is still running,
        // the object is disabled and the sound started above is stopped, yet OnUse is still
        // invoked below.
        if (owner->isRunning()) {
            SetEnabled(false);
            Suspended = true;
            if (engine::Collider2D* collider = Collider.get()) collider->SetEnabled(false);
            StopSound(UseSound.get());
        }
    }
    OnUse.Invoke();
}

// Drives the prompt directly and leaves PromptShown and PromptWanted alone, so the end of the view
// can tell what was wanted before. Objects without an enabled collider are skipped.
void Interactable::OnCameraTransitionIn() {
    engine::Collider2D* collider = Collider.get();
    if (collider == nullptr || !collider->enabled()) return;
    Highlighted = false;
    Activate(false, true);
    if (InteractionPrompt* prompt = Prompt.get()) {
        prompt->Prepare(PromptType, true);
        prompt->gameObject()->SetActive(true);
        prompt->Show();
    }
}

void Interactable::OnCameraTransitionOut() {
    // Deactivate ignores an object that is not marked as highlighted, and a suspension during the
    // view may have cleared the mark.
    Highlighted = true;
    RestoreAfterCameraView(true);
}

void Interactable::RestoreAfterCameraView(bool showWanted) {
    Deactivate(false, true);
    if (InteractionPrompt* prompt = Prompt.get()) prompt->Hide();
    if (PromptWanted && showWanted) {
        // The prompt was hidden directly above, so the flag is still set and ShowPrompt(false)
        // would refuse. If the object is suspended it refuses anyway, and the wish waits for
        // Resume.
        PromptShown = false;
        ShowPrompt(false);
    }
    if (HighlightRemembered) {
        Highlighted = false;
        Activate(false, false);
    }
}

// Runtime state such as Suspended and PromptShown is not visited. UsableWhileCarrying is left out
// too, as Start derives it from PromptType.
void Interactable::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Reusable", Reusable);
    v.Field("NoiseRadius", NoiseRadius);
    v.Field("NoiseTarget", NoiseTarget);
    v.Field("UseSound", UseSound);
    v.Field("OnUse", OnUse);
    v.Field("PromptOffset", PromptOffset);
    v.Field("PromptType", PromptType);
    v.Field("ExtraRenderers", ExtraRenderers);
    v.Field("GraphOwner", GraphOwner);
    v.Field("MainRenderer", MainRenderer);
    v.Field("Closed", Closed);
}

} // namespace gloamwick
