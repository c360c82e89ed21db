#include "game/presentation/PacingProp.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Random.h"

#include <cmath>

namespace gloamwick {

GLOAMWICK_CLASS(PacingProp, engine::MonoBehaviour) {}

void PacingProp::Start() {
    Phase = engine::Random::Range(0.0f, 3.0f);
    Speed = engine::Random::Range(1.0f, 1.7f);
    // Paces around where the designer put it; around world x 0 every prop placed elsewhere would
    // jump there on its first frame.
    centreX_ = transform()->position().x;
}

void PacingProp::Update() {
    constexpr float kTwoPi = 6.2831855f;
    const float u = engine::Time::time() * Speed + Phase;
    const engine::Vector3 p = transform()->position();
    transform()->SetPosition({centreX_ + 3.0f * std::cos(u), p.y, p.z});
    const bool towardsMinusX = std::fmod(u, kTwoPi) < kTwoPi * 0.5f;
    transform()->SetLocalScale({towardsMinusX ? 0.5f : -0.5f, 0.5f, 0.5f});
}

void PacingProp::VisitFields(engine::FieldVisitor& v) {
    MonoBehaviour::VisitFields(v);
    v.Field("Phase", Phase);
    v.Field("Speed", Speed);
}

} // namespace gloamwick
