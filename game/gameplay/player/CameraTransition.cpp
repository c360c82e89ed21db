/*
 * Flies the cameras between the followed view and an overview of the level, and switches the
 * player, HUD and effects to match. Start works out both framings and switches the transition
 * camera off. A press runs Perform, which stops the following and the player before it starts the
 * flight out. A release goes through Stop, Play and Out, and only the end of that flight, in
 * OnOutComplete, gives everything back. Sequence holds the one running flight, so each new flight
 * kills the old one first.
 */
#include "game/gameplay/player/CameraTransition.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/gameplay/camera/CameraKit.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "game/gameplay/player/HideExitMarker.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/gameplay/player/PlayerMotor.h"
#include "game/input/ControlsManager.h"
#include "game/input/HudPresets.h"
#include "kits/camera/CameraBounds.h"
#include "kits/tween/DOTween.h"
#include "kits/tween/Ease.h"
#include "kits/tween/Shortcuts.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace gloamwick {

GLOAMWICK_CLASS(CameraTransition, PlayerAction) {}

namespace {
// The switched components are optional references, so a null one is passed over.
void Switch(engine::Behaviour* behaviour, bool on) {
    if (behaviour != nullptr) behaviour->SetEnabled(on);
}
} // namespace

// An orthographic size is half the view's height. A 32 by 10 area at aspect 1.6 gives 32 / 1.6 *
// 0.5 = 10, while at aspect 2 or more it gives 10 * 0.5 = 5. The absolute value keeps the size
// positive for a rectangle with negative height.
float CameraTransition::FramingSize(float width, float height, float aspect) {
    if (aspect < 2.0f) return width / aspect * 0.5f;
    return std::abs(height) * 0.5f;
}

tweenkit::Tween CameraTransition::MoveTween(engine::Component* component, tweenkit::Ease ease,
                                            engine::Vector3 target, float duration) {
    tweenkit::Tween tween = tweenkit::DOMove(component->transform(), target, duration);
    tween.SetEase(ease);
    return tween;
}

tweenkit::Tween CameraTransition::SizeTween(engine::Camera* camera, tweenkit::Ease ease, float size,
                                            float duration) {
    tweenkit::Tween tween = tweenkit::DOOrthoSize(camera, size, duration);
    tween.SetEase(ease);
    return tween;
}

camerakit::CameraBounds* CameraTransition::Bounds() const {
    return MainCamera ? MainCamera->GetComponent<camerakit::CameraBounds>() : nullptr;
}

void CameraTransition::Start() {
    // Perform and OnOutComplete use Motor without a null check, so a PlayerMotor must sit on this
    // same object.
    Motor = GetComponent<PlayerMotor>();
    MainCamera = engine::Camera::main();
    if (CameraKit* kit = CameraKit::get_Instance())
        NormalSize = kit->orthographicSize();
    else if (MainCamera)
        NormalSize = MainCamera->orthographicSize();

    // The scene is searched only when no camera was assigned; the first one with the tag wins.
    if (!TransitionCamera)
        for (engine::Camera* candidate : engine::Object::FindObjectsOfType<engine::Camera>())
            if (candidate->CompareTag(kTransitionCameraTag)) {
                TransitionCamera = candidate;
                break;
            }
    if (TransitionCamera) {
        // Both cameras start at the same zoom, so their flights match from the first frame.
        TransitionCamera->SetOrthographicSize(NormalSize);
        TransitionCamera->SetEnabled(false);
    }
    Switch(TransitionEffect.get(), false);

    if (MainCamera) {
        // OnOutComplete puts this mask back after the overview has used its own.
        SavedCullingMask = MainCamera->cullingMask();
        // These are the fallbacks: without bounds the overview keeps the camera's place and normal
        // size.
        OverviewPosition = MainCamera->transform()->position();
        OverviewSize = NormalSize;
    }
    Switch(OverviewOnly.get(), false);
    if (const camerakit::CameraBounds* bounds = Bounds(); bounds != nullptr && MainCamera) {
        const engine::Rect& area = bounds->Bounds;
        OverviewSize = FramingSize(area.width, area.height, MainCamera->aspect());
        const engine::Vector2 centre = area.center();
        // Keeping the camera's own z makes the flight a move within the plane; taking another
        // depth could put the scene outside the clipping range.
        OverviewPosition = engine::Vector3(centre.x, centre.y, MainCamera->transform()->position().z);
    } else {
        engine::Debug::LogWarning("CameraTransition: the main camera has no CameraBounds; the overview "
                                  "stays where the camera is");
    }
    // Flight converts Ease again with no handler of its own, so a bad number has to be replaced
    // here, before the first press.
    try {
        (void)tweenkit::EaseFromInt(Ease);
    } catch (const std::out_of_range&) {
        engine::Debug::LogError("CameraTransition: Ease " + std::to_string(Ease) +
                                " is no tween ease; the overview flies linearly");
        Ease = static_cast<int>(tweenkit::Ease::Linear);
    }
    GameEvents::add_ResetRequested({this, &CameraTransition::OnResetRequested});
}

void CameraTransition::OnDestroy() {
    PlayerAction::OnDestroy();
    GameEvents::remove_ResetRequested({this, &CameraTransition::OnResetRequested});
    // Ends a running flight together with its completion callback, which would otherwise outlive
    // this component.
    KillSequence();
}

void CameraTransition::OnResetRequested(bool /*restart*/) {
    // The level restarts or leaves: the camera rig goes back to following at once.
    Out(true);
}

// The kit and the bounds both act on the camera's position, so they are switched as a pair.
void CameraTransition::SetFollowing(bool on) {
    if (CameraKit* kit = CameraKit::get_Instance()) kit->SetEnabled(on);
    Switch(Bounds(), on);
}

tweenkit::Sequence CameraTransition::Flight(engine::Vector3 position, float size, float moveDuration,
                                            float sizeDuration) {
    const tweenkit::Ease ease = tweenkit::EaseFromInt(Ease);
    tweenkit::Sequence flight = tweenkit::DOTween::Sequence();
    for (engine::Camera* camera : {MainCamera.get(), TransitionCamera.get()}) {
        if (camera == nullptr) continue;
        // Inserting at time 0 runs the move and the zoom side by side. With 0.7 and 0.5 seconds
        // the flight lasts 0.7, the longer of the two, and completes only then.
        flight.Insert(0.0f, MoveTween(camera, ease, position, moveDuration));
        flight.Insert(0.0f, SizeTween(camera, ease, size, sizeDuration));
    }
    flight.SetUpdate(tweenkit::UpdateType::Late, true);
    return flight;
}

void CameraTransition::Perform() {
    if (Blocked) return;
    if (HudPresets* hud = HudPresets::Find()) hud->HideAllTemporarily();
    // The qualified call reaches the base version; the override would lead straight back into
    // Perform and never end.
    PlayerAction::MarkPerforming();
    // Following stops before the flight is built, or the rig and the tweens would both be moving
    // the camera.
    SetFollowing(false);
    // SavePosition is false while a flight back is unfinished. A press then starts from somewhere
    // in between, and the earlier SavedPosition stays the place to return to.
    if (SavePosition && MainCamera) {
        SavedPosition = MainCamera->transform()->position();
        if (TransitionCamera) TransitionCamera->transform()->SetPosition(SavedPosition);
    }
    if (TransitionCamera) TransitionCamera->SetEnabled(true);
    Switch(SecondEffect.get(), false);
    if (MainCamera) MainCamera->SetCullingMask(OverviewCullingMask);

    PlayerMotor& motor = *Motor;
    motor.SetStopped(true);
    motor.RequireAnimator().SetMoving(false);
    // The end of a hiding must not let him walk while the overview is open.
    if (HideExitMarker* link = motor.MarkerLink.get()) link->Held = true;

    Switch(ThirdEffect.get(), false);
    Switch(FirstEffect.get(), false);
    Switch(OverviewOnly.get(), true);

    // A flight back may still be running. Killing it also drops its completion, which would
    // otherwise free the player in the middle of the new overview.
    KillSequence();
    Sequence = Flight(OverviewPosition, OverviewSize, MoveDuration, SizeDuration);
    Sequence.OnComplete([] { GameEvents::RaiseCameraTransitionIn(); });
    StartTime = engine::Time::time();
}

void CameraTransition::Stop() {
    // Play clears Performing, so a second release finds nothing to do.
    if (Performing) Play(false);
}

void CameraTransition::Play(bool instant) {
    if (Blocked) return;
    // Out has to run first, since it returns at once when Performing is already false.
    Out(instant);
    PlayerAction::ClearPerforming();
}

void CameraTransition::Out(bool instant) {
    if (!Performing) return;
    SavePosition = false; // a press during the flight back keeps the position from before
    KillSequence();
    Sequence =
        Flight(SavedPosition, NormalSize, instant ? 0.0f : MoveDuration, instant ? 0.0f : SizeDuration);
    // The callback holds a reference it can test, not a bare pointer, so it does nothing if the
    // component has been destroyed by then.
    engine::Ref<CameraTransition> self(this);
    Sequence.OnComplete([self] {
        if (self) self->OnOutComplete();
    });
}

void CameraTransition::KillSequence() {
    Sequence.Kill();
    Sequence = {};
}

// Runs when the flight back ends, not at the button's release, so the player stays stopped until
// the camera has returned.
void CameraTransition::OnOutComplete() {
    if (HudPresets* hud = HudPresets::Find()) hud->ShowCameraControls();
    if (ControlsManager* controls = GameManager::ControlsManager())
        StartCoroutine(controls->RestoreControlsAfterRelease());
    PlayerMotor& motor = *Motor;
    if (PlayerController::IsHidden()) {
        // He stays stopped until he leaves the spot.
        if (HideExitMarker* link = motor.MarkerLink.get()) link->Held = false;
    } else {
        motor.SetStopped(false);
    }
    if (TransitionCamera) TransitionCamera->SetEnabled(false);
    Switch(TransitionEffect.get(), false);
    if (MainCamera) MainCamera->SetCullingMask(SavedCullingMask);
    // The rig takes over only now that the camera stands at its saved place, so it does not jump.
    SetFollowing(true);
    // Needed after a reset, which calls Out directly and leaves Performing set for the length of
    // the flight. The qualified call avoids Stop, which would start another flight.
    PlayerAction::ClearPerforming();
    // The camera is home again, so the next press may record a fresh position.
    SavePosition = true;
    Switch(FirstEffect.get(), true);
    Switch(SecondEffect.get(), true);
    Switch(ThirdEffect.get(), true);
    Switch(OverviewOnly.get(), false);
    // Raised last, so listeners find the cameras, the effects and the following already restored.
    GameEvents::RaiseCameraTransitionOut();
}

// Covers the tuning values and the switched components. The cameras, the motor, the sizes and the
// saved view are left out because Start and Perform fill them in.
void CameraTransition::VisitFields(engine::FieldVisitor& v) {
    PlayerAction::VisitFields(v);
    v.Field("SizeDuration", SizeDuration);
    v.Field("MoveDuration", MoveDuration);
    v.Field("Ease", Ease);
    v.Field("OverviewCullingMask", OverviewCullingMask);
    v.Field("OverviewOnly", OverviewOnly);
    v.Field("TransitionEffect", TransitionEffect);
    v.Field("FirstEffect", FirstEffect);
    v.Field("SecondEffect", SecondEffect);
    v.Field("ThirdEffect", ThirdEffect);
}

} // namespace gloamwick
