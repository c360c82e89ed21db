#pragma once
#include "engine/content/AssetFile.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Asset;

// The kinds of asset content can name: which file extension gives which asset class, and how.
// A library adds its kinds with one line in one of its .cpp files:
//   GLOAMWICK_ASSET_KIND(AudioClip, ".wav", LoadWav);
// where LoadWav(const AssetFile&) returns a std::shared_ptr<AudioClip> (or throws through
// AssetFile::Fail). The same extension may serve several classes (".png" gives a Texture2D or a
// Sprite); Resources picks the kind by the class asked for.
class AssetKinds {
  public:
    using Loader = std::function<std::shared_ptr<Asset>(const AssetFile&)>;
    struct Kind {
        std::string extension; // ".png", lower case
        std::type_index type;
        Loader load;
    };

    // Registering the same extension and class again replaces the loader.
    static bool Register(std::string extension, std::type_index type, Loader loader);
    template <class T, class F> static bool Register(std::string extension, F loader) {
        return Register(std::move(extension), typeid(T),
                        [loader](const AssetFile& file) -> std::shared_ptr<Asset> { return loader(file); });
    }

    static const Kind* Find(std::string_view extension, std::type_index type);
    // The kinds that give `type`, in registration order.
    static std::vector<const Kind*> KindsOf(std::type_index type);
};

} // namespace engine

#define GLOAMWICK_ASSET_KIND_CONCAT2(a, b) a##b
#define GLOAMWICK_ASSET_KIND_CONCAT(a, b) GLOAMWICK_ASSET_KIND_CONCAT2(a, b)
#define GLOAMWICK_ASSET_KIND(Type, extension, loader)                                                        \
    [[maybe_unused]] static const bool GLOAMWICK_ASSET_KIND_CONCAT(gloamwickAssetKind_, __LINE__) =          \
        ::engine::AssetKinds::Register<Type>(extension, loader)
