#pragma once
#include "kits/input/BindingSource.h"
#include "kits/input/InputControlType.h"

namespace inputkit {

// A binding to one control type of the device the action reads.
class DeviceBindingSource final : public BindingSource {
  public:
    explicit DeviceBindingSource(InputControlType control) : control_(control) {}

    InputControlType Control() const { return control_; }

    BindingSourceType Type() const override { return BindingSourceType::DeviceBindingSource; }
    float GetValue(const InputDevice* device) const override;
    bool GetState(const InputDevice* device) const override;

  private:
    InputControlType control_;
};

} // namespace inputkit
