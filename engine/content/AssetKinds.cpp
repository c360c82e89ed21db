/*
 * Keeps one process-wide list of loaders, matched on extension and asset class together. Register
 * and Find bring the extension to the same form before comparing.
 */
#include "engine/content/AssetKinds.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
// Built on first use, so registrations run by static initialisers in other .cpp files find the
// list ready whatever their order.
std::vector<std::unique_ptr<AssetKinds::Kind>>& Kinds() {
    static std::vector<std::unique_ptr<AssetKinds::Kind>> kinds;
    return kinds;
}

// "PNG" and ".png" both become ".png".
std::string Normalise(std::string_view extension) {
    std::string out;
    if (extension.empty() || extension.front() != '.') out += '.';
    for (char c : extension)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

bool AssetKinds::Register(std::string extension, std::type_index type, Loader loader) {
    const std::string ext = Normalise(extension);
    for (auto& kind : Kinds()) {
        if (kind->extension == ext && kind->type == type) {
            kind->load = std::move(loader);
            return true;
        }
    }
    // Each Kind has its own allocation, so pointers given out by Find and KindsOf stay valid when
    // the vector grows.
    Kinds().push_back(std::make_unique<Kind>(Kind{ext, type, std::move(loader)}));
    return true;
}

const AssetKinds::Kind* AssetKinds::Find(std::string_view extension, std::type_index type) {
    const std::string ext = Normalise(extension);
    for (auto& kind : Kinds())
        if (kind->extension == ext && kind->type == type) return kind.get();
    return nullptr;
}

std::vector<const AssetKinds::Kind*> AssetKinds::KindsOf(std::type_index type) {
    std::vector<const Kind*> result;
    for (auto& kind : Kinds())
        if (kind->type == type) result.push_back(kind.get());
    return result;
}

} // namespace engine
