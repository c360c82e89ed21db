/*
 * Works out where a player can leave a hiding spot and carries per-place exit settings onto spots
 * as they are placed. PairOf turns a facing number into its switch, offset and step, and PointOf
 * adds those to the spot's position. GetPoint answers for a requested direction, and DefaultPoint
 * picks the exit nearest the player. The placement handler ensures it has a set of points at
 * Start, and its Apply copies them over those of the placed spot.
 */
#include "game/gameplay/interaction/PeekPoints.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "game/gameplay/interaction/HidingSpot.h"
#include "game/gameplay/motion/FacingDirection.h"
#include "game/gameplay/motion/GameDirection.h"
#include "game/gameplay/player/PlayerController.h"

#include <array>
#include <limits>

namespace gloamwick {

GLOAMWICK_CLASS(PeekPoints, engine::MonoBehaviour) {}
GLOAMWICK_CLASS(PeekPointsPlacement, PlacementHandler) {}

// Facings run clockwise from up, and the default branch makes any value outside 0 to 6 up-left.
// Callers therefore keep to 0 to 7: GetPoint checks the range first and the loops stay inside it.
PeekPoints::Pair PeekPoints::PairOf(int facing) const {
    switch (facing) {
    case 0:
        return {UpEnabled, UpOffset, {0, 1}};
    case 1:
        return {UpRightEnabled, UpRightOffset, {1, 1}};
    case 2:
        return {RightEnabled, RightOffset, {1, 0}};
    case 3:
        return {DownRightEnabled, DownRightOffset, {1, -1}};
    case 4:
        return {DownEnabled, DownOffset, {0, -1}};
    case 5:
        return {DownLeftEnabled, DownLeftOffset, {-1, -1}};
    case 6:
        return {LeftEnabled, LeftOffset, {-1, 0}};
    default:
        return {UpLeftEnabled, UpLeftOffset, {-1, 1}};
    }
}

// The offset comes on top of a whole step, so the default offset of (1, 1) is not neutral: a spot
// at (10, 5) with the right step (1, 0) gives (12, 6). The spot's z is kept.
engine::Vector3 PeekPoints::PointOf(engine::Vector2 step, engine::Vector2 offset) const {
    const engine::Vector3 at = transform()->position();
    return engine::Vector3(at.x + step.x + offset.x, at.y + step.y + offset.y, at.z);
}

// The caller's vector, not the pair's own step, goes into the sum, so its length shifts the point.
// That is why the direction has to be an exact step. A direction that maps to no facing from 0 to
// 7 is treated like a disabled one and leaves the choice to the fallback.
std::optional<engine::Vector3> PeekPoints::GetPoint(bool fallback, engine::Vector2 direction) const {
    const int facing = static_cast<int>(GameDirection::FromVector(direction));
    if (facing >= 0 && facing < 8) {
        const Pair pair = PairOf(facing);
        if (pair.enabled) return PointOf(direction, pair.offset);
    }
    if (!fallback) return std::nullopt;
    // Here the pair's own step is used, since the requested direction is not the one being
    // answered. With up and up-right disabled, the result is the right exit.
    for (int value = 0; value < 8; ++value) {
        const Pair pair = PairOf(value);
        if (pair.enabled) return PointOf(pair.step, pair.offset);
    }
    return std::nullopt;
}

// Compares squared distances, which rank the same as real ones, and includes z. With the player
// exactly at the spot and each offset at (1, 1), down scores 1, left ties and replaces it, and
// down-left then wins with 0.
std::optional<engine::Vector3> PeekPoints::DefaultPoint() const {
    const auto* player = engine::Object::FindObjectOfType<PlayerController>();
    if (player == nullptr) return std::nullopt;
    const engine::Vector3 from = player->transform()->position();
    // Up, down, right, left, then the diagonals; a tie goes to the later one.
    constexpr std::array<int, 8> kOrder = {0, 4, 2, 6, 1, 3, 5, 7};
    float best = std::numeric_limits<float>::max();
    std::optional<engine::Vector3> result;
    for (int facing : kOrder) {
        const Pair pair = PairOf(facing);
        if (!pair.enabled) continue;
        const engine::Vector3 candidate = PointOf(pair.step, pair.offset);
        const float distance = (candidate - from).sqrMagnitude();
        if (best >= distance) {
            best = distance;
            result = candidate;
        }
    }
    return result;
}

// Copies the switches as well as the offsets, so an exit disabled on the source is also closed on
// the target. A field added to the class must be added here too, or placed spots keep their own
// value for it.
void PeekPoints::CopyFrom(const PeekPoints& other) {
    UpEnabled = other.UpEnabled;
    UpOffset = other.UpOffset;
    DownEnabled = other.DownEnabled;
    DownOffset = other.DownOffset;
    RightEnabled = other.RightEnabled;
    RightOffset = other.RightOffset;
    LeftEnabled = other.LeftEnabled;
    LeftOffset = other.LeftOffset;
    UpRightEnabled = other.UpRightEnabled;
    UpRightOffset = other.UpRightOffset;
    DownRightEnabled = other.DownRightEnabled;
    DownRightOffset = other.DownRightOffset;
    UpLeftEnabled = other.UpLeftEnabled;
    UpLeftOffset = other.UpLeftOffset;
    DownLeftEnabled = other.DownLeftEnabled;
    DownLeftOffset = other.DownLeftOffset;
}

void PeekPoints::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("UpEnabled", UpEnabled);
    v.Field("UpOffset", UpOffset);
    v.Field("DownEnabled", DownEnabled);
    v.Field("DownOffset", DownOffset);
    v.Field("RightEnabled", RightEnabled);
    v.Field("RightOffset", RightOffset);
    v.Field("LeftEnabled", LeftEnabled);
    v.Field("LeftOffset", LeftOffset);
    v.Field("UpRightEnabled", UpRightEnabled);
    v.Field("UpRightOffset", UpRightOffset);
    v.Field("DownRightEnabled", DownRightEnabled);
    v.Field("DownRightOffset", DownRightOffset);
    v.Field("UpLeftEnabled", UpLeftEnabled);
    v.Field("UpLeftOffset", UpLeftOffset);
    v.Field("DownLeftEnabled", DownLeftEnabled);
    v.Field("DownLeftOffset", DownLeftOffset);
}

void PeekPointsPlacement::Start() {
    // Without assigned points the place gets a component with the class defaults: each direction
    // enabled, with offset (1, 1). Apply then writes those over whatever the placed spot had.
    if (!Points) Points = gameObject()->AddComponent<PeekPoints>();
}

void PeekPointsPlacement::Apply(engine::GameObject* placed) {
    PlacementHandler::Apply(placed);
    const PeekPoints* points = Points.get();
    auto* spot = placed != nullptr ? placed->GetComponentInChildren<HidingSpot>() : nullptr;
    // A placed piece without a spot has no exits to take over.
    if (points == nullptr || spot == nullptr) return;
    // Must come before the copy, which dereferences the spot's points without a check.
    spot->EnsurePeekPoints();
    spot->GetPeekPoints()->CopyFrom(*points);
}

void PeekPointsPlacement::VisitFields(engine::FieldVisitor& v) {
    PlacementHandler::VisitFields(v);
    v.Field("Points", Points);
}

} // namespace gloamwick
