/*
 * Keeps the device state of the running frame and the one before it, and works out touch phases by
 * comparing the two. Hooks added during static initialisation run Update in the input phase and
 * put everything back to its starting state on reset. Update shifts the current snapshot to the
 * previous one, polls the back end into an empty one, lifts any suppression and then rebuilds the
 * touch list.
 */
#include "engine/input/InputSystem.h"

#include "engine/Engine.h"

namespace engine {

namespace {

class NullInputBackend final : public InputBackend {
  public:
    void Poll(InputSnapshot&) override {}
};

struct State {
    std::unique_ptr<InputBackend> backend = std::make_unique<NullInputBackend>();
    InputSnapshot current;
    InputSnapshot previous;
    std::vector<Touch> touches;
    bool suppressed = false;
};

// Built on first use, so it is ready whichever static initialiser asks first.
State& S() {
    static State state;
    return state;
}

void UpdateTouches(State& s) {
    s.touches.clear();
    for (const TouchPoint& point : s.current.touches) {
        Touch touch;
        touch.fingerId = point.fingerId;
        touch.position = point.position;
        if (const TouchPoint* before = s.previous.FindTouch(point.fingerId)) {
            touch.deltaPosition = point.position - before->position;
            touch.phase = touch.deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
        } else {
            touch.phase = TouchPhase::Began;
        }
        s.touches.push_back(touch);
    }
    // A lifted finger is reported once more, as Ended at its last position; by the next update
    // neither snapshot has it.
    for (const TouchPoint& point : s.previous.touches) {
        if (s.current.FindTouch(point.fingerId) != nullptr) continue;
        s.touches.push_back(Touch{point.fingerId, point.position, Vector2::zero(), TouchPhase::Ended});
    }
}

[[maybe_unused]] const bool registered = [] {
    Engine::AddHook(
        FramePhase::Input, [] { InputSystem::Update(); }, InputSystem::kHookOrder);
    Engine::AddHook(FramePhase::Reset, [] {
        State& s = S();
        s.backend = std::make_unique<NullInputBackend>();
        s.current = {};
        s.previous = {};
        s.touches.clear();
        s.suppressed = false;
    });
    return true;
}();

} // namespace

void InputSystem::SetBackend(std::unique_ptr<InputBackend> backend) {
    // The pointer is never left null, because Update and backend() dereference it unchecked.
    S().backend = backend ? std::move(backend) : std::make_unique<NullInputBackend>();
}

InputBackend& InputSystem::backend() {
    return *S().backend;
}
const InputSnapshot& InputSystem::current() {
    return S().current;
}
const InputSnapshot& InputSystem::previous() {
    return S().previous;
}
const std::vector<Touch>& InputSystem::touches() {
    return S().touches;
}

void InputSystem::Update() {
    State& s = S();
    s.previous = std::move(s.current);
    s.current = InputSnapshot{};
    s.backend->Poll(s.current);
    s.suppressed = false;
    UpdateTouches(s);
}

void InputSystem::SuppressUntilNextUpdate() {
    S().suppressed = true;
}
bool InputSystem::suppressed() {
    return S().suppressed;
}

} // namespace engine
