#pragma once
#include <memory>

namespace engine {
class AssetFile;
}

namespace skeleton {

class SkeletonData;

// Reads skeleton data from a ".skeleton" content file (its format is in docs/rendering.md): atlas
// pages, bones, slots, skins of region attachments, event names and animations with attachment,
// colour, bone translation and event keys. Strict: a fault stops the load with a ContentException
// naming the file, the JSON path and what is wrong.
class SkeletonDataLoader {
  public:
    static std::shared_ptr<SkeletonData> Load(const engine::AssetFile& file);
};

} // namespace skeleton
