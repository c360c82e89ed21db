#pragma once
#include "engine/rendering/MaterialProperties.h"

#include <memory>
#include <string_view>

namespace engine {

class Texture2D;

// Values laid over a renderer's materials for that renderer only, without copying the materials:
// a value in the block wins over the material's value of the same property.
class MaterialPropertyBlock {
  public:
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Color value);
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    // A property the block does not hold reads as 0, clear, identity or none.
    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Matrix4x4 GetMatrix(std::string_view name) const;
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;

    bool isEmpty() const { return values_.empty(); }
    void Clear() { values_.Clear(); }

    const MaterialProperties& values() const { return values_; }

  private:
    MaterialProperties values_;
};

} // namespace engine
