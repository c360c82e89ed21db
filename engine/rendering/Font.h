#pragma once
#include "engine/Asset.h"

#include <memory>
#include <string>

namespace engine {

class Material;

// A font that texts are set in: the UI's Text and the world's TextMesh. A font is the name of an
// installed font family (the render back end finds it through the system's font configuration, with
// fallbacks for the scripts it lacks) and the material its texts are drawn with, which a TextMesh's
// renderer takes when the mesh changes font. Its size is kDefaultSize points.
//
// A ".font" content file names the font and may name its material:
//   {"name": "DejaVu Sans", "material": {"asset": "fonts/sans.mat"}}
// Without one the font gets a transparent unlit material of its own.
//
// The class is all inline, so the UI's texts can hold a font without linking the rendering library;
// only the loader lives in Font.cpp.
class Font : public Asset {
  public:
    Font() = default;
    explicit Font(std::string name, std::shared_ptr<Material> material = nullptr)
        : material_(std::move(material)) {
        SetName(std::move(name));
    }

    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    // Points per em; a TextMesh's em is this many times its characterSize world units.
    static constexpr int kDefaultSize = 16;

  private:
    std::shared_ptr<Material> material_;
};

} // namespace engine
