#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Material;
class Mesh;
class Renderer;
class Shader;
class Transform;
} // namespace engine

namespace gloamwick {

// The plane a sprite mask lies in: 0 faces along world x (its texture on the z–y plane), 1 lies
// flat along world y (x–z), 2 faces the camera along world z (x–y). Other values are kept but
// have no plane.
using SpriteMaskMode = int;

// Masks the sprites beside it with a texture: every frame it lines the mask texture of the
// materials of the renderers under its parent up with itself in the world (offset, scale and
// turn), for the materials whose shader is one of the palette's two mask shaders, and pushes its
// mode and options into them as properties and keywords. Its own renderer, which shows the mask
// texture while a level is made, is hidden once the game runs.
class SpriteMask : public engine::MonoBehaviour {
  public:
    // The mask shaders' contract.
    static constexpr std::string_view kModeProperty = "_MaskMode";
    static constexpr std::string_view kModeKeywords[3] = {"MASK_PLANE_ZY", "MASK_PLANE_XZ", "MASK_PLANE_XY"};
    static constexpr std::string_view kToggle1 = "_MaskToggle1";
    static constexpr std::string_view kToggle2 = "_MaskToggle2";
    static constexpr std::string_view kToggle3 = "_MaskToggle3";
    static constexpr std::string_view kValueProperty = "_MaskValue";
    static constexpr std::string_view kKeywordSuffix = "_ON";
    static constexpr std::string_view kScreenSpaceKeyword = "MASK_SCREEN_SPACE";
    static constexpr std::string_view kMaskTexture = "_MaskTex";
    static constexpr std::string_view kRotationProperty = "_MaskRotation";

    std::shared_ptr<engine::Shader> ShaderA;
    std::shared_ptr<engine::Shader> ShaderB;

    SpriteMaskMode Mode() const { return mode_; }
    void SetMode(SpriteMaskMode mode);
    bool Flipped() const { return flipped_; }
    void SetFlipped(bool flipped);
    bool ShaderToggle1() const { return toggle1_; }
    void SetShaderToggle1(bool on);
    bool ShaderToggle2() const { return toggle2_; }
    void SetShaderToggle2(bool on);
    float ShaderValue() const { return value_; }
    void SetShaderValue(float value);
    bool ShaderToggle3() const { return toggle3_; }
    void SetShaderToggle3(bool on);

    void Start() override;
    // The projection runs every frame: the engine flags a transform as changed when it is made, and
    // the mask never clears the flag.
    void LateUpdate() override { Refresh(); }
    void Refresh();

    void ApplyOrientation(int newMode, int oldMode, bool flipped);
    void ApplyModeToMaterials(int mode);
    void ApplyModeToMaterial(int mode, engine::Material& material);
    void SetToggleOnMaterials(std::string_view property, bool on);
    void SetToggleOnMaterial(std::string_view property, bool on, engine::Material& material);
    void SetFloatOnMaterials(std::string_view property, float value);
    void SetRendererVisible(bool visible);

    // The distinct materials of the renderers under the mask's parent (not the mask's own), in the
    // order met; none without a parent.
    std::vector<engine::Material*> MaskedMaterials() const;

    static void BuildQuad(engine::Mesh& mesh, float minX, float maxX, float minY, float maxY);
    static engine::Vector3 RotateByEuler(engine::Vector3 v, engine::Vector3 euler);

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    bool IsMaskShader(const engine::Material& material) const;
    void GuardOrientation();
    void Project(engine::Material& material, const engine::Renderer& own);

    SpriteMaskMode mode_ = 2;
    bool flipped_ = false;
    bool toggle1_ = false;
    bool toggle2_ = false;
    float value_ = 0.01f;
    bool toggle3_ = false;
    engine::Ref<engine::Transform> cachedTransform_;
};

} // namespace gloamwick
