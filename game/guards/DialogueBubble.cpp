/*
 * Shows a speech bubble at one of four local places and keeps the player's inside the camera's
 * view. SetAnchor decides who controls the place: an index from 0 to 3 fixes it and disables the
 * component, while a negative one enables the player's bubble so that LateUpdate runs the fitting.
 * The fitting tests places by really moving the transform, then puts it back and glides to the one
 * chosen. Release hides the canvas and ends the search for new places.
 */
#include "game/guards/DialogueBubble.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/TextMesh.h"
#include "game/core/GameEvents.h"
#include "kits/lights/LightSystem.h"
#include "kits/tween/Shortcuts.h"
#include "kits/tween/Tween.h"

namespace gloamwick {

GLOAMWICK_CLASS(DialogueBubble, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(Release);
}

namespace {
// The player's object carries the player tag as its name.
constexpr const char* kPlayerName = "Player";
} // namespace

void DialogueBubble::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("Anchors", Anchors);
    visitor.Field("Size", Size);
    visitor.Field("Line", Line);
    visitor.Field("PromptLabel", PromptLabel);
}

void DialogueBubble::Awake() {
    CachedTransform = transform();
    engine::Transform* parent = transform()->parent();
    IsPlayerBubble = parent != nullptr && parent->gameObject()->name() == kPlayerName;
    MainCamera = engine::Camera::main();
    if (transform()->childCount() > 0) Canvas = transform()->GetChild(0)->gameObject();
    ShowCanvas(false);
    SetEnabled(false);
    // Held from Awake to OnDestroy, not by enabling, since the component is disabled for much of
    // its life and its layer must still follow the camera.
    GameEvents::add_CameraTransitionIn({this, &DialogueBubble::OnCameraTransitionIn});
    GameEvents::add_CameraTransitionOut({this, &DialogueBubble::OnCameraTransitionOut});
}

void DialogueBubble::OnDestroy() {
    GameEvents::remove_CameraTransitionIn({this, &DialogueBubble::OnCameraTransitionIn});
    GameEvents::remove_CameraTransitionOut({this, &DialogueBubble::OnCameraTransitionOut});
}

void DialogueBubble::ShowCanvas(bool show) {
    if (Canvas) Canvas->SetActive(show);
}

void DialogueBubble::SetAnchor(int index) {
    Anchored = true;
    ShowCanvas(true);
    if (index >= 0) {
        if (index >= kAnchorCount)
            throw std::out_of_range("DialogueBubble: no anchor " + std::to_string(index));
        CurrentAnchor = index;
        transform()->SetLocalPosition(Anchors[static_cast<std::size_t>(index)]);
        SetEnabled(false);
        return;
    }
    // Another speaker's bubble without an index is shown where it already stands.
    if (!IsPlayerBubble) return;
    SetEnabled(true);
    // A place taken earlier is kept, and FitToView moves on from it; only a bubble that never had
    // one searches from anchor 0.
    if (CurrentAnchor >= 0) return;
    transform()->SetLocalPosition(Anchors[0]);
    CurrentAnchor = NextFittingAnchor(0);
    Hold = false;
}

void DialogueBubble::Release() {
    Anchored = false;
    ShowCanvas(false);
}

void DialogueBubble::OnCameraTransitionIn() {
    gameObject()->SetLayer(kTransitionLayer);
}

void DialogueBubble::OnCameraTransitionOut() {
    gameObject()->SetLayer(kNormalLayer);
}

// Tests the transform's present position, so a caller moves the bubble first. At scale 1 and
// position (0, 0) the default corners reach (7.7, 2.0), and a corner exactly on the view's edge
// counts as inside.
bool DialogueBubble::AllCornersInView() const {
    if (!MainCamera) throw engine::NullReferenceException("DialogueBubble: no main camera");
    const engine::Rect view = lights::LightSystem::CameraWorldRect(*MainCamera);
    const engine::Vector3 at = transform()->position();
    const engine::Vector3 scale = transform()->lossyScale();
    const float x0 = at.x, y0 = at.y, x1 = at.x + Size.x * scale.x, y1 = at.y + Size.y * scale.y;
    auto inside = [&](float x, float y) {
        return x >= view.xMin() && x <= view.xMax() && y >= view.yMin() && y <= view.yMax();
    };
    return inside(x0, y0) && inside(x1, y0) && inside(x1, y1) && inside(x0, y1);
}

int DialogueBubble::NextFittingAnchor(int start) {
    if (!Anchored || start < 0 || start >= kAnchorCount) return start;
    // Each anchor is tried once; when none keeps the bubble in view it stays at the one it started
    // from rather than searching for ever.
    int i = start;
    // The first test takes the bubble where it stands, the later ones after a move: from 2 the
    // order is 2, 3, 0, 1.
    for (int tried = 0; tried < kAnchorCount; ++tried) {
        if (AllCornersInView()) return i;
        i = (i + 1) % kAnchorCount;
        transform()->SetLocalPosition(Anchors[static_cast<std::size_t>(i)]);
    }
    transform()->SetLocalPosition(Anchors[static_cast<std::size_t>(start)]);
    return start;
}

void DialogueBubble::FitToView() {
    if (!IsPlayerBubble || Hold || AllCornersInView()) return;
    const int before = CurrentAnchor;
    // The search below moves the bubble about, so its world position is kept to be put back, and
    // the glide starts from there.
    SavedPosition = transform()->position();
    CurrentAnchor = NextFittingAnchor(CurrentAnchor);
    if (CurrentAnchor == before || CurrentAnchor < 0) {
        // Nothing fits better: stay where it was, without a move.
        transform()->SetPosition(SavedPosition);
        return;
    }
    transform()->SetPosition(SavedPosition);
    // The bubble is held while it glides, so the fitting does not pick again half-way.
    Hold = true;
    // The tween may end after the bubble is destroyed, so the callback holds a reference it can
    // test instead of a bare pointer.
    engine::Ref<DialogueBubble> self(this);
    tweenkit::DOLocalMove(transform(), Anchors[static_cast<std::size_t>(CurrentAnchor)], kMoveDuration)
        .OnComplete([self] {
            if (self) self->Hold = false;
        });
}

} // namespace gloamwick
