/*
 * Lets a key combination serve as an action's binding, with its held state read as 1 or 0. The
 * device argument is ignored, so keys count whichever device is active, or with none.
 */
#pragma once
#include "kits/input/BindingSource.h"
#include "kits/input/KeyCombo.h"

namespace inputkit {

// A binding to a combination of keyboard keys.
class KeyBindingSource final : public BindingSource {
  public:
    explicit KeyBindingSource(KeyCombo control) : control_(control) {}

    const KeyCombo& Control() const { return control_; }

    BindingSourceType Type() const override { return BindingSourceType::KeyBindingSource; }
    float GetValue(const InputDevice*) const override { return control_.IsPressed() ? 1.0f : 0.0f; }
    bool GetState(const InputDevice*) const override { return control_.IsPressed(); }

  private:
    KeyCombo control_;
};

} // namespace inputkit
