#pragma once
#include "kits/input/InputControl.h"
#include "kits/input/InputControlType.h"

#include <array>
#include <cstddef>
#include <string>

namespace inputkit {

// A device as the kit sees it: a game controller, or the virtual device the on-screen touch controls
// feed. Every device has the same controls; the actions read them by control type.
class InputDevice {
  public:
    explicit InputDevice(std::string name);
    virtual ~InputDevice() = default;
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    const std::string& Name() const { return name_; }
    bool IsAttached() const { return attached_; }

    // The control of that type; a type the device does not have gives a control that is never
    // pressed.
    const InputControl& GetControl(InputControlType type) const;

    const InputControl& LeftBumper() const { return GetControl(InputControlType::LeftBumper); }
    const InputControl& RightBumper() const { return GetControl(InputControlType::RightBumper); }
    const InputControl& Action1() const { return GetControl(InputControlType::Action1); }
    const InputControl& Action2() const { return GetControl(InputControlType::Action2); }
    const InputControl& Action3() const { return GetControl(InputControlType::Action3); }
    const InputControl& Action4() const { return GetControl(InputControlType::Action4); }
    const InputControl& Command() const { return GetControl(InputControlType::Command); }

    // Whether a control went down in this frame: the device was used, and becomes the active one.
    bool AnyControlWasPressed() const;

    // One frame of the device, in three steps: every control starts at 0, providers raise the ones
    // they hold (the largest value wins), and the values are committed as this frame's.
    void BeginUpdate();
    void ProvideValue(InputControlType type, float value);
    void CommitUpdate();

    // The input manager's record of whether the device is attached.
    void SetAttached(bool attached) { attached_ = attached; }

  private:
    static constexpr std::size_t kControlCount = 17;
    static int SlotOf(InputControlType type);

    std::string name_;
    bool attached_ = false;
    std::array<InputControl, kControlCount> controls_;
    std::array<float, kControlCount> pending_{};
};

} // namespace inputkit
