#include "game/presentation/RandomRotator.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/math/Random.h"
#include "kits/tween/DOTween.h"
#include "kits/tween/Shortcuts.h"
#include "kits/tween/Tween.h"

namespace gloamwick {

GLOAMWICK_CLASS(RandomRotator, engine::MonoBehaviour) {}

void RandomRotator::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("DistanceA", DistanceA);
    v.Field("DistanceB", DistanceB);
    v.Field("DurationA", DurationA);
    v.Field("DurationB", DurationB);
}

void RandomRotator::Start() {
    NextTurn();
}

void RandomRotator::NextTurn() {
    Distance = engine::Random::Range(DistanceB, DistanceA);
    Duration = engine::Random::Range(DurationB, DurationA);
    TargetAngles = engine::Random::insideUnitSphere() * Distance;
    tweenkit::DORotate(transform(), TargetAngles, Duration, tweenkit::RotateMode::Fast).OnComplete([this] {
        NextTurn();
    });
}

void RandomRotator::OnDestroy() {
    tweenkit::DOTween::Kill(transform());
}

} // namespace gloamwick
