#pragma once

namespace tweenkit {

// The curves a tween can follow, by the numbers content stores (an ease field in a scene is one of
// these integers). Unset (0) means the kit's default ease, OutQuad.
enum class Ease : int {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
// The Back eases' overshoot and the Elastic eases' amplitude when a tween sets none.
inline constexpr float kDefaultOvershoot = 1.70158f;

// The ease for a number read from content; throws std::out_of_range naming the number when it is
// none of the above, so a bad ease shows up where the tween is made.
Ease EaseFromInt(int value);

// The eased progress for t in 0..1 (0 gives 0, 1 gives 1; Back and Elastic leave 0..1 on the way).
// `overshoot` is the Back eases' overshoot and the Elastic eases' amplitude; `period` the Elastic
// eases' period as a fraction of the duration (0: 0.3, and 0.45 for InOutElastic).
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.0f);

} // namespace tweenkit
