/*
 * Projects a mask texture onto the materials of neighbouring renderers, using the mask object's
 * own position, turn and scale. The setters pass a change to the materials first and store the
 * field after. Refresh then works each frame in a fixed order: straighten the transform, gather
 * the materials, drop a mask shader whose name is taken by another, and project onto what is left.
 * ShaderA and ShaderB decide which materials count for the mode, the toggles and the projection,
 * and Start takes them from the palette when there is one.
 */
#include "game/presentation/SpriteMask.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace gloamwick {

GLOAMWICK_CLASS(SpriteMask, engine::MonoBehaviour) {}

namespace {

// In degrees. Small rounding in angles read back from the transform stays below this, so the guard
// does not rewrite the transform and log every frame.
constexpr float kTolerance = 0.01f;

bool Differs(float angle, float expected) {
    // DeltaAngle measures the shortest turn, so an angle set as -90 and read back as 270 differs
    // by 0 and not by 360.
    return std::fabs(engine::Mathf::DeltaAngle(angle, expected)) > kTolerance;
}

// Builds the keyword that goes with a toggle property: "_MaskToggle1" gives "_MASKTOGGLE1_ON". The
// lambda takes unsigned char because toupper is undefined for negative values.
std::string ToggleKeyword(std::string_view property) {
    std::string keyword(property);
    std::transform(keyword.begin(), keyword.end(), keyword.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return keyword + std::string(SpriteMask::kKeywordSuffix);
}

} // namespace

void SpriteMask::Start() {
    cachedTransform_ = transform();
    if (ColorPalette* palette = GameManager::ColorPalette()) {
        ShaderA = palette->MaskShaderA;
        ShaderB = palette->MaskShaderB;
    }
    // The mask texture is for making the level; the game does not show it by itself.
    if (auto* own = GetComponent<engine::Renderer>()) own->SetEnabled(false);
}

void SpriteMask::SetMode(SpriteMaskMode mode) {
    // mode_ must still hold the old mode here, because it tells ApplyOrientation which axis
    // carries the free turn. Storing the new mode first would read the wrong axis.
    ApplyOrientation(mode, mode_, flipped_);
    mode_ = mode;
}
void SpriteMask::SetFlipped(bool flipped) {
    ApplyOrientation(mode_, mode_, flipped);
    flipped_ = flipped;
}
void SpriteMask::SetShaderToggle1(bool on) {
    SetToggleOnMaterials(kToggle1, on);
    toggle1_ = on;
}
void SpriteMask::SetShaderToggle2(bool on) {
    SetToggleOnMaterials(kToggle2, on);
    toggle2_ = on;
}
void SpriteMask::SetShaderValue(float value) {
    SetFloatOnMaterials(kValueProperty, value);
    value_ = value;
}
void SpriteMask::SetShaderToggle3(bool on) {
    SetToggleOnMaterials(kToggle3, on);
    toggle3_ = on;
}

void SpriteMask::ApplyOrientation(int newMode, int oldMode, bool flipped) {
    engine::Transform* t = transform();
    const engine::Vector3 e = t->eulerAngles();
    // Going from mode 2 at (0, 0, 30) to mode 1 unflipped reads 30 from z and writes (90, 30, 0),
    // so the mask keeps its 30 degrees within the new plane.
    const float free = oldMode == 1 ? e.y : e.z; // the turn within the plane goes along
    switch (newMode) {
    case 0:
        t->SetEulerAngles({0, flipped ? -90.0f : 90.0f, free});
        break;
    case 1:
        t->SetEulerAngles({flipped ? -90.0f : 90.0f, free, 0});
        break;
    case 2:
        t->SetEulerAngles({0, flipped ? -180.0f : 0.0f, free});
        break;
    // A mode without a plane leaves the transform alone, and ApplyModeToMaterial turns it away
    // too, so the materials keep their last mode.
    default:
        break;
    }
    ApplyModeToMaterials(newMode);
}

bool SpriteMask::IsMaskShader(const engine::Material& material) const {
    const auto& shader = material.shader();
    // The null test is needed because Refresh can reset ShaderA or ShaderB; a material without a
    // shader would then compare equal to the empty one.
    return shader && (shader == ShaderA || shader == ShaderB);
}

// Walks the parent's whole subtree and returns non-owning pointers, so callers use them at once
// and do not keep them. A material used by several renderers is listed once and so written once
// per pass.
std::vector<engine::Material*> SpriteMask::MaskedMaterials() const {
    std::vector<engine::Material*> materials;
    const engine::Transform* parent = transform()->parent();
    if (parent == nullptr) return materials;
    for (engine::Renderer* renderer : parent->GetComponentsInChildren<engine::Renderer>()) {
        // The search from the parent finds the mask's own renderer as well. Its material is the
        // source of the tiling and offset that Project reads, so it must not become a target.
        if (renderer->gameObject() == gameObject()) continue;
        for (const auto& material : renderer->sharedMaterials())
            if (material && std::find(materials.begin(), materials.end(), material.get()) == materials.end())
                materials.push_back(material.get());
    }
    return materials;
}

void SpriteMask::ApplyModeToMaterials(int mode) {
    for (engine::Material* material : MaskedMaterials())
        ApplyModeToMaterial(mode, *material);
}

void SpriteMask::ApplyModeToMaterial(int mode, engine::Material& material) {
    // Without the range test, a mode such as 3 would match no keyword in the loop and switch all
    // three off.
    if (!IsMaskShader(material) || mode < 0 || mode > 2) return;
    material.SetFloat(kModeProperty, static_cast<float>(mode));
    // Leaves exactly one plane keyword on: mode 1 enables the second and disables the first and
    // third.
    for (int m = 0; m < 3; ++m) {
        if (m == mode)
            material.EnableKeyword(kModeKeywords[m]);
        else
            material.DisableKeyword(kModeKeywords[m]);
    }
}

void SpriteMask::SetToggleOnMaterials(std::string_view property, bool on) {
    for (engine::Material* material : MaskedMaterials())
        SetToggleOnMaterial(property, on, *material);
}

void SpriteMask::SetToggleOnMaterial(std::string_view property, bool on, engine::Material& material) {
    if (!IsMaskShader(material)) return;
    // The number and the keyword carry the same switch, so they change together.
    material.SetFloat(property, on ? 1.0f : 0.0f);
    if (on)
        material.EnableKeyword(ToggleKeyword(property));
    else
        material.DisableKeyword(ToggleKeyword(property));
}

void SpriteMask::SetFloatOnMaterials(std::string_view property, float value) {
    // Unlike the mode and the toggles, the value is written without asking IsMaskShader.
    for (engine::Material* material : MaskedMaterials())
        material->SetFloat(property, value);
}

void SpriteMask::SetRendererVisible(bool visible) {
    if (auto* own = GetComponent<engine::Renderer>()) own->SetEnabled(visible);
}

// Holds two of the three angles at what the mode and flip demand and leaves the third free. In
// mode 2 unflipped, (10, 0, 30) becomes (0, 0, 30). Project relies on this, since it reads just
// the free angle.
void SpriteMask::GuardOrientation() {
    engine::Transform* t = transform();
    const engine::Vector3 e = t->eulerAngles();
    switch (mode_) {
    case 0:
        if (Differs(e.x, 0) || Differs(e.y, flipped_ ? -90.0f : 90.0f)) {
            engine::Debug::Log("Sprite mask: turned back onto its plane");
            // 270 is the same turn as the -90 tested above.
            t->SetEulerAngles({0, flipped_ ? 270.0f : 90.0f, e.z});
        }
        break;
    case 1:
        if (Differs(e.x, flipped_ ? -90.0f : 90.0f) || Differs(e.z, 0)) {
            engine::Debug::Log("Sprite mask: turned back to lie flat");
            t->SetEulerAngles({flipped_ ? -90.0f : 90.0f, e.y, 0});
        }
        break;
    case 2:
        if (Differs(e.x, 0) || Differs(e.y, flipped_ ? -180.0f : 0.0f)) {
            engine::Debug::Log("Sprite mask: turned back onto its plane");
            t->SetEulerAngles({0, flipped_ ? -180.0f : 0.0f, e.z});
        }
        break;
    default:
        break;
    }
}

void SpriteMask::Refresh() {
    // Must come before the projection, which reads the angles this may correct.
    GuardOrientation();
    if (transform()->parent() == nullptr) return;
    const std::vector<engine::Material*> materials = MaskedMaterials();
    const auto* own = GetComponent<engine::Renderer>();
    for (engine::Material* material : materials) {
        // A second shader under a mask shader's name is not the mask's: stop treating either as one.
        for (std::shared_ptr<engine::Shader>* held : {&ShaderA, &ShaderB}) {
            // Compares identity first and name second, so the mask shader itself never counts as
            // its own double.
            if (*held && material->shader() && material->shader() != *held &&
                material->shader()->name() == (*held)->name()) {
                engine::Debug::Log("Sprite mask: another shader carries the name " + (*held)->name() +
                                   "; it is not masked any more");
                // Lets go of this mask's reference alone. From here IsMaskShader refuses that
                // shader for the later materials and frames, while a material handled earlier in
                // the loop keeps what it was given.
                held->reset();
            }
        }
        if (!IsMaskShader(*material)) continue;
        // Checked this late so that a mask with nothing to project onto may do without a renderer.
        if (own == nullptr)
            throw engine::NullReferenceException("SpriteMask on " + gameObject()->name() +
                                                 ": no renderer of its own");
        Project(*material, *own);
    }
}

void SpriteMask::Project(engine::Material& material, const engine::Renderer& own) {
    material.DisableKeyword(kScreenSpaceKeyword);
    const engine::Transform& t = *transform();
    const engine::Vector3 lossy = t.lossyScale();
    // The scale is inverse: a mask stretched to 4 gives 0.25, so its texture repeats less often
    // over the same distance.
    engine::Vector2 scale(1.0f / lossy.x, 1.0f / lossy.y);
    engine::Vector2 offset(0, 0);
    float sign = 1.0f, angle = 0.0f;
    const engine::Vector3 p = t.position(), e = t.eulerAngles();
    switch (mode_) {
    case 0:
        // Each plane takes the two world axes it spans, negated, to move the mask's position to
        // the origin before turning and scaling.
        offset = {-p.z, -p.y};
        // The sign mirrors the texture's horizontal scale and reverses the turn with it. Unflipped
        // with z at 30, it is -1 and the angle becomes -30. Mode 2 uses the opposite signs.
        sign = flipped_ ? 1.0f : -1.0f;
        angle = e.z * sign;
        break;
    case 1:
        offset = {-p.x, -p.z};
        angle = -e.y;
        break;
    case 2:
        offset = {-p.x, -p.y};
        sign = flipped_ ? -1.0f : 1.0f;
        angle = e.z * sign;
        break;
    default:
        // Without a plane the position and turn count as zero, but scale and offset are still
        // written below.
        break;
    }
    const auto shared = own.sharedMaterial();
    if (!shared)
        throw engine::NullReferenceException("SpriteMask on " + gameObject()->name() + ": no mask material");
    // The tiling and offset set on the mask's own material carry over into the projection.
    const engine::Vector2 ts = shared->mainTextureScale(), to = shared->mainTextureOffset();
    scale.x = scale.x * ts.x * sign;
    scale.y = scale.y * ts.y;
    // The position is turned the opposite way to the mask, and before scaling, because unequal x
    // and y scales applied first would skew it. For an angle of 90, (-2, 0) becomes (0, 2).
    const float theta = -angle * engine::Mathf::Deg2Rad;
    const float c = std::cos(theta), s = std::sin(theta);
    // Half the tiling puts the texture's middle on the mask's position. In mode 2 at (2, 3), with
    // scale and tiling 1 and no turn, this gives (-1.5, -2.5); world x 2 then lands on 2 - 1.5 =
    // 0.5.
    const engine::Vector2 final(ts.x * 0.5f + (c * offset.x - s * offset.y) * scale.x + to.x,
                                ts.y * 0.5f + (s * offset.x + c * offset.y) * scale.y + to.y);
    material.SetTextureOffset(kMaskTexture, final);
    material.SetTextureScale(kMaskTexture, scale);
    // Goes in as radians with the opposite sign to theta: an angle of 90 is written as about
    // 1.571.
    material.SetFloat(kRotationProperty, angle * 0.017453292f);
}

// The corners run lower left, lower right, upper left, upper right, and the triangles and texture
// coordinates depend on that order. Both triangles wind the same way, and the texture spans the
// quad once whatever its size.
void SpriteMask::BuildQuad(engine::Mesh& mesh, float minX, float maxX, float minY, float maxY) {
    mesh.SetVertices({{minX, minY, 0}, {maxX, minY, 0}, {minX, maxY, 0}, {maxX, maxY, 0}});
    mesh.SetTriangles({0, 2, 1, 2, 3, 1});
    mesh.SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh.SetUv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
}

engine::Vector3 SpriteMask::RotateByEuler(engine::Vector3 v, engine::Vector3 euler) {
    return engine::Quaternion::Euler(euler) * v;
}

void SpriteMask::VisitFields(engine::FieldVisitor& v) {
    // The visitor works on the fields directly and passes by the setters, so a value that changes
    // here is not pushed to the materials. The two shaders are left out, as Start supplies them.
    engine::MonoBehaviour::VisitFields(v);
    v.Field("mode", mode_);
    v.Field("Flipped", flipped_);
    v.Field("ShaderToggle1", toggle1_);
    v.Field("ShaderToggle2", toggle2_);
    v.Field("ShaderValue", value_);
    v.Field("ShaderToggle3", toggle3_);
}

} // namespace gloamwick
