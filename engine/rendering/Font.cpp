/*
 * Turns ".font" content files into Font assets: the loader registered at the end reads a name and
 * an optional material into a record, then builds the font from it.
 */
#include "engine/rendering/Font.h"

#include "engine/Serialization.h"
#include "engine/content/AssetFile.h"
#include "engine/content/AssetKinds.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"

namespace engine {

namespace {
struct FontFile {
    std::string name;
    std::shared_ptr<Material> material;
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("material", material);
    }
};

std::shared_ptr<Font> LoadFontFile(const AssetFile& file) {
    FontFile record;
    file.ReadFields(record);
    if (record.name.empty()) file.Fail("name", "a font needs a name");
    // The fallback material is made anew on each load, so fonts without one don't share it.
    if (!record.material) {
        record.material = std::make_shared<Material>(Shader::Find("Unlit/Transparent"));
        record.material->SetName(record.name + " Material");
    }
    return std::make_shared<Font>(record.name, record.material);
}
} // namespace

GLOAMWICK_ASSET_KIND(Font, ".font", LoadFontFile);

} // namespace engine
