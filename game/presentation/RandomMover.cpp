#include "game/presentation/RandomMover.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/math/Random.h"
#include "kits/tween/DOTween.h"
#include "kits/tween/Shortcuts.h"
#include "kits/tween/Tween.h"

namespace gloamwick {

GLOAMWICK_CLASS(RandomMover, engine::MonoBehaviour) {}

void RandomMover::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("DistanceA", DistanceA);
    v.Field("DistanceB", DistanceB);
    v.Field("DurationA", DurationA);
    v.Field("DurationB", DurationB);
}

void RandomMover::Start() {
    Origin = transform()->position();
    NextLeg();
}

void RandomMover::NextLeg() {
    Distance = engine::Random::Range(DistanceB, DistanceA);
    Duration = engine::Random::Range(DurationB, DurationA);
    Target = Origin + engine::Random::insideUnitSphere() * Distance;
    tweenkit::DOMove(transform(), Target, Duration).OnComplete([this] { NextLeg(); });
}

void RandomMover::OnDestroy() {
    tweenkit::DOTween::Kill(transform());
}

} // namespace gloamwick
