#pragma once
#include "engine/input/GamepadState.h"
#include "kits/input/InputDevice.h"

namespace inputkit {

// A game controller the engine reports, with the kit's standard profile: the left stick's four
// directions, the d-pad, triggers and bumpers, Action1 to Action4 on A, B, X and Y, and Command on
// any of start, back and guide.
class GamepadInputDevice final : public InputDevice {
  public:
    GamepadInputDevice(int id, std::string name) : InputDevice(std::move(name)), id_(id) {}

    int Id() const { return id_; }
    void Update(const engine::GamepadState& state);

  private:
    int id_;
};

} // namespace inputkit
