/*
 * Keeps a file's bytes unchanged and strips the byte-order mark when text is asked for; one loader
 * serves the six extensions.
 */
#include "engine/content/TextAsset.h"

#include "engine/content/AssetKinds.h"

namespace engine {

std::string TextAsset::text() const {
    // The mark is three bytes long. It is missing from the returned copy only, so bytes() still
    // includes it.
    if (bytes_.starts_with("\xEF\xBB\xBF")) return bytes_.substr(3);
    return bytes_;
}

namespace {
std::shared_ptr<TextAsset> LoadText(const AssetFile& file) {
    return std::make_shared<TextAsset>(file.text());
}
} // namespace

GLOAMWICK_ASSET_KIND(TextAsset, ".txt", LoadText);
GLOAMWICK_ASSET_KIND(TextAsset, ".json", LoadText);
GLOAMWICK_ASSET_KIND(TextAsset, ".bytes", LoadText);
GLOAMWICK_ASSET_KIND(TextAsset, ".csv", LoadText);
GLOAMWICK_ASSET_KIND(TextAsset, ".tsv", LoadText);
GLOAMWICK_ASSET_KIND(TextAsset, ".xml", LoadText);

} // namespace engine
