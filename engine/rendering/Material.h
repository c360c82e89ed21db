#pragma once
#include "engine/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/MaterialProperties.h"
#include "engine/rendering/Matrix4x4.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Shader;
class Texture2D;

// A shader with values for its properties. Renderers share materials (sharedMaterial) or own a
// copy of their own (Renderer::material). "_Color" and "_MainTex" are the colour and main texture.
class Material : public Asset {
  public:
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy of another material: the same shader, values and keywords (new Material(source)).
    Material(const Material& source);
    Material& operator=(const Material&) = delete;

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    // Keeps the values already set; properties of the new shader that have none get its defaults.
    void SetShader(std::shared_ptr<Shader> shader);

    Color color() const { return GetColor(ColorId()); }
    void SetColor(Color color) { SetColor(ColorId(), color); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(MainTexId()); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(MainTexId(), std::move(texture)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(MainTexId()); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset(MainTexId(), offset); }
    Vector2 mainTextureScale() const { return GetTextureScale(MainTexId()); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale(MainTexId(), scale); }

    // Values by property name or by Shader::PropertyToID. A value that was never set and that the
    // shader does not declare reads as 0, clear, identity or none.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value) { values_.SetFloat(id, value); }
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(std::string_view name, Color value);
    void SetColor(int id, Color value) { values_.SetColor(id, value); }
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const;
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    Matrix4x4 GetMatrix(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    void SetTexture(int id, std::shared_ptr<Texture2D> texture) {
        values_.SetTexture(id, std::move(texture));
    }
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    std::shared_ptr<Texture2D> GetTexture(int id) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    void SetTextureOffset(int id, Vector2 offset) { values_.SetTextureOffset(id, offset); }
    Vector2 GetTextureOffset(std::string_view name) const;
    Vector2 GetTextureOffset(int id) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    void SetTextureScale(int id, Vector2 scale) { values_.SetTextureScale(id, scale); }
    Vector2 GetTextureScale(std::string_view name) const;
    Vector2 GetTextureScale(int id) const;
    // Declared by the shader or given a value.
    bool HasProperty(std::string_view name) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

    void CopyPropertiesFromMaterial(const Material& other);

    const MaterialProperties& values() const { return values_; }

    static int ColorId();
    static int MainTexId();

  private:
    void ApplyShaderDefaults();

    std::shared_ptr<Shader> shader_;
    MaterialProperties values_;
    std::vector<std::string> keywords_;
};

} // namespace engine
