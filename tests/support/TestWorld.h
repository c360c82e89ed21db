#pragma once
// A small world for tests: a fresh engine, a quiet console, a log capture and frame stepping.
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloamwick::testing {

class TestWorld : public ::testing::Test {
  public:
    TestWorld() {
        engine::Debug::SetConsoleLevel(engine::LogType::Error);
        engine::Engine::Reset();
    }
    ~TestWorld() override { engine::Engine::Reset(); }

    static constexpr double kFrame = 1.0 / 60.0;

    void Step(int frames = 1, double delta = kFrame) { engine::Engine::StepFrames(frames, delta); }

    engine::GameObject* Make(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent);
    }

    engine::LogCapture log;
};

// A shared record of messages in the order they arrived, for lifecycle tests.
inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

} // namespace gloamwick::testing
