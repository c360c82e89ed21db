#pragma once

namespace gloamwick::farrowgate::native {

// What a gesture recognizer may ask of its delegate. Every question is optional and the defaults
// (recognise, alone) are what this layer does, so the interface has nothing to override yet.
class UIGestureRecognizerDelegate {
  public:
    virtual ~UIGestureRecognizerDelegate() = default;
};

} // namespace gloamwick::farrowgate::native
