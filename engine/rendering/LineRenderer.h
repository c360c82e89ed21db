#pragma once
#include "engine/math/Color.h"
#include "engine/rendering/Renderer.h"

#include <vector>

namespace engine {

// A strip through a list of points, its width and colour running from the start to the end.
// Points are in world space unless useWorldSpace is off (then in the object's space).
class LineRenderer : public Renderer {
  public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points are at the origin.
    void SetPositionCount(int count);
    // An index outside the points throws std::out_of_range.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }

    float startWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    Color startColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    Color endColor() const { return endColor_; }
    void SetEndColor(Color color) { endColor_ = color; }
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    Bounds bounds() const override;
    void CollectDrawItems(DrawCollector& collector) const override;
    void VisitFields(FieldVisitor& visitor) override;

  private:
    std::vector<Vector3> positions_{Vector3(0, 0, 0), Vector3(0, 0, 1)};
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
    bool useWorldSpace_ = true;
    bool loop_ = false;
    mutable std::vector<Vector3> worldPoints_; // this frame's points in world space
};

} // namespace engine
