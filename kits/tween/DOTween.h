#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "kits/tween/Tween.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

namespace tweenkit {

// The kit's entry points besides the shortcuts (Shortcuts.h): sequences, virtual tweens of a
// getter/setter pair, and the queries and controls over every tween by id or by target. A tween
// inside a sequence is controlled through its sequence and is not counted or found here.
class DOTween {
  public:
    static tweenkit::Sequence Sequence();

    // A tween of whatever the getter reads and the setter writes; the start value is read when
    // the tween starts.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    static Tween To(std::function<engine::Vector3()> getter, std::function<void(engine::Vector3)> setter,
                    engine::Vector3 endValue, float duration);
    static Tween To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                    engine::Color endValue, float duration);

    // Each returns how many tweens it reached.
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(const engine::Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(std::string_view id);
    static int Complete(const engine::Object* target);
    static int Pause(std::string_view id);
    static int Pause(const engine::Object* target);
    static int Play(std::string_view id);
    static int Play(const engine::Object* target);

    static bool IsTweening(const engine::Object* target);
    static bool IsTweening(std::string_view id);
    // The live tweens with that id, oldest slot first.
    static std::vector<Tween> TweensById(std::string_view id);
    static int TotalActiveTweens();
    static int TotalPlayingTweens();
};

} // namespace tweenkit
