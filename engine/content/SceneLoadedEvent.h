#pragma once
#include "engine/Scene.h"
#include "engine/content/LoadSceneMode.h"

#include <functional>
#include <vector>

namespace engine {

// SceneManager's sceneLoaded: called after every scene load, once the new scene's objects have had
// Awake and OnEnable and before their Start. Add gives a token that Remove takes back.
class SceneLoadedEvent {
  public:
    using Callback = std::function<void(Scene, LoadSceneMode)>;

    int Add(Callback callback);
    void Remove(int token);
    int count() const { return static_cast<int>(listeners_.size()); }
    void Clear() { listeners_.clear(); }

    // Calls the listeners in the order they were added; one that throws is logged and the others
    // still run. A listener removed during the call is not called.
    void Invoke(Scene scene, LoadSceneMode mode);

  private:
    struct Listener {
        int token;
        Callback callback;
    };
    std::vector<Listener> listeners_;
    int nextToken_ = 1;
};

} // namespace engine
