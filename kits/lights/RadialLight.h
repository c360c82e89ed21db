#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Mesh;
class MeshRenderer;
} // namespace engine

namespace lights {

// A 2D light shining from its object over a cone (a full circle at 360 degrees) up to its radius.
// An unrotated light faces down the screen; turning the object about z turns the cone. Each frame
// in which it moved, turned, changed or an obstructor changed, it works out what it lights (its
// outline, cut by the obstructors' edges) and draws that as a coloured, alpha-blended fan through
// the mesh renderer on its object, brightest at the centre and fading out at the radius, over the
// sprites below its sorting order. While enabled it is in the kit's list of lights.
class RadialLight : public engine::MonoBehaviour {
  public:
    // Alpha of the light's colour at its centre, as drawn; it fades to nothing at the radius.
    static constexpr float kCentreAlpha = 0.6f;

    float coneAngle() const { return coneAngle_; }
    void SetConeAngle(float degrees);
    float radius() const { return radius_; }
    // Also scales the light's object to (r, r, r).
    void SetRadius(float radius);
    engine::Color lightColor() const { return color_; }
    // The drawn light takes the new colour at once.
    void SetLightColor(engine::Color color);

    // The square around the light's circle in world space.
    engine::Rect worldBounds() const;
    // The cone's middle direction in degrees: the object's turn about z less 90, in [0, 360).
    float facing() const;

    // The game's sight tests on the cone. `angle` is a direction in degrees (0 along +x,
    // counter-clockwise) in [0, 360): inside when the light is a full circle (exactly 360), else
    // when it differs from the facing by strictly less than half the cone.
    bool IsAngleInCone(float angle) const;
    // Strictly nearer to the light's (x, y) than its radius.
    bool IsInRange(engine::Vector2 point) const;

    // The outline of what the light reaches, in the light's local space: for a cone its apex (the
    // light's own position) first, then the rim from the right border round to the left one; for a
    // full circle the rim alone. Up to date after `Refresh` (which the light runs every late update).
    const std::vector<engine::Vector3>& edgePoints() const { return edgePoints_; }
    // Works the outline and the drawn mesh out again when anything they depend on changed.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void Rebuild();

    float coneAngle_ = 360.0f;
    float radius_ = 1.0f;
    engine::Color color_ = engine::Color::white();
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 1000;

    std::vector<engine::Vector3> edgePoints_;
    std::shared_ptr<engine::Mesh> mesh_;
    engine::Ref<engine::MeshRenderer> renderer_;
    bool dirty_ = true;
    std::uint64_t builtVersion_ = 0;
    engine::Vector3 builtPosition_;
    engine::Quaternion builtRotation_;
    engine::Vector3 builtScale_;
};

} // namespace lights
