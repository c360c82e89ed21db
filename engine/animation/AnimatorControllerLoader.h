#pragma once
#include <memory>

namespace engine {

class AnimatorController;
class AssetFile;

// Reads an animator controller from a ".controller" content file (its format is in
// docs/rendering.md): parameters, clips and layers of states with their transitions and state
// behaviours. Strict: anything wrong stops the load with a ContentException naming the file, the
// JSON path and the fault.
class AnimatorControllerLoader {
  public:
    static std::shared_ptr<AnimatorController> Load(const AssetFile& file);
};

} // namespace engine
