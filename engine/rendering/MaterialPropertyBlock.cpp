/*
 * Offers the block's values by property name: each call turns the name into an id with
 * Shader::PropertyToID and passes it to values_. The getters return copies and put a default in
 * place of a missing value, so only the Find methods behind values() tell a property that is not
 * set from one set to its default.
 */
#include "engine/rendering/MaterialPropertyBlock.h"

#include "engine/rendering/Shader.h"

namespace engine {

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    values_.SetFloat(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetColor(std::string_view name, Color value) {
    values_.SetColor(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetMatrix(std::string_view name, const Matrix4x4& value) {
    values_.SetMatrix(Shader::PropertyToID(name), value);
}
// A null texture is stored as an entry and makes the block non-empty, yet
// RenderGeometry::ApplyMaterial passes over it and keeps the material's main texture.
void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    values_.SetTexture(Shader::PropertyToID(name), std::move(texture));
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    const float* v = values_.FindFloat(Shader::PropertyToID(name));
    return v != nullptr ? *v : 0.0f;
}
Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    const Color* v = values_.FindColor(Shader::PropertyToID(name));
    return v != nullptr ? *v : Color::clear();
}
Matrix4x4 MaterialPropertyBlock::GetMatrix(std::string_view name) const {
    const Matrix4x4* v = values_.FindMatrix(Shader::PropertyToID(name));
    return v != nullptr ? *v : Matrix4x4::identity();
}
std::shared_ptr<Texture2D> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    const auto* v = values_.FindTexture(Shader::PropertyToID(name));
    return v != nullptr ? *v : nullptr;
}

} // namespace engine
