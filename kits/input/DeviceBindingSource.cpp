/*
 * Looks the control up on whichever device each call passes in, so without a device it reads as
 * zero and unpressed.
 */
#include "kits/input/DeviceBindingSource.h"

#include "kits/input/InputDevice.h"

namespace inputkit {

float DeviceBindingSource::GetValue(const InputDevice* device) const {
    return device != nullptr ? device->GetControl(control_).Value() : 0.0f;
}

bool DeviceBindingSource::GetState(const InputDevice* device) const {
    return device != nullptr && device->GetControl(control_).IsPressed();
}

} // namespace inputkit
