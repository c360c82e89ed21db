/*
 * Decides in each pass which targets a guard sees, by tests that narrow step by step: the target's
 * own state and the cone's range in UpdatePass, then the cone's angle and the line of sight in
 * CheckTarget. The outcome is kept in Seen, which the queries read and which the hiding and
 * teleport events change between passes. Start has to fill CachedTransform, Cone and Candidates
 * first, since the pass works through all three.
 */
#include "game/guards/VisionSensor.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/level/VisionTarget.h"
#include "kits/lights/LightObstructor.h"
#include "kits/lights/LightSystem.h"
#include "kits/lights/RadialLight.h"

#include <algorithm>
#include <cmath>

namespace gloamwick {

GLOAMWICK_CLASS(VisionSensor, engine::MonoBehaviour) {}

namespace {

bool IsPlayer(const engine::Ref<VisionTarget>& entry) {
    const VisionTarget* target = entry.get();
    return target != nullptr && target->CompareTag(VisionSensor::kPlayerTag);
}

bool IsGone(const engine::Ref<VisionTarget>& entry) {
    return entry.get() == nullptr;
}

} // namespace

void VisionSensor::Start() {
    CachedTransform = transform();
    Cone = GetComponent<lights::RadialLight>();
    for (VisionTarget* target : engine::Object::FindObjectsOfType<VisionTarget>())
        Candidates.emplace_back(target);
    GameEvents::add_HidingChanged({this, &VisionSensor::OnHidingChanged});
    GameEvents::add_TeleportRequested({this, &VisionSensor::OnTeleportRequested});
}

void VisionSensor::OnDestroy() {
    // The same object and method pairs as in Start, so that the events keep no handler of a
    // destroyed sensor.
    GameEvents::remove_HidingChanged({this, &VisionSensor::OnHidingChanged});
    GameEvents::remove_TeleportRequested({this, &VisionSensor::OnTeleportRequested});
}

bool VisionSensor::SeesPlayer() const {
    return std::any_of(Seen.begin(), Seen.end(), IsPlayer);
}

bool VisionSensor::IsSeen(const VisionTarget* target) const {
    return std::any_of(Seen.begin(), Seen.end(), [target](const auto& r) { return r.get() == target; });
}

void VisionSensor::OnHidingChanged(bool hidden, HidingSpot*) {
    // Coming out of hiding changes nothing here; the next pass lists the player again if he is in
    // view.
    if (!hidden) return;
    std::erase_if(Seen, IsGone);
    const auto player = std::find_if(Seen.begin(), Seen.end(), IsPlayer);
    if (player != Seen.end()) Seen.erase(player);
}

// The player was moved: what this guard saw of the player belongs to the old place.
void VisionSensor::OnTeleportRequested(GameEntity*, engine::Vector3) {
    ForgetPlayer();
}

void VisionSensor::UpdatePass() {
    lights::LightSystem::ObstructorVersion(); // brings the obstructors' edges up to date with their moves
    // Has to come before the loop, which dereferences each candidate.
    std::erase_if(Candidates, IsGone);
    // A destroyed target is seen by nobody; leaving it listed would count it as seen.
    std::erase_if(Seen, IsGone);
    for (std::size_t i = 0; i < Candidates.size(); ++i) {
        VisionTarget* c = Candidates[i].get();
        const engine::Vector3 p = c->GetTransform()->position();
        // These tests spare targets that are out of the question the linecasts in CheckTarget.
        if (c->isActiveAndEnabled() && !c->IsConcealed() && Cone->IsInRange(engine::Vector2(p.x, p.y)))
            CheckTarget(c);
        else
            LoseTarget(c);
    }
}

void VisionSensor::LoseTarget(VisionTarget* target) {
    const auto it =
        std::find_if(Seen.begin(), Seen.end(), [target](const auto& r) { return r.get() == target; });
    // Seen holds a target once at most, so removing the first match is enough, and the others keep
    // their order.
    if (it != Seen.end()) Seen.erase(it);
}

void VisionSensor::CheckTarget(VisionTarget* target) {
    const bool wasSeen = IsSeen(target);
    const engine::Vector3 at = target->GetTransform()->position();
    const engine::Vector3 from = CachedTransform->position();
    // The direction from guard to target in degrees (57.29578 is 180 / pi): a target 2 units
    // straight above gives atan2(2, 0) = 1.5708, so 90.
    const float angle =
        lights::LightSystem::NormalizeAngle(std::atan2(at.y - from.y, at.x - from.x) * 57.29578f);
    if (!Cone->IsAngleInCone(angle)) {
        if (wasSeen) LoseTarget(target);
        return;
    }
    // The target's own position is tried first. With UsePolygon set, one free point of its outline
    // is enough, so a large target whose middle is covered is still seen. Polygon is read only in
    // that case.
    if (target->RequiresLineOfSight && IsSightBlocked(at) &&
        (!target->UsePolygon || !AnyPolygonPointVisible(*target->Polygon))) {
        if (wasSeen) LoseTarget(target);
        return;
    }
    if (!wasSeen) Seen.emplace_back(target);
}

bool VisionSensor::IsSightBlocked(engine::Vector3 point) {
    const engine::Vector3 from = CachedTransform->position();
    // Colliders are asked first; the obstructors' edges are searched only when the linecast hits
    // nothing.
    if (engine::Physics2D::Linecast(engine::Vector2(from.x, from.y), engine::Vector2(point.x, point.y),
                                    BlockingLayers.value))
        return true;
    return IsOccluded(point);
}

// Obstructor edges across the line from the point back to the guard; only obstructors whose box
// overlaps the cone's are looked at.
bool VisionSensor::IsOccluded(engine::Vector3 point) {
    // Kept between calls, so that the many sight tests of a pass can reuse its storage.
    thread_local std::vector<const lights::LightObstructor*> near;
    lights::LightSystem::ObstructorsIn(Cone->worldBounds(), near);
    const engine::Vector3 guard = CachedTransform->position();
    for (const lights::LightObstructor* obstructor : near) {
        for (const lights::LightEdge& edge : obstructor->edges())
            if (lights::LightSystem::SegmentIntersect(point, guard, edge.start, edge.end, &OccluderHit))
                return true;
    }
    return false;
}

bool VisionSensor::AnyPolygonPointVisible(const engine::PolygonCollider2D& polygon) {
    const engine::Transform& t = *polygon.transform();
    // The points are in the collider's own space and must go through its transform to be compared
    // with the guard's world position. An outline without points counts as not visible.
    for (const engine::Vector2& p : polygon.points())
        if (!IsSightBlocked(t.TransformPoint(engine::Vector3(p.x, p.y, 0.0f)))) return true;
    return false;
}

void VisionSensor::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    // Only the layer mask is visited: the cone and the candidates are looked up in Start, and Seen
    // is rebuilt by the passes.
    v.Field("BlockingLayers", BlockingLayers);
}

} // namespace gloamwick
