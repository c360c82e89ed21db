#include "game/presentation/BlinkingCanvasGroup.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/ui/CanvasGroup.h"
#include "kits/tween/Shortcuts.h"

namespace gloamwick {

GLOAMWICK_CLASS(BlinkingCanvasGroup, engine::MonoBehaviour) {}

void BlinkingCanvasGroup::Start() {
    if (!Group) Group = GetComponent<engine::CanvasGroup>();
    // The tween is the group's: it ends with the group, not with this component.
    tweenkit::DOFade(Group.get(), 0.0f, HalfPeriod).SetLoops(-1, tweenkit::LoopType::Yoyo).SetUpdate(true);
}

void BlinkingCanvasGroup::VisitFields(engine::FieldVisitor& v) {
    MonoBehaviour::VisitFields(v);
    v.Field("Group", Group);
    v.Field("HalfPeriod", HalfPeriod);
}

} // namespace gloamwick
