/*
 * Draws the random legs that its subclasses turn into tweens, and ends those tweens with the
 * object.
 */
#include "game/presentation/RandomLegs.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/math/Random.h"
#include "kits/tween/DOTween.h"

namespace gloamwick {

GLOAMWICK_CLASS(RandomLegs, engine::MonoBehaviour) {}

void RandomLegs::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("DistanceA", DistanceA);
    v.Field("DistanceB", DistanceB);
    v.Field("DurationA", DurationA);
    v.Field("DurationB", DurationB);
}

engine::Vector3 RandomLegs::DrawLeg() {
    Distance = engine::Random::Range(DistanceB, DistanceA);
    Duration = engine::Random::Range(DurationB, DurationA);
    // The point lies inside the sphere, not on it: a Distance of 4 and a drawn vector of length
    // 0.5 give a point 2 away.
    return engine::Random::insideUnitSphere() * Distance;
}

void RandomLegs::OnDestroy() {
    // Otherwise a tween's completion could call into a destroyed component.
    tweenkit::DOTween::Kill(transform());
}

} // namespace gloamwick
