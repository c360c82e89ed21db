/*
 * Runs a level's ending as a timed chain: Play starts a coroutine that sets the scene going, then
 * calls StartGraph and ShowMessage after their waits. Those two are also registered by name, so
 * they can be called on their own, outside the chain. Unset references skip their step without
 * holding up the rest.
 */
#include "game/gameplay/level/TimedSequence.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "game/gameplay/level/AnimatedProp.h"
#include "game/gameplay/level/LevelExit.h"
#include "kits/behaviour/GraphOwner.h"

namespace gloamwick {

GLOAMWICK_CLASS(TimedSequence, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(Play);
    GLOAMWICK_METHOD(Hide);
    GLOAMWICK_METHOD(StartGraph);
    GLOAMWICK_METHOD(ShowMessage);
}

void TimedSequence::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Target", Target);
    v.Field("Exit", Exit);
    v.Field("Props", Props);
    v.Field("FirstWait", FirstWait);
    v.Field("SecondWait", SecondWait);
    v.Field("Graph", Graph);
}

void TimedSequence::Play() {
    if (played_) return;
    // Set before the coroutine starts, so that a further Play is refused from this moment on.
    played_ = true;
    if (engine::GameObject* target = Target.get()) target->SetActive(true);
    StartCoroutine(Sequence());
}

void TimedSequence::Hide() {
    gameObject()->SetActive(false);
}

void TimedSequence::StartGraph() {
    if (behaviour::GraphOwner* graph = Graph.get()) graph->StartBehaviour();
}

void TimedSequence::ShowMessage() {
    if (MessageLevelExit* exit = Exit.get()) exit->ShowMessageThenFinish();
}

engine::Coroutine TimedSequence::Sequence() {
    // The cast makes the call look up Use in LevelExit rather than in the derived class.
    if (MessageLevelExit* exit = Exit.get()) static_cast<LevelExit*>(exit)->Use();
    for (const engine::Ref<AnimatedProp>& prop : Props)
        if (AnimatedProp* p = prop.get()) p->Trigger();
    co_await engine::WaitForSeconds(FirstWait);
    StartGraph();
    // This wait is counted from the graph's start: with the defaults the message comes 3 + 10 = 13
    // seconds after the coroutine begins.
    co_await engine::WaitForSeconds(SecondWait);
    ShowMessage();
}

} // namespace gloamwick
