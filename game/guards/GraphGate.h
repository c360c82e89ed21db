#pragma once
#include "engine/Component.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Bounds.h"
#include "game/core/IGraphGate.h"

#include <optional>

namespace gloamwick {

// A passage of the guards' grid that opens and closes: it switches its blocking behaviours and
// retags the passage's nodes, tag 0 when open and 31 when closed, and can announce the change.
class GraphGate : public engine::MonoBehaviour, public IGraphGate {
  public:
    static constexpr int OpenTag = 0;
    static constexpr int ClosedTag = 31;

    bool StartsOpen = true;
    bool SwitchSecondBlocker = true;
    engine::Ref<engine::Behaviour> SecondBlocker;
    engine::Ref<engine::Behaviour> Blocker;
    bool IsOpen = true;
    // The area of the last change, kept so that an obstacle reopening nodes leaves a closed gate's
    // nodes closed.
    std::optional<engine::Bounds> Area;

    // True when the state changed and a graph update was posted. The blockers follow `open` in
    // any case.
    bool SetOpen(bool open, engine::Bounds area, bool raiseEvent);
    // The area a closed gate keeps closed, if it is known.
    std::optional<engine::Bounds> ClosedArea() const;
    bool IsGateOpen() const override { return IsOpen; }
    engine::Behaviour* GateSecondBlocker() const override { return SecondBlocker.get(); }

    void VisitFields(engine::FieldVisitor& visitor) override;
};

// Flips one behaviour on and off for the content's event bindings; without a behaviour set in the
// content it takes the object's 2D collider.
class BehaviourToggle : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::Behaviour> Target;
    void Start() override;
    void Toggle();
    void VisitFields(engine::FieldVisitor& visitor) override;
};

// Flips the grid obstacle of its own object on and off, for the content's event bindings.
class SiblingBehaviourToggle : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::Behaviour> Target;
    void Start() override;
    void Toggle();
};

} // namespace gloamwick
