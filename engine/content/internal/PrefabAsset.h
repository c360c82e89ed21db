#pragma once
#include "engine/Asset.h"
#include "engine/GameObject.h"

#include <memory>

namespace engine::content {

// A prefab file, loaded: its objects, built but asleep (in no scene, never woken, not found by the
// finds), which Instantiate copies.
class PrefabAsset final : public Asset {
  public:
    explicit PrefabAsset(std::unique_ptr<GameObject> root) : root_(std::move(root)) {}
    GameObject* root() const { return root_.get(); }

  private:
    std::unique_ptr<GameObject> root_;
};

} // namespace engine::content
