#pragma once
#include "kits/camera/FollowCamera.h"
#include "kits/tween/Ease.h"
#include "kits/tween/Tween.h"

namespace gloamwick {

// The level's follow camera on the main camera: follows the player (found by his tag when no target
// is set), starts on him when the level opens with him out of view, and zooms on request.
class CameraKit : public camerakit::FollowCamera {
  public:
    static constexpr const char* kPlayerTag = "Player";

    // The controller of the level; found in the scene when none has started yet.
    static CameraKit* get_Instance();

    void Awake() override;
    void OnDestroy() override;

    // Eases the camera's orthographic size to `size` over `duration` seconds.
    tweenkit::Tween ZoomTo(tweenkit::Ease ease, float size, float duration);

  private:
    static inline engine::Ref<CameraKit> instance_;
};

} // namespace gloamwick
