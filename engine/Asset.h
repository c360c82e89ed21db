#pragma once
#include "engine/Object.h"

#include <string>

namespace engine {

// Base of the shared things content refers to by path: textures, sprites, clips, controllers,
// graphs. Assets are held by std::shared_ptr; the asset cache keeps loaded ones alive.
class Asset : public Object {
  public:
    // The content path it was loaded from ("" for one made in code).
    const std::string& assetPath() const { return assetPath_; }
    void SetAssetPath(std::string path) { assetPath_ = std::move(path); }

  private:
    std::string assetPath_;
};

} // namespace engine
