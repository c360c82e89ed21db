#pragma once
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}
namespace behaviour {
class GraphOwner;
}

namespace gloamwick {

class AnimatedProp;
class MessageLevelExit;

// A scripted ending: played, it shows its target, uses its exit and sets its props going; after
// FirstWait seconds it starts its graph and after SecondWait more it covers the screen with the
// message, on which the level finishes. It plays once: a second Play while it runs or after it
// ended does nothing, so the level cannot complete and save twice.
class TimedSequence : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::GameObject> Target;
    engine::Ref<MessageLevelExit> Exit;
    std::vector<engine::Ref<AnimatedProp>> Props;
    float FirstWait = 3.0f;
    float SecondWait = 10.0f;
    engine::Ref<behaviour::GraphOwner> Graph;

    void Play();
    void Hide();
    void StartGraph();
    void ShowMessage();
    bool Played() const { return played_; }

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    engine::Coroutine Sequence();
    bool played_ = false;
};

} // namespace gloamwick
