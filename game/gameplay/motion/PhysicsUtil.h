#pragma once
#include "engine/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/RaycastHit2D.h"

#include <span>
#include <vector>

namespace gloamwick {

// The static 2D line tests of the interaction code, and nearest-object queries over circle overlaps.
// Distances are measured between 2D positions of transforms.
class PhysicsUtil {
  public:
    using Colliders = std::span<engine::Collider2D* const>;

    // The buffer IsBlocked reads its line hits into: five entries at first, grown (and kept) when a
    // line has more hits, so that every hit is read and the steady state allocates nothing.
    static std::vector<engine::RaycastHit2D> HitBuffer;

    // A line from `from` to the target's position, on maskA | maskB, hits something other than the
    // target first.
    static bool IsLineBlocked(const engine::Component* target, engine::Vector2 from, int maskA, int maskB);
    // Walks the line's hits nearest first: one on a layer of maskB blocks, reaching the target first
    // does not. So a blocker in front of the target blocks, one behind does not, and a target on a
    // blocking layer blocks itself.
    static bool IsBlocked(const engine::Component* target, engine::Vector2 from, int maskA, int maskB);

    // The nearest collider whose direction from the point lies within `tolerance` degrees of `angle`,
    // measured unsigned from up (0..180); ties keep the earlier one.
    static engine::Collider2D* NearestInAngle(Colliders colliders, const engine::GameObject* exclude,
                                              engine::Vector2 point, float angle, float tolerance);
    static engine::Collider2D* NearestInCircle(engine::Vector2 point, float angle, float radius,
                                               float tolerance);
    static engine::Collider2D* NearestInCircleExcept(const engine::GameObject* exclude, engine::Vector2 point,
                                                     float angle, float radius, float tolerance);
    static engine::Collider2D* NearestInCircleOnLayers(int layerMask, engine::Vector2 point, float angle,
                                                       float radius, float tolerance);

    // Nearest colliders carrying a T (the T is returned); ties keep the earlier collider.
    template <class T>
    static T* NearestOfType(Colliders colliders, const engine::GameObject* excluded, engine::Vector2 point);
    // The line test runs only for a candidate nearer than the best so far.
    template <class T>
    static T* NearestUnblockedOfType(Colliders colliders, const engine::GameObject* excluded, int maskA,
                                     int maskB, engine::Vector2 point);
    template <class T>
    static T* NearestOfTypeInAngle(Colliders colliders, const engine::GameObject* excluded,
                                   engine::Vector2 point, float angle, float tolerance);
    template <class T> static T* NearestOfTypeInCircle(engine::Vector2 point, float radius);
    template <class T>
    static T* NearestOfTypeInCircleOnLayers(int layerMask, const engine::GameObject* excluded,
                                            engine::Vector2 point, float radius);
    template <class T>
    static T* NearestUnblockedOfTypeInCircle(int maskA, int maskB, const engine::GameObject* excluded,
                                             engine::Vector2 point, float radius);
    template <class T>
    static T* NearestOfTypeInAngleInCircle(const engine::GameObject* excluded, engine::Vector2 point,
                                           float angle, float radius, float tolerance);

  private:
    static float DistanceTo(const engine::Component* component, engine::Vector2 point);
    static bool WithinAngle(const engine::Component* component, engine::Vector2 point, float angle,
                            float tolerance);
    static bool Excluded(const engine::Collider2D* collider, const engine::GameObject* excluded) {
        return excluded != nullptr && collider->gameObject() == excluded;
    }

    template <class T, class Accept>
    static T* Nearest(Colliders colliders, const engine::GameObject* excluded, engine::Vector2 point,
                      Accept accept) {
        T* best = nullptr;
        float bestDistance = engine::Mathf::Infinity;
        for (engine::Collider2D* collider : colliders) {
            if (Excluded(collider, excluded)) continue;
            T* candidate = collider->GetComponent<T>();
            if (candidate == nullptr) continue;
            const float distance = DistanceTo(collider, point);
            if (distance < bestDistance && accept(collider)) {
                best = candidate;
                bestDistance = distance;
            }
        }
        return best;
    }
};

template <class T>
T* PhysicsUtil::NearestOfType(Colliders colliders, const engine::GameObject* excluded,
                              engine::Vector2 point) {
    return Nearest<T>(colliders, excluded, point, [](engine::Collider2D*) { return true; });
}

template <class T>
T* PhysicsUtil::NearestUnblockedOfType(Colliders colliders, const engine::GameObject* excluded, int maskA,
                                       int maskB, engine::Vector2 point) {
    return Nearest<T>(colliders, excluded, point,
                      [&](engine::Collider2D* c) { return !IsLineBlocked(c, point, maskA, maskB); });
}

template <class T>
T* PhysicsUtil::NearestOfTypeInAngle(Colliders colliders, const engine::GameObject* excluded,
                                     engine::Vector2 point, float angle, float tolerance) {
    return Nearest<T>(colliders, excluded, point,
                      [&](engine::Collider2D* c) { return WithinAngle(c, point, angle, tolerance); });
}

template <class T> T* PhysicsUtil::NearestOfTypeInCircle(engine::Vector2 point, float radius) {
    const std::vector<engine::Collider2D*> found = engine::Physics2D::OverlapCircleAll(point, radius);
    return found.empty() ? nullptr : NearestOfType<T>(found, nullptr, point);
}

template <class T>
T* PhysicsUtil::NearestOfTypeInCircleOnLayers(int layerMask, const engine::GameObject* excluded,
                                              engine::Vector2 point, float radius) {
    const std::vector<engine::Collider2D*> found =
        engine::Physics2D::OverlapCircleAll(point, radius, layerMask);
    return found.empty() ? nullptr : NearestOfType<T>(found, excluded, point);
}

template <class T>
T* PhysicsUtil::NearestUnblockedOfTypeInCircle(int maskA, int maskB, const engine::GameObject* excluded,
                                               engine::Vector2 point, float radius) {
    const std::vector<engine::Collider2D*> found = engine::Physics2D::OverlapCircleAll(point, radius, maskA);
    return found.empty() ? nullptr : NearestUnblockedOfType<T>(found, excluded, maskA, maskB, point);
}

template <class T>
T* PhysicsUtil::NearestOfTypeInAngleInCircle(const engine::GameObject* excluded, engine::Vector2 point,
                                             float angle, float radius, float tolerance) {
    const std::vector<engine::Collider2D*> found = engine::Physics2D::OverlapCircleAll(point, radius);
    return found.empty() ? nullptr : NearestOfTypeInAngle<T>(found, excluded, point, angle, tolerance);
}

} // namespace gloamwick
