#pragma once
#include "engine/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {
class Camera;
}

namespace lights {

class LightObstructor;
class RadialLight;

// What the kit's lights and obstructors share: the list of lights (enabled ones, in the order
// they were switched on), the list of obstructors, the one-sided segment test that both the light
// outlines and a guard's sight use, and the camera's world rectangle.
class LightSystem {
  public:
    // How far beyond the camera's view the kit still counts things as on screen, in world units.
    static constexpr float kCameraMargin = 1.0f;

    // Entries may be destroyed objects (they read as null); callers skip them.
    static const std::vector<engine::Ref<RadialLight>>& Lights();
    static const std::vector<engine::Ref<LightObstructor>>& Obstructors();

    // The segment test on x and y: with r = farEnd − origin and s = edgeEnd − edgeStart, no
    // crossing when r.x·s.y − r.y·s.x ≤ 0 (parallel, or crossing the edge from its back);
    // otherwise a crossing when the parameters along r and along s both lie in [0, 1], and then
    // `hit` (when given) is origin + (parameter along r)·r.
    static bool SegmentIntersect(const engine::Vector3& origin, const engine::Vector3& farEnd,
                                 const engine::Vector3& edgeStart, const engine::Vector3& edgeEnd,
                                 engine::Vector3* hit = nullptr);

    // The camera's view in world units, grown by `margin` on every side (the box around it when the
    // camera is turned).
    static engine::Rect CameraWorldRect(const engine::Camera& camera, float margin = kCameraMargin);

    // An angle in degrees brought into [0, 360) by adding or taking 360 as often as needed.
    static float NormalizeAngle(float degrees) {
        while (degrees < 0.0f)
            degrees += 360.0f;
        while (degrees >= 360.0f)
            degrees -= 360.0f;
        return degrees;
    }

    // Rectangles that share no more than an edge do not overlap (open intervals on both axes).
    static bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    }

    // The live obstructors whose box overlaps `area` (as Overlaps has it), in list order. Found
    // through a grid of the obstructors' boxes, so a light looks only at the walls near it.
    static void ObstructorsIn(const engine::Rect& area, std::vector<const LightObstructor*>& out);

    // Grows whenever an obstructor comes, goes or its edges change; lights redo their outlines then.
    // Reading it first brings every obstructor's edges up to date with its transform.
    static std::uint64_t ObstructorVersion();

  private:
    friend class LightObstructor;
    friend class RadialLight;
    static void Add(RadialLight* light);
    static void Remove(RadialLight* light);
    static void Add(LightObstructor* obstructor);
    static void Remove(LightObstructor* obstructor);
    static void ObstructorsChanged() { ++obstructorVersion_; }

    static inline std::uint64_t obstructorVersion_ = 1;
    static inline std::uint64_t checkedAtChange_ = 0;
};

} // namespace lights
