#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene, by handle: the objects at its root belong to it. Handles of unloaded scenes stay
// comparable but are no longer valid.
class Scene {
  public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    int handle() const { return handle_; }
    bool IsValid() const;
    bool isLoaded() const;
    const std::string& name() const;
    const std::string& path() const;
    int buildIndex() const; // -1 for scenes that are not in the build list
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    bool operator==(const Scene&) const = default;

  private:
    int handle_ = 0;
};

} // namespace engine
