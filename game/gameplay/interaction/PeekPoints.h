#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/gameplay/motion/PlacementHandler.h"

#include <optional>

namespace gloamwick {

// Where the player can come out of a hiding spot: for each of the eight directions, whether the spot
// can be left that way and a fine offset of the exit point. The point of a direction is the spot's
// position + the direction's step + its offset.
class PeekPoints : public engine::MonoBehaviour {
  public:
    bool UpEnabled = true;
    engine::Vector2 UpOffset{1, 1};
    bool DownEnabled = true;
    engine::Vector2 DownOffset{1, 1};
    bool RightEnabled = true;
    engine::Vector2 RightOffset{1, 1};
    bool LeftEnabled = true;
    engine::Vector2 LeftOffset{1, 1};
    bool UpRightEnabled = true;
    engine::Vector2 UpRightOffset{1, 1};
    bool DownRightEnabled = true;
    engine::Vector2 DownRightOffset{1, 1};
    bool UpLeftEnabled = true;
    engine::Vector2 UpLeftOffset{1, 1};
    bool DownLeftEnabled = true;
    engine::Vector2 DownLeftOffset{1, 1};

    // The exit point for a move direction (an exact step vector), or none when the spot cannot be
    // left that way; with `fallback`, the first enabled point from up clockwise instead. A point at
    // the world origin is a point like any other.
    std::optional<engine::Vector3> GetPoint(bool fallback, engine::Vector2 direction) const;
    // The enabled point nearest to the player, or none when no pair is enabled (or no player).
    std::optional<engine::Vector3> DefaultPoint() const;
    void CopyFrom(const PeekPoints& other);

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    struct Pair {
        bool enabled;
        engine::Vector2 offset;
        engine::Vector2 step;
    };
    // By facing value, 0 up to 7 up-left.
    Pair PairOf(int facing) const;
    engine::Vector3 PointOf(engine::Vector2 step, engine::Vector2 offset) const;
};

// Copies the peek points prepared at a place onto the hiding spot the level set-up puts there, so one
// spot prefab can have different exits wherever it stands.
class PeekPointsPlacement : public PlacementHandler {
  public:
    engine::Ref<PeekPoints> Points;

    void Start() override;
    void Apply(engine::GameObject* placed) override;

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
