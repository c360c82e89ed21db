#pragma once

namespace engine {
class Behaviour;
}

namespace gloamwick {

// A passage of the guards' grid that opens and closes, as the level's props see it: whether it is
// open, and its second blocker (a collider or obstacle switched with it), which an animated gate
// hides once its move is over. The guards' GraphGate implements it.
class IGraphGate {
  public:
    virtual ~IGraphGate() = default;
    virtual bool IsGateOpen() const = 0;
    // nullptr when the gate has none.
    virtual engine::Behaviour* GateSecondBlocker() const = 0;
};

} // namespace gloamwick
