/*
 * Keeps a material's property values under integer ids, next to its shader and keywords. The
 * overloads that take a name turn it into an id through Shader::PropertyToID and work on the same
 * values. Setting a shader, at construction or later, fills in its defaults for ids that have no
 * value yet, and the getters fall back to a neutral value for ids that still have none.
 */
#include "engine/rendering/Material.h"

#include "engine/rendering/Shader.h"

#include <algorithm>

namespace engine {

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
    ApplyShaderDefaults();
}

// Values and keywords are copied, so later changes to one material leave the other as it was,
// while both hold the same shader object. The name is carried over by hand because the Asset base
// starts afresh.
Material::Material(const Material& source)
    : Asset(), shader_(source.shader_), values_(source.values_), keywords_(source.keywords_) {
    SetName(source.name());
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = std::move(shader);
    ApplyShaderDefaults();
}

void Material::ApplyShaderDefaults() {
    // Without a shader there are no defaults, and the material holds just what is set on it.
    if (!shader_) return;
    for (const ShaderProperty& p : shader_->properties()) {
        const int id = Shader::PropertyToID(p.name);
        // Whatever has a value keeps it, and that includes defaults filled in from an earlier
        // shader: if that one gave "_Color" red, a new shader's white default is skipped.
        if (values_.Has(id)) continue;
        switch (p.type) {
        case ShaderPropertyType::Float:
            values_.SetFloat(id, p.defaultFloat);
            break;
        case ShaderPropertyType::Color:
        // Vectors are stored as colours, so a vector property is read back with GetColor.
        case ShaderPropertyType::Vector:
            values_.SetColor(id, p.defaultColor);
            break;
        case ShaderPropertyType::Matrix:
            values_.SetMatrix(id, Matrix4x4::identity());
            break;
        case ShaderPropertyType::Texture:
            // An entry is made even though it holds no texture, with offset 0 and scale 1, which
            // leave texture coordinates unchanged.
            values_.SetTexture(id, nullptr);
            values_.SetTextureOffset(id, Vector2(0, 0));
            values_.SetTextureScale(id, Vector2(1, 1));
            break;
        }
    }
}

int Material::ColorId() {
    // The id is looked up on the first call and kept, so color() and SetColor(Color) don't search
    // by name each time.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

void Material::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
float Material::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyToID(name));
}
float Material::GetFloat(int id) const {
    const float* v = values_.FindFloat(id);
    return v != nullptr ? *v : 0.0f;
}

void Material::SetColor(std::string_view name, Color value) {
    SetColor(Shader::PropertyToID(name), value);
}
Color Material::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}
Color Material::GetColor(int id) const {
    const Color* v = values_.FindColor(id);
    return v != nullptr ? *v : Color::clear();
}

void Material::SetMatrix(std::string_view name, const Matrix4x4& value) {
    values_.SetMatrix(Shader::PropertyToID(name), value);
}
Matrix4x4 Material::GetMatrix(std::string_view name) const {
    const Matrix4x4* v = values_.FindMatrix(Shader::PropertyToID(name));
    return v != nullptr ? *v : Matrix4x4::identity();
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}
std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}
std::shared_ptr<Texture2D> Material::GetTexture(int id) const {
    const auto* v = values_.FindTexture(id);
    // The pointer is to the stored shared_ptr, so no entry and an entry holding none both read as
    // none.
    return v != nullptr ? *v : nullptr;
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    SetTextureOffset(Shader::PropertyToID(name), offset);
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
    return GetTextureOffset(Shader::PropertyToID(name));
}
Vector2 Material::GetTextureOffset(int id) const {
    const Vector2* v = values_.FindTextureOffset(id);
    return v != nullptr ? *v : Vector2(0, 0);
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    SetTextureScale(Shader::PropertyToID(name), scale);
}
Vector2 Material::GetTextureScale(std::string_view name) const {
    return GetTextureScale(Shader::PropertyToID(name));
}
Vector2 Material::GetTextureScale(int id) const {
    const Vector2* v = values_.FindTextureScale(id);
    return v != nullptr ? *v : Vector2(1, 1);
}

bool Material::HasProperty(std::string_view name) const {
    // The shader is asked first; the stored values then cover properties it doesn't declare, such
    // as those kept from an earlier shader.
    if (shader_ && shader_->FindProperty(name) != nullptr) return true;
    return values_.Has(Shader::PropertyToID(name));
}

void Material::EnableKeyword(std::string_view keyword) {
    // Each keyword is listed once, in the order of enabling.
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// The shader and the name stay. The values are replaced and not merged, so one that only this
// material had is gone afterwards and its getter returns the fallback.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    values_ = other.values_;
    keywords_ = other.keywords_;
}

} // namespace engine
