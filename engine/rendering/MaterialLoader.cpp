/*
 * Turns a material content file into a live material. The record types only carry the file's
 * fields: Load fills a MaterialRecord through VisitFields, looks up the shader by name, then hands
 * each value to the material's own setters. The shader has to be found first, because the material
 * is built around it.
 */
#include "engine/rendering/MaterialLoader.h"

#include "engine/Serialization.h"
#include "engine/content/AssetFile.h"
#include "engine/content/AssetKinds.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"

namespace engine {

namespace {

struct FloatRecord {
    std::string name;
    float value = 0.0f;
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("value", value);
    }
};
struct ColorRecord {
    std::string name;
    Color value = Color::white();
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("value", value);
    }
};
struct TextureRecord {
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Vector2 offset;
    // One on both axes leaves the texture at its own size; the setter below receives this value
    // unless reading replaces it.
    Vector2 scale{1, 1};
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("texture", texture);
        v.Field("offset", offset);
        v.Field("scale", scale);
    }
};
struct MaterialRecord {
    std::string shader;
    std::vector<FloatRecord> floats;
    std::vector<ColorRecord> colors;
    std::vector<TextureRecord> textures;
    std::vector<std::string> keywords;
    void VisitFields(FieldVisitor& v) {
        v.Field("shader", shader);
        v.Field("floats", floats);
        v.Field("colors", colors);
        v.Field("textures", textures);
        v.Field("keywords", keywords);
    }
};

} // namespace

std::shared_ptr<Material> MaterialLoader::Load(const AssetFile& file) {
    MaterialRecord r;
    file.ReadFields(r);
    std::shared_ptr<Shader> shader = Shader::Find(r.shader);
    // Ends the load with the exception the header promises, so no material is built around a null
    // shader.
    if (!shader) file.Fail("shader", "there is no shader \"" + r.shader + "\"");
    auto material = std::make_shared<Material>(shader);
    material->SetName(file.path());
    for (const FloatRecord& f : r.floats)
        material->SetFloat(f.name, f.value);
    for (const ColorRecord& c : r.colors)
        material->SetColor(c.name, c.value);
    // Texture, offset and scale are three separate settings under one property name. All three are
    // passed on for each record, so a texture that stayed null is set as null too.
    for (const TextureRecord& t : r.textures) {
        material->SetTexture(t.name, t.texture);
        material->SetTextureOffset(t.name, t.offset);
        material->SetTextureScale(t.name, t.scale);
    }
    for (const std::string& k : r.keywords)
        material->EnableKeyword(k);
    return material;
}

GLOAMWICK_ASSET_KIND(Material, ".mat", MaterialLoader::Load);

} // namespace engine
