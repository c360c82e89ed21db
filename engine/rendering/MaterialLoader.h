#pragma once
#include <memory>

namespace engine {

class AssetFile;
class Material;

// Reads a material from a ".mat" content file: a shader by name and values for its properties.
//   {"shader": "Game/Highlight",
//    "floats": [{"name": "_Strength", "value": 0.5}],
//    "colors": [{"name": "_Color", "value": {"r": 1, "g": 0, "b": 0, "a": 1}}],
//    "textures": [{"name": "_MainTex", "texture": {"asset": "textures/glow.png"},
//                  "offset": {"x": 0, "y": 0}, "scale": {"x": 1, "y": 1}}],
//    "keywords": ["GLOW_ON"]}
// A shader the table does not have is a ContentException naming the file and "shader".
class MaterialLoader {
  public:
    static std::shared_ptr<Material> Load(const AssetFile& file);
};

} // namespace engine
