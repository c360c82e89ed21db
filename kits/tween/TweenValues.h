#pragma once
// Reading and writing a tween's value on its target, and the value at a point of its curve.
#include "kits/tween/TweenCore.h"

namespace tweenkit::detail {

// The property's current value.
Value Read(const Core& c);
// Works out the change from the start value: relative ends, the short way round for Euler angles,
// the end rotation of a look-at.
void PrepareChange(Core& c);
// The duration of a speed-based tween: its distance over the speed it was given as duration.
float SpeedBasedDuration(const Core& c);
// Writes the value at eased progress `e`.
void Apply(Core& c, float e);
// The punch's offset factor at progress t: out to the punch, `vibrato` swings back and forth that
// die down to nothing at the end, the swings past the start scaled by `elasticity`.
float PunchFactor(float t, int vibrato, float elasticity);

} // namespace tweenkit::detail
