#pragma once
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/LayerMask.h"
#include "game/gameplay/player/PlayerAction.h"
#include "kits/tween/Tween.h"

namespace engine {
class Behaviour;
class Camera;
class Component;
} // namespace engine

namespace camerakit {
class CameraBounds;
}

namespace gloamwick {

class PlayerMotor;

// The camera button: while held, the camera stops following the player, flies to the centre of the
// level's camera bounds and zooms out until they fill the screen; on release it flies back. The
// player stands still meanwhile and the touch controls are hidden. Both flights run in the late
// update on unscaled time, the main camera and the tagged transition camera together.
class CameraTransition : public PlayerAction {
  public:
    static constexpr const char* kTransitionCameraTag = "TransitionCamera";

    float SizeDuration = 0.7f;
    float MoveDuration = 0.7f;
    // A tween ease number (1: linear).
    int Ease = 1;
    // What the main camera draws during the overview (everything unless the content says less).
    engine::LayerMask OverviewCullingMask = -1;
    // Game time of the last press; 0 when none. The action input books and resets it.
    float StartTime = 0.0f;
    engine::Ref<engine::Camera> TransitionCamera;
    float NormalSize = 0.0f;
    tweenkit::Sequence Sequence;
    engine::Vector3 OverviewPosition;
    // Components of the camera rig switched by the overview (set in the content; each optional):
    // one on only during the overview, the transition camera's effect (kept off), and three of the
    // main camera's effects, off during the overview.
    engine::Ref<engine::Behaviour> OverviewOnly;
    engine::Vector3 SavedPosition;
    int SavedCullingMask = -1;
    engine::Ref<engine::Camera> MainCamera;
    float OverviewSize = 3.0f;
    engine::Ref<engine::Behaviour> TransitionEffect;
    engine::Ref<engine::Behaviour> FirstEffect;
    engine::Ref<engine::Behaviour> SecondEffect;
    engine::Ref<PlayerMotor> Motor;
    bool SavePosition = true;
    engine::Ref<engine::Behaviour> ThirdEffect;

    void Start() override;
    void OnDestroy() override;

    void MarkPerforming() override { Perform(); }
    void ClearPerforming() override { Stop(); }
    // The press.
    void Perform();
    // The release.
    void Stop();
    // Lets go of the button: flies back (at once when instant) and stops performing straight away.
    void Play(bool instant);
    void Out(bool instant);
    void KillSequence();
    void OnOutComplete();

    // The orthographic size that frames `width` × `height` on a screen of that aspect: the width
    // fills screens narrower than 2:1, the height wider ones.
    static float FramingSize(float width, float height, float aspect);
    static tweenkit::Tween MoveTween(engine::Component* component, tweenkit::Ease ease,
                                     engine::Vector3 target, float duration);
    static tweenkit::Tween SizeTween(engine::Camera* camera, tweenkit::Ease ease, float size, float duration);

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void OnResetRequested(bool restart);
    tweenkit::Sequence Flight(engine::Vector3 position, float size, float moveDuration, float sizeDuration);
    void SetFollowing(bool on);
    camerakit::CameraBounds* Bounds() const;
};

} // namespace gloamwick
