#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>

namespace engine {
class Camera;
class GameObject;
class TextMesh;
class Transform;
} // namespace engine

namespace gloamwick {

// A speaker's speech bubble: a child of the speaker with four anchor places around him. A line names
// the anchor the bubble takes; the player's own bubble, given no anchor, moves on to the next anchor
// whenever it would leave the view. The bubble's picture and text are its canvas, its first child,
// shown while its speaker talks.
class DialogueBubble final : public engine::MonoBehaviour {
  public:
    static constexpr int kAnchorCount = 4;
    // The layers of the bubble while the camera's overview transition runs, and otherwise.
    static constexpr int kTransitionLayer = 2;
    static constexpr int kNormalLayer = 5;
    static constexpr float kMoveDuration = 0.1f;

    // ---- fields, in declaration order ---------------------------------------------------------
    std::array<engine::Vector3, kAnchorCount> Anchors = {
        engine::Vector3(0.6f, 2.0f, 0.0f), engine::Vector3(-8.3f, 2.0f, 0.0f),
        engine::Vector3(0.6f, -2.6f, 0.0f), engine::Vector3(-8.3f, -2.6f, 0.0f)};
    engine::Ref<engine::Camera> MainCamera;
    int CurrentAnchor = -1;
    engine::Ref<engine::GameObject> Canvas;
    engine::Vector3 SavedPosition;
    // The bubble's rectangle in world units from its position (its lower-left corner) (content).
    engine::Vector2 Size = engine::Vector2(7.7f, 2.0f);
    bool Hold = false;
    engine::Ref<engine::Transform> CachedTransform;
    bool IsPlayerBubble = true;
    bool Anchored = false;
    // The line's text and the continue prompt's label, which the speaker hands to the watcher
    // (content, inside the bubble's prefab).
    engine::Ref<engine::TextMesh> Line;
    engine::Ref<engine::TextMesh> PromptLabel;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override { FitToView(); }

    // Takes anchor `index` and stays there; a negative index lets the player's bubble fit itself.
    void SetAnchor(int index);
    // The talk stopped.
    void Release();
    void OnTalkStopped() { Release(); }
    void OnCameraTransitionIn();
    void OnCameraTransitionOut();

    bool AllCornersInView() const;
    // The first anchor from `start` on (in a ring) where the bubble lies wholly in view, the bubble
    // moved there; when none is, the bubble goes back to `start`.
    int NextFittingAnchor(int start);
    void FitToView();

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void ShowCanvas(bool show);
};

} // namespace gloamwick
