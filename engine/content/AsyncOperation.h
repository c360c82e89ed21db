#pragma once
#include <string>

namespace engine {

class SceneManager;

// A scene load in progress. It completes at a frame boundary, at least one frame after it was
// asked for, in the order of the requests; while allowSceneActivation is false it stays pending
// (its progress at 0.9) and holds back the loads asked for after it.
class AsyncOperation {
  public:
    bool isDone() const { return done_; }
    // 0 while waiting, 0.9 once only the activation is left, 1 when done.
    float progress() const { return progress_; }
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
    // Why the load failed (the content error), or empty. A failed load is done, its progress
    // stays below 1, and the scenes that were loaded are still there.
    const std::string& error() const { return error_; }

  private:
    friend class SceneManager;
    bool done_ = false;
    float progress_ = 0.0f;
    bool allowSceneActivation_ = true;
    std::string error_;
};

} // namespace engine
