/*
 * Looks up the pathfinding component at start and hands the scheduler a coroutine that waits for
 * Delay and then scans its graphs.
 */
#include "game/gameplay/level/DelayedGraphScan.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "game/core/ScheduledCoroutine.h"
#include "game/core/Scheduler.h"
#include "kits/pathfinding/AstarPath.h"

namespace gloamwick {

GLOAMWICK_CLASS(DelayedGraphScan, engine::MonoBehaviour) {}

namespace {
// Both arguments are taken by value, so they live in the coroutine's own frame and stay valid
// across the wait without touching the component that queued it.
ScheduledCoroutine<struct DelayedGraphScanKind> ScanAfter(float delay,
                                                          engine::Ref<pathfinding::AstarPath> graph) {
    co_yield Scheduler::TimeAfter(delay);
    graph->Scan(); // a missing pathfinding object throws here, and the scheduler drops the routine
}
} // namespace

void DelayedGraphScan::Start() {
    Graph = GetComponent<pathfinding::AstarPath>();
    Scheduler::AddJob(ScanAfter(Delay, Graph));
}

void DelayedGraphScan::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("Delay", Delay);
}

} // namespace gloamwick
