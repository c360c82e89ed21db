/*
 * Finds, loads and keeps content assets, so that repeated requests for a path and class share one
 * object. A request is first looked up as it was spelled, then resolved to a real file and looked
 * up again, and only then loaded. Loaders may ask for further assets, so the files in progress
 * form a chain that exposes cycles. A failed load stores nothing, and the next request tries
 * again. The maps are shared, unlocked state, emptied by ClearAssetCache, which also runs on the
 * engine's Reset phase.
 */
#include "engine/content/internal/AssetCache.h"

#include "engine/Engine.h"
#include "engine/content/AssetKinds.h"
#include "engine/content/ContentException.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/internal/Json.h"
#include "engine/content/internal/PrefabAsset.h"
#include "engine/internal/World.h"

#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace engine::content {

namespace {

using Key = std::pair<std::string, std::type_index>;

struct Cache {
    Cache() {
        // The cached assets are engine objects: the world must outlive the cache at exit.
        World::scenes();
    }
    std::map<Key, std::shared_ptr<Asset>> assets;
    std::map<Key, Key> asked; // the path as asked for -> the file it found, so a hit needs no disk
    std::vector<Key> loading; // the chain of assets being loaded, to catch cycles
};

Cache& C() {
    static Cache cache;
    return cache;
}

// The constant exists for its initializer, which registers the hook during static initialization.
[[maybe_unused]] const int kResetHook = Engine::AddHook(FramePhase::Reset, [] { ClearAssetCache(); });

struct Resolved {
    std::string path;
    const AssetKinds::Kind* kind = nullptr;
};

// On success fills `out`, otherwise `why`. A known extension must name an existing file. An
// unknown one is taken as part of the name: "map.v2" is tried with each extension of the type
// appended, in the order KindsOf gives them.
bool Resolve(std::string_view path, std::type_index type, Resolved& out, std::string& why) {
    if (!ContentFolder::IsContentPath(path)) {
        why = "not a path inside the content folder";
        return false;
    }
    const std::string text(path);
    const std::string extension = std::filesystem::path(text).extension().string();
    const std::vector<const AssetKinds::Kind*> kinds = AssetKinds::KindsOf(type);
    if (kinds.empty()) {
        why = "no kind of asset gives a " + TypeName(type);
        return false;
    }
    if (!extension.empty()) {
        if (const AssetKinds::Kind* kind = AssetKinds::Find(extension, type); kind != nullptr) {
            if (!ContentFolder::Exists(text)) {
                why = "no such file in the content folder";
                return false;
            }
            out = {text, kind};
            return true;
        }
    }
    // Without a known extension the path names the file without it, as the engine's paths do.
    std::string tried;
    for (const AssetKinds::Kind* kind : kinds) {
        if (ContentFolder::Exists(text + kind->extension)) {
            out = {text + kind->extension, kind};
            return true;
        }
        tried += (tried.empty() ? "" : ", ") + kind->extension;
    }
    if (!extension.empty() && ContentFolder::Exists(text))
        why = "'" + extension + "' files are not " + TypeName(type) + " assets (those are " + tried + ")";
    else
        why = "no such file in the content folder (tried " + tried + ")";
    return false;
}

} // namespace

std::shared_ptr<Asset> FindAsset(std::string_view path, std::type_index type, std::string& why) {
    Cache& cache = C();
    const Key asked{std::string(path), type};
    // Both lookups must succeed; otherwise the path is resolved afresh.
    if (auto it = cache.asked.find(asked); it != cache.asked.end())
        if (auto hit = cache.assets.find(it->second); hit != cache.assets.end()) return hit->second;
    Resolved resolved;
    if (!Resolve(path, type, resolved, why)) return nullptr;
    const Key key{resolved.path, type};
    // Another spelling may have loaded the file already: "a" and "a.txt" can resolve to the same
    // key. The new spelling is remembered for next time.
    if (auto it = cache.assets.find(key); it != cache.assets.end()) {
        cache.asked.insert_or_assign(asked, key);
        return it->second;
    }
    // An asset enters the cache only after loading, so one met again while in progress is caught
    // here. If a needs b and b needs a, the message shows "a -> b -> a".
    for (const Key& loading : cache.loading)
        if (loading == key) {
            std::string chain;
            for (const Key& k : cache.loading)
                chain += k.first + " -> ";
            throw ContentException(resolved.path, "",
                                   "the file refers to itself (" + chain + resolved.path + ")");
        }
    cache.loading.push_back(key);
    // Removes the entry on return and on exceptions alike. A key left behind by a failed load
    // would make the next request look like a cycle.
    struct Done {
        Cache& cache;
        ~Done() { cache.loading.pop_back(); }
    } done{cache};

    AssetFile file(resolved.path, ContentFolder::ReadText(resolved.path));
    std::shared_ptr<Asset> asset;
    try {
        asset = resolved.kind->load(file);
    } catch (const ContentException&) {
        // Passed on unchanged, since the handler below would wrap it again and lose the place it
        // names.
        throw;
    } catch (const std::exception& e) {
        throw ContentException(resolved.path, "", e.what());
    }
    if (asset == nullptr) throw ContentException(resolved.path, "", "its loader made no " + TypeName(type));
    asset->SetAssetPath(resolved.path);
    // A name set by the loader wins; otherwise "textures/sheet.png" gives "sheet".
    if (asset->name().empty()) asset->SetName(std::filesystem::path(resolved.path).stem().string());
    cache.assets[key] = asset;
    cache.asked.insert_or_assign(asked, key);
    return asset;
}

GameObject* FindPrefab(std::string_view path, std::string& why) {
    auto asset = FindAsset(path, typeid(PrefabAsset), why);
    // The cast relies on the PrefabAsset type in the request. The result is a plain pointer and
    // does not keep the asset alive; the cache does, until it is cleared.
    return asset != nullptr ? static_cast<PrefabAsset&>(*asset).root() : nullptr;
}

void ClearAssetCache() {
    // Moved out first: destroying a prefab must not find the cache half cleared.
    std::map<Key, std::shared_ptr<Asset>> gone;
    gone.swap(C().assets);
    C().asked.clear();
    gone.clear();
}

} // namespace engine::content
