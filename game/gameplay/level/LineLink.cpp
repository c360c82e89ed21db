/*
 * Redraws a right-angled line between two transforms each frame, so it follows them as they move.
 * Update checks the references and passes both positions to Draw, which the raised variant
 * overrides to change the route.
 */
#include "game/gameplay/level/LineLink.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/rendering/LineRenderer.h"

namespace gloamwick {

GLOAMWICK_CLASS(LineLink, engine::MonoBehaviour) {}
GLOAMWICK_CLASS(RaisedLineLink, LineLink) {}

void LineLink::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("From", From);
    v.Field("To", To);
}

void LineLink::Awake() {
    Line = gameObject()->GetComponent<engine::LineRenderer>();
}

void LineLink::Update() {
    if (Line == nullptr || !From || !To) return;
    Draw(From->position(), To->position());
}

void LineLink::Draw(engine::Vector3 from, engine::Vector3 to) {
    // From (1, 2) to (5, 7) the corner lies at (5, 2). Depth is dropped: all points are at z 0.
    Line->SetPositions({{from.x, from.y, 0}, {to.x, from.y, 0}, {to.x, to.y, 0}});
}

void RaisedLineLink::VisitFields(engine::FieldVisitor& v) {
    LineLink::VisitFields(v);
    v.Field("Height", Height);
}

void RaisedLineLink::Draw(engine::Vector3 from, engine::Vector3 to) {
    // Height counts from the start point only, so a higher end point is reached from below.
    const float top = from.y + Height;
    Line->SetPositions({{from.x, from.y, 0}, {from.x, top, 0}, {to.x, top, 0}, {to.x, to.y, 0}});
}

} // namespace gloamwick
