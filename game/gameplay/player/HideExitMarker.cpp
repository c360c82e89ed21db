/*
 * Keeps a marker object on one of the current hiding spot's exit points. The hiding event switches
 * the object on or off and puts it on the default point, and while it is shown each change of the
 * stick moves it to the point that fits the direction. The stick subscription lasts only from a
 * hide to the next unhide or to destruction.
 */
#include "game/gameplay/player/HideExitMarker.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/gameplay/interaction/HidingSpot.h"
#include "game/gameplay/interaction/PeekPoints.h"
#include "game/input/ControlsManager.h"

namespace gloamwick {

GLOAMWICK_CLASS(HideExitMarker, engine::MonoBehaviour) {}

void HideExitMarker::Awake() {
    // Heard for the object's whole life, not only while it is active: OnHidingChanged switches the
    // object off and must still receive the next hide to switch it on again.
    GameEvents::add_HidingChanged({this, &HideExitMarker::OnHidingChanged});
}

void HideExitMarker::OnDestroy() {
    GameEvents::remove_HidingChanged({this, &HideExitMarker::OnHidingChanged});
    FollowStick(false);
}

void HideExitMarker::FollowStick(bool follow) {
    // Two hides in a row must not subscribe twice.
    if (follow == followingStick_) return;
    followingStick_ = follow;
    if (follow)
        GameEvents::add_MoveDirectionUpdated({this, &HideExitMarker::OnMoveDirectionUpdated});
    else
        GameEvents::remove_MoveDirectionUpdated({this, &HideExitMarker::OnMoveDirectionUpdated});
}

void HideExitMarker::OnHidingChanged(bool hidden, HidingSpot* spot) {
    Spot = spot;
    gameObject()->SetActive(hidden);
    if (!hidden) {
        FollowStick(false);
        return;
    }
    // Back onto the parent first, so a spot without a default point does not leave the marker
    // where the previous spot put it.
    transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
    PeekPoints* points = spot != nullptr ? spot->GetPeekPoints() : nullptr;
    if (points != nullptr)
        if (const auto at = points->DefaultPoint()) transform()->SetPosition(*at);
    FollowStick(true);
}

void HideExitMarker::OnMoveDirectionUpdated() {
    HidingSpot* spot = Spot.get();
    if (spot == nullptr || Held) return;
    PeekPoints* points = spot->GetPeekPoints();
    const ControlsManager* controls = GameManager::ControlsManager();
    if (points == nullptr || controls == nullptr) return;
    if (const auto at = points->GetPoint(false, controls->MoveDirection)) transform()->SetPosition(*at);
}

void HideExitMarker::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Held", Held);
}

} // namespace gloamwick
