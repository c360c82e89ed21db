#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "game/gameplay/motion/LookCandidate.h"

#include <vector>

#include <vector>

namespace gloamwick {

// Base of the objects that guards and level logic track: waypoints, carried objects, hiding spots,
// props, noise sources. It has an active flag, and a position that outlives its transform.
//
// Some components make an entity without any scene object (std::make_unique<GameEntity>()), only to
// hand a position or an identity to an event. Such an entity counts as missing (IsMissing), as a
// destroyed object does, but still answers GetPosition with its cached position.
class GameEntity : public engine::MonoBehaviour {
  public:
    // Activation runs in Awake, ahead of the other scripts of a scene, so that a script that switches
    // its entity off while it wakes (an animated prop does) has the last word.
    static constexpr int ExecutionOrder = -10000;

    // A patrol that picks this entity as its next target switches it off, so no other guard picks it.
    bool SingleUse = false;
    // Compared by the guards' collision condition.
    int Rank = 0;
    // Whether SnapToNearestNode moves the object onto the pathfinding graph.
    bool SnapToGraph = false;
    // The position reported when the entity has no transform.
    engine::Vector3 CachedPosition;
    // Whether the entity takes part in the game logic; false until Activate.
    bool Active = false;
    // A guard looking around here turns to the entity itself (with a look task that asks for it).
    bool LookAt = false;
    // The looks a guard takes at this waypoint, in order.
    std::vector<LookCandidate> Looks;
    // Countdowns others read; a scheduled interactable keeps its remaining active time in the first.
    std::vector<float> Timers;

    bool IsActive() const { return Active; }
    void SetActive(bool active) {
        Active = active;
        decided_ = true;
    }
    void ToggleActive() { SetActive(!Active); }
    void Activate() { SetActive(true); }

    // The transform's world position, or the cached position for an entity without a scene object.
    engine::Vector3 GetPosition() const;
    void SetCachedPosition(engine::Vector3 position) { CachedPosition = position; }
    // With SnapToGraph, moves the object onto the nearest node of the pathfinding graph.
    void SnapToNearestNode();

    // Null, or an entity without a scene object.
    static bool IsMissing(const GameEntity* entity);

    // Activates the entity, unless a script has switched it already: an object that wakes after the
    // prop that switched it off stays off.
    void Awake() override;
    // The snap runs here, after every Awake of the scene, so the pathfinding graph has been built.
    void Start() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    bool decided_ = false;
};

} // namespace gloamwick
