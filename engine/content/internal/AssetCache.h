#pragma once
// The loaded assets, one per content path and class, for the life of the cache (until the
// content folder changes or the engine resets).
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {
class Asset;
class GameObject;
} // namespace engine

namespace engine::content {

// The asset at `path` as a `type`, loaded on first use. nullptr with `why` when there is no such
// asset (no file, no kind of that class); ContentException when the file is there but broken.
std::shared_ptr<Asset> FindAsset(std::string_view path, std::type_index type, std::string& why);
// The template object of the prefab file at `path`, the same way.
GameObject* FindPrefab(std::string_view path, std::string& why);
void ClearAssetCache();

} // namespace engine::content
