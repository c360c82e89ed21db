/*
 * Answers asset and prefab requests from the content cache, turning a ContentException into a
 * logged error and a null result, so callers test for null instead of catching.
 */
#include "engine/content/Resources.h"

#include "engine/Asset.h"
#include "engine/Debug.h"
#include "engine/content/ContentException.h"
#include "engine/content/internal/AssetCache.h"

namespace engine {

std::shared_ptr<Asset> Resources::Load(std::string_view path, std::type_index type) {
    try {
        // The reason is dropped: null without an exception is returned unlogged here.
        std::string why;
        return content::FindAsset(path, type, why);
    } catch (const ContentException& e) {
        Debug::LogError(e.what());
        return nullptr;
    }
}

GameObject* Resources::LoadPrefab(std::string_view path) {
    try {
        std::string why;
        return content::FindPrefab(path, why);
    } catch (const ContentException& e) {
        Debug::LogError(e.what());
        return nullptr;
    }
}

void Resources::UnloadAll() {
    content::ClearAssetCache();
}

} // namespace engine
