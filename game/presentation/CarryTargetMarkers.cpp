/*
 * Shows and hides the carry markers by checking each frame whether the player carries something.
 */
#include "game/presentation/CarryTargetMarkers.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/rendering/Camera.h"
#include "game/input/ControlledPlayer.h"

namespace gloamwick {

GLOAMWICK_CLASS(CarryTargetMarkers, engine::MonoBehaviour) {}

namespace {

bool PlayerCarries() {
    const ControlledPlayer* player = ControlledPlayer::Find();
    return player != nullptr && player->IsPlayerCarrying();
}

} // namespace

void CarryTargetMarkers::Start() {
    // Any list already there is replaced. Targets are gathered only once, so one created later
    // gets no marker.
    Targets.clear();
    for (CarryTarget* target : engine::Object::FindObjectsOfType<CarryTarget>())
        Targets.emplace_back(target);
    ViewCamera = engine::Camera::main();
}

void CarryTargetMarkers::Update() {
    if (PlayerCarries()) {
        // Marker i stands for target i, so the loop resumes where the last left off: with 3
        // targets and 2 markers only target 2 is handled. After a dry pool it tries again next
        // frame.
        for (std::size_t i = Markers.size(); i < Targets.size(); ++i) {
            CarryTargetMarker* marker = MarkerPool->GetFree();
            if (marker == nullptr) break; // a fixed pool with every marker out shows no more
            // Set before activation, so the marker knows its target when it wakes.
            marker->Target = Targets[i];
            marker->gameObject()->SetActive(true);
            Markers.emplace_back(marker);
        }
        return;
    }
    for (const engine::Ref<CarryTargetMarker>& marker : Markers)
        if (CarryTargetMarker* m = marker.get()) m->gameObject()->SetActive(false);
    Markers.clear();
}

void CarryTargetMarkers::VisitFields(engine::FieldVisitor& v) {
    MonoBehaviour::VisitFields(v);
    v.Field("MarkerPool", MarkerPool);
    v.Field("Targets", Targets);
    v.Field("ViewCamera", ViewCamera);
    v.Field("Markers", Markers);
}

} // namespace gloamwick
