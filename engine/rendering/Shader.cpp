/*
 * Keeps the process-wide table of shaders by name and the numbering of property names. The table
 * is filled with the built-in shaders on first use; Register and LoadTable then add to it or
 * replace property lists, and Find only looks up. A shader here is a name with its declared
 * properties and their defaults, not program code. LoadTable reads a JSON array and passes each
 * entry to Register, while a ".shader" file only refers to a shader by name, so the table must
 * hold that shader before the file is loaded.
 */
#include "engine/rendering/Shader.h"

#include "engine/Serialization.h"
#include "engine/content/AssetFile.h"
#include "engine/content/AssetKinds.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <unordered_map>

namespace engine {

namespace {

std::vector<std::shared_ptr<Shader>> BuiltIns() {
    using T = ShaderPropertyType;
    // Tint defaults to white, which leaves colours unchanged when multiplied.
    const ShaderProperty color{"_Color", T::Color, 0.0f, Color::white()};
    const ShaderProperty mainTex{"_MainTex", T::Texture};
    // Shaders are Objects, so they are made here on first use, never during static start-up.
    return {
        std::make_shared<Shader>("Sprites/Default", std::vector<ShaderProperty>{mainTex, color}),
        std::make_shared<Shader>("Unlit/Texture", std::vector<ShaderProperty>{mainTex}),
        std::make_shared<Shader>("Unlit/Transparent", std::vector<ShaderProperty>{mainTex}),
        std::make_shared<Shader>("Unlit/Color", std::vector<ShaderProperty>{color}),
        std::make_shared<Shader>("UI/Default", std::vector<ShaderProperty>{mainTex, color}),
        // Skeleton meshes: textured, tinted by vertex colours.
        std::make_shared<Shader>("Skeleton/Default", std::vector<ShaderProperty>{mainTex, color}),
        // Sprites over their own silhouette in "_ShadowColor", moved by the two offsets (world units).
        std::make_shared<Shader>(
            "Sprites/Shadowed",
            std::vector<ShaderProperty>{mainTex,
                                        color,
                                        {"_ShadowColor", T::Color, 0.0f, Color(0, 0, 0, 0.5f)},
                                        {"_ShadowOffsetX", T::Float, 0.0f, Color()},
                                        {"_ShadowOffsetY", T::Float, 0.0f, Color()}}),
        // Camera image effects, drawn by the back ends as passes over the camera's picture: grey
        // by "_Amount" (1 wholly grey), twisted round a centre in viewport units by "_Angle"
        // degrees within the radii, and the colours' saturation (0 grey, 1 as they are).
        std::make_shared<Shader>("Hidden/GrayScale",
                                 std::vector<ShaderProperty>{{"_Amount", T::Float, 1.0f, Color()}}),
        std::make_shared<Shader>("Hidden/Vortex",
                                 std::vector<ShaderProperty>{{"_Angle", T::Float, 50.0f, Color()},
                                                             {"_RadiusX", T::Float, 0.4f, Color()},
                                                             {"_RadiusY", T::Float, 0.4f, Color()},
                                                             {"_CenterX", T::Float, 0.5f, Color()},
                                                             {"_CenterY", T::Float, 0.5f, Color()}}),
        std::make_shared<Shader>("Hidden/ColorCorrection",
                                 std::vector<ShaderProperty>{{"_Saturation", T::Float, 1.0f, Color()}}),
    };
}

std::unordered_map<std::string, std::shared_ptr<Shader>>& Table() {
    // The initialiser runs once, on the first call. Find and Register both come through here, so
    // the built-ins are in place before any other shader is added.
    static std::unordered_map<std::string, std::shared_ptr<Shader>> table = [] {
        std::unordered_map<std::string, std::shared_ptr<Shader>> t;
        for (auto& shader : BuiltIns())
            t.emplace(shader->name(), shader);
        return t;
    }();
    return table;
}

// The two members are inverses: names[ids[x]] is x for every name in the table. Entries are only
// ever added, which keeps an id valid for the rest of the run.
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};
PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

// The match is exact, so "color" is refused just as an unknown word is. `where` is the place in
// the source that the error message begins with.
ShaderPropertyType TypeFromText(const std::string& text, const std::string& where) {
    if (text == "Color") return ShaderPropertyType::Color;
    if (text == "Vector") return ShaderPropertyType::Vector;
    if (text == "Float") return ShaderPropertyType::Float;
    if (text == "Texture") return ShaderPropertyType::Texture;
    if (text == "Matrix") return ShaderPropertyType::Matrix;
    throw std::runtime_error(where + ": unknown property type \"" + text +
                             "\" (Color, Vector, Float, Texture or Matrix)");
}

} // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties)
    : properties_(std::move(properties)) {
    SetName(std::move(name));
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& table = Table();
    auto it = table.find(std::string(name));
    return it != table.end() ? it->second : nullptr;
}

std::shared_ptr<Shader> Shader::Register(std::string name, std::vector<ShaderProperty> properties) {
    auto& table = Table();
    // A known name keeps its Shader object and only has its property list replaced, so everyone
    // already holding the shader sees the new list. Pointers that FindProperty gave out earlier
    // pointed into the old list and must not be used after this.
    if (auto it = table.find(name); it != table.end()) {
        it->second->properties_ = std::move(properties);
        return it->second;
    }
    // The name is copied here because the next line still needs it as the key.
    auto shader = std::make_shared<Shader>(name, std::move(properties));
    table.emplace(std::move(name), shader);
    return shader;
}

// Works in two passes: every entry is read and checked into `read`, then all are registered.
// Messages carry the path to the faulty value, such as "table.json /0/properties/1/type" for the
// type of the first shader's second property. A name that appears twice ends up with the later
// entry's properties, and a built-in's name replaces the built-in's properties.
void Shader::LoadTable(std::string_view json, std::string_view sourceName) {
    const std::string source(sourceName);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(source + ": not valid JSON: " + e.what());
    }
    if (!doc.is_array()) throw std::runtime_error(source + ": the shader table must be a JSON array");
    // Read everything first, so a faulty table changes nothing.
    std::vector<std::pair<std::string, std::vector<ShaderProperty>>> read;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const std::string where = source + " /" + std::to_string(i);
        const auto& entry = doc[i];
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
            throw std::runtime_error(where + ": a shader needs a \"name\" text");
        // Unknown members are refused so that a misspelt "properties" gives an error instead of a
        // shader without properties.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "name" && it.key() != "properties")
                throw std::runtime_error(where + ": unknown member \"" + it.key() + "\"");
        std::vector<ShaderProperty> properties;
        // "properties" may be left out; the shader then declares none.
        if (entry.contains("properties")) {
            const auto& list = entry["properties"];
            if (!list.is_array()) throw std::runtime_error(where + "/properties: must be an array");
            for (std::size_t p = 0; p < list.size(); ++p) {
                const std::string pwhere = where + "/properties/" + std::to_string(p);
                const auto& prop = list[p];
                if (!prop.is_object() || !prop.contains("name") || !prop["name"].is_string() ||
                    !prop.contains("type") || !prop["type"].is_string())
                    throw std::runtime_error(pwhere + ": a property needs a \"name\" and a \"type\" text");
                ShaderProperty sp;
                sp.name = prop["name"].get<std::string>();
                sp.type = TypeFromText(prop["type"].get<std::string>(), pwhere + "/type");
                if (prop.contains("default")) {
                    const auto& d = prop["default"];
                    // The form of the default picks the field: a number sets defaultFloat, an
                    // array of three or four numbers sets defaultColor. The field not set keeps
                    // its initial value, as both do when there is no default.
                    if (d.is_number()) {
                        sp.defaultFloat = d.get<float>();
                    } else if (d.is_array() && (d.size() == 3 || d.size() == 4)) {
                        for (const auto& c : d)
                            if (!c.is_number())
                                throw std::runtime_error(pwhere +
                                                         "/default: colour channels must be numbers");
                        // Alpha is 1 when left out: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
                        sp.defaultColor = Color(d[0].get<float>(), d[1].get<float>(), d[2].get<float>(),
                                                d.size() == 4 ? d[3].get<float>() : 1.0f);
                    } else {
                        throw std::runtime_error(pwhere + "/default: a number or [r, g, b(, a)]");
                    }
                }
                properties.push_back(std::move(sp));
            }
        }
        read.emplace_back(entry["name"].get<std::string>(), std::move(properties));
    }
    // Nothing has touched the table up to here; any error above left by an exception.
    for (auto& [name, properties] : read)
        Register(name, std::move(properties));
}

// Gives a name its number on first request and the same number ever after. The first name asked
// for gets 0, the next new one 1, and asking for the first again gives 0. Numbers depend on the
// order of asking, so they mean nothing in another run and should not be saved.
int Shader::PropertyToID(std::string_view name) {
    PropertyNames& n = Names();
    std::string key(name);
    if (auto it = n.ids.find(key); it != n.ids.end()) return it->second;
    // Taken before the push, so the id is the index the name is about to get.
    const int id = static_cast<int>(n.names.size());
    n.names.push_back(key);
    n.ids.emplace(std::move(key), id);
    return id;
}

const std::string& Shader::IDToProperty(int id) {
    // Static because the function returns a reference, which must still be valid after the call
    // for an id out of range.
    static const std::string none;
    const PropertyNames& n = Names();
    return id >= 0 && id < static_cast<int>(n.names.size()) ? n.names[id] : none;
}

// Searches in declaration order, so the first of two equal names wins; null means the shader does
// not declare it. The pointer leads into this shader's own list.
const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    for (const auto& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

namespace {
// A ".shader" content file names a shader of the table, so fields can refer to it as an asset:
//   {"name": "Game/Mask"}
struct ShaderFile {
    std::string name;
    void VisitFields(FieldVisitor& v) { v.Field("name", name); }
};
std::shared_ptr<Shader> LoadShaderFile(const AssetFile& file) {
    ShaderFile record;
    file.ReadFields(record);
    // Yields the table's own shader, not a copy, so a field loaded from the file and a call to
    // Find share one object, and a later Register under that name reaches both.
    std::shared_ptr<Shader> shader = Shader::Find(record.name);
    if (!shader) file.Fail("name", "there is no shader \"" + record.name + "\"");
    return shader;
}
} // namespace

GLOAMWICK_ASSET_KIND(Shader, ".shader", LoadShaderFile);

} // namespace engine
