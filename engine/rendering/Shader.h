#pragma once
#include "engine/Asset.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ShaderPropertyType { Color, Vector, Float, Texture, Matrix };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    float defaultFloat = 0.0f;
    Color defaultColor = Color::white();
};

// A named shader of the engine's shader table. Drawing here is done by the render back end's own
// code, so a shader is its name and the properties (with defaults) a material made from it starts
// with. The table holds the engine's built-in shaders; content adds the game's own (LoadTable).
class Shader : public Asset {
  public:
    Shader(std::string name, std::vector<ShaderProperty> properties);

    // The shader of that name, or nullptr when the table has none (as the engine answers).
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Adds a shader to the table, or replaces the properties of the one of that name. The shader
    // object a name gives stays the same, so materials that hold it see the change.
    static std::shared_ptr<Shader> Register(std::string name, std::vector<ShaderProperty> properties);
    // Reads a table of shaders from JSON:
    //   [{"name": "Game/Highlight", "properties": [{"name": "_Strength", "type": "Float", "default": 0}]}]
    // Errors (std::runtime_error) name `sourceName` and the JSON path of the fault.
    static void LoadTable(std::string_view json, std::string_view sourceName);

    // The engine's number for a property name; the same name always gives the same number.
    static int PropertyToID(std::string_view name);
    static const std::string& IDToProperty(int id);

    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(std::string_view name) const;

  private:
    std::vector<ShaderProperty> properties_;
};

} // namespace engine
