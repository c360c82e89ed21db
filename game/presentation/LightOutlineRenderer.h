#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Renderer.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine {
class Material;
class Mesh;
} // namespace engine

namespace gloamwick {

// Put on a camera, draws a thin outline around what every 2D light of the level reaches, over
// the camera's picture: one batch of quads for all lights, in the light's colour at 40 % of its
// alpha. All instances share one line material, made by the first that starts and kept while any
// instance holds it.
class LightOutlineRenderer : public engine::Renderer {
  public:
    // Drawn after everything else of the camera's picture.
    static constexpr int kSortingOrder = 32767;

    int LineWidth = 3;

    // The material in use by the live instances, or none.
    static std::shared_ptr<engine::Material> LineMaterial() { return shared_.lock(); }

    // The quads of one light's outline into `vertices`, `colors` and `triangles`: a segment from
    // each point to the next, the last back to the first, so the outline closes through every
    // point. `toWorld` places a point of the light's space in the world; `halfWidth` is in world
    // units. Fewer than two points draw nothing.
    static void AppendOutline(std::span<const engine::Vector3> points,
                              const std::function<engine::Vector3(const engine::Vector3&)>& toWorld,
                              engine::Color color, float halfWidth, std::vector<engine::Vector3>& vertices,
                              std::vector<engine::Color>& colors, std::vector<int>& triangles);

    LightOutlineRenderer();
    // Takes its share of the line material (making it when no instance holds one).
    void Awake() override;
    // Gives its share back: the material goes with the last instance.
    void OnDestroy() override;
    void CollectDrawItems(engine::DrawCollector& collector) const override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    static inline std::weak_ptr<engine::Material> shared_;
    std::shared_ptr<engine::Material> material_;
    std::shared_ptr<engine::Mesh> mesh_;
};

} // namespace gloamwick
