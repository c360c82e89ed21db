#pragma once
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace engine {

class Asset;
class GameObject;

// Loads assets from the content folder by content path and keeps them: the same path and class
// give the same asset until the content folder changes or the engine resets. A path may leave out
// the extension ("textures/stain" finds textures/stain.png for a Texture2D). A missing asset
// gives null, as the engine's does; a file that is there but broken gives null and logs why.
class Resources {
  public:
    // Assets come as std::shared_ptr<T>; a prefab (T = GameObject) as its template object, to be
    // copied with Object::Instantiate.
    template <class T> static auto Load(std::string_view path) {
        if constexpr (std::is_same_v<T, GameObject>)
            return LoadPrefab(path);
        else
            return std::dynamic_pointer_cast<T>(Load(path, typeid(T)));
    }
    static std::shared_ptr<Asset> Load(std::string_view path, std::type_index type);
    static GameObject* LoadPrefab(std::string_view path);

    // Drops every cached asset; those still held elsewhere live on, prefab templates go.
    static void UnloadAll();
};

} // namespace engine
