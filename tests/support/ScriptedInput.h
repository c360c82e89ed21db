#pragma once
// Input injection for tests: a scripted back end installed for the life of this object. What a test
// sets here reaches the engine (and the input kit) in the next frame's input phase. Make it a member
// of a TestWorld fixture, so that it is installed after the fixture's engine reset:
//
//   class MyTest : public TestWorld { protected: ScriptedInput input; };
//   input.Hold(engine::GamepadButton::A); Step(); ... input.Release(engine::GamepadButton::A); Step();
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"

#include <memory>
#include <string>

namespace gloamwick::testing {

class ScriptedInput {
  public:
    ScriptedInput() {
        auto backend = std::make_unique<engine::ScriptedInputBackend>();
        backend_ = backend.get();
        engine::InputSystem::SetBackend(std::move(backend));
    }
    ~ScriptedInput() {
        // An engine reset may already have put the null back end back.
        if (&engine::InputSystem::backend() == backend_) engine::InputSystem::SetBackend(nullptr);
    }
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    engine::ScriptedInputBackend& backend() { return *backend_; }

    // Controllers (pad 1 unless told otherwise; a pad is attached by its first use).
    void Attach(int pad = 1, std::string name = {}) { backend_->AttachGamepad(pad, std::move(name)); }
    void Detach(int pad = 1) { backend_->DetachGamepad(pad); }
    void Hold(engine::GamepadButton button, int pad = 1) { backend_->SetButton(button, true, pad); }
    void Release(engine::GamepadButton button, int pad = 1) { backend_->SetButton(button, false, pad); }
    void Stick(float x, float y, int pad = 1) { backend_->SetLeftStick(engine::Vector2(x, y), pad); }
    void Trigger(engine::GamepadAxis trigger, float value, int pad = 1) {
        backend_->SetAxis(trigger, value, pad);
    }

    void HoldKey(engine::KeyCode key) { backend_->SetKey(key, true); }
    void ReleaseKey(engine::KeyCode key) { backend_->SetKey(key, false); }

    void Touch(int finger, float x, float y) { backend_->SetTouch(finger, engine::Vector2(x, y)); }
    void Lift(int finger) { backend_->EndTouch(finger); }

    void Mouse(float x, float y) { backend_->SetMousePosition(engine::Vector2(x, y)); }
    void HoldMouse(int button = 0) { backend_->SetMouseButton(button, true); }
    void ReleaseMouse(int button = 0) { backend_->SetMouseButton(button, false); }

    void ReleaseAll() { backend_->ReleaseAll(); }

    // Plays a script (the text of an input file) on top of the live state.
    void Play(const std::string& script, const std::string& fileName = "test.input") {
        backend_->SetScript(engine::InputScript::Parse(script, fileName));
    }

  private:
    engine::ScriptedInputBackend* backend_ = nullptr;
};

} // namespace gloamwick::testing
