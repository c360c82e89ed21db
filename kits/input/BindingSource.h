#pragma once

namespace inputkit {

class InputDevice;

enum class BindingSourceType { None, DeviceBindingSource, KeyBindingSource };

// Where an action takes its input from: a control of the device the action reads, or keys.
class BindingSource {
  public:
    virtual ~BindingSource() = default;
    virtual BindingSourceType Type() const = 0;
    // This frame's value in 0..1 and whether the source counts as pressed; `device` may be null.
    virtual float GetValue(const InputDevice* device) const = 0;
    virtual bool GetState(const InputDevice* device) const = 0;
};

} // namespace inputkit
