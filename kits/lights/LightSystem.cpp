/*
 * Keeps the shared lists of lights and obstructors and answers which obstructors lie near an area.
 * ObstructorsIn first asks for the current version, which lets moved obstructors rebuild their
 * edges, and refills its grid only when that version has changed. The grid stores list indices, so
 * a change to the obstructor list must raise the version, as Add and Remove do. The segment test
 * and the camera rectangle are plain calculations that touch none of this state.
 */
#include "kits/lights/LightSystem.h"

#include "engine/Transform.h"
#include "engine/rendering/Camera.h"
#include "kits/lights/LightObstructor.h"
#include "kits/lights/RadialLight.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace lights {

namespace {

std::vector<engine::Ref<RadialLight>>& LightList() {
    static std::vector<engine::Ref<RadialLight>> lights;
    return lights;
}
std::vector<engine::Ref<LightObstructor>>& ObstructorList() {
    static std::vector<engine::Ref<LightObstructor>> obstructors;
    return obstructors;
}

// Obstructors by the grid cells their boxes cover, rebuilt when any obstructor changes.
struct ObstructorGrid {
    static constexpr float kCell = 8.0f;
    // The system's version starts at 1, so the first query always fills the grid.
    std::uint64_t version = 0;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells; // indices into the list
    std::vector<std::uint32_t> stamps;
    std::vector<std::uint32_t> found;
    std::uint32_t query = 0;

    // Floor keeps cells even across zero: -1 falls in cell -1, where a plain cast would put it in
    // cell 0 together with 1.
    static std::int32_t Cell(float v) { return static_cast<std::int32_t>(std::floor(v / kCell)); }
    static std::uint64_t Key(std::int32_t x, std::int32_t y) {
        // y goes through 32 bits unsigned first; otherwise a negative y would sign-extend and
        // overwrite the half that holds x.
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(y);
    }
    template <class F> static void Cover(const engine::Rect& r, const F& visit) {
        // Both end cells are included, so a box from x 7 to 17 covers columns 0, 1 and 2.
        for (std::int32_t x = Cell(r.xMin()); x <= Cell(r.xMax()); ++x)
            for (std::int32_t y = Cell(r.yMin()); y <= Cell(r.yMax()); ++y)
                visit(Key(x, y));
    }
};

ObstructorGrid& Grid() {
    static ObstructorGrid grid;
    return grid;
}

template <class T> void Drop(std::vector<engine::Ref<T>>& list, const T* object) {
    // Also clears out destroyed entries. Add calls this first, so an object is listed once and
    // adding it again moves it to the end.
    std::erase_if(list,
                  [object](const engine::Ref<T>& r) { return r.get() == nullptr || r.get() == object; });
}

} // namespace

const std::vector<engine::Ref<RadialLight>>& LightSystem::Lights() {
    return LightList();
}
const std::vector<engine::Ref<LightObstructor>>& LightSystem::Obstructors() {
    return ObstructorList();
}

void LightSystem::Add(RadialLight* light) {
    Drop(LightList(), light);
    LightList().emplace_back(light);
}
void LightSystem::Remove(RadialLight* light) {
    Drop(LightList(), light);
}
void LightSystem::Add(LightObstructor* obstructor) {
    Drop(ObstructorList(), obstructor);
    ObstructorList().emplace_back(obstructor);
    ObstructorsChanged();
}
void LightSystem::Remove(LightObstructor* obstructor) {
    Drop(ObstructorList(), obstructor);
    ObstructorsChanged();
}

bool LightSystem::SegmentIntersect(const engine::Vector3& origin, const engine::Vector3& farEnd,
                                   const engine::Vector3& edgeStart, const engine::Vector3& edgeEnd,
                                   engine::Vector3* hit) {
    const float rx = farEnd.x - origin.x, ry = farEnd.y - origin.y;
    const float sx = edgeEnd.x - edgeStart.x, sy = edgeEnd.y - edgeStart.y;
    const float denom = rx * sy - ry * sx;
    // Zero covers parallel segments and ones without length, so the divisions below are never by
    // zero.
    if (denom <= 0.0f) return false;
    const float qx = edgeStart.x - origin.x, qy = edgeStart.y - origin.y;
    // From (0, 0) to (4, 0) against an edge from (2, -1) to (2, 1), denom is 8 and t and u are
    // both 0.5, so the hit is (2, 0). Swapping the edge's ends makes denom -8 and gives no hit.
    const float t = (qx * sy - qy * sx) / denom; // along r
    const float u = (qx * ry - qy * rx) / denom; // along s
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) return false;
    if (hit != nullptr)
        *hit = engine::Vector3(origin.x + t * rx, origin.y + t * ry, origin.z + t * (farEnd.z - origin.z));
    return true;
}

engine::Rect LightSystem::CameraWorldRect(const engine::Camera& camera, float margin) {
    const engine::Transform& t = *camera.transform();
    const float halfHeight = camera.orthographicSize();
    const float halfWidth = halfHeight * camera.aspect();
    const float turn = t.eulerAngles().z * 3.14159265358979323846f / 180.0f;
    const float c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
    // Half height 5 and aspect 2 give half extents 10 by 5; after a quarter turn and with margin 1
    // they become 6 by 11.
    const float ex = halfWidth * c + halfHeight * s + margin, ey = halfWidth * s + halfHeight * c + margin;
    const engine::Vector3 p = t.position();
    return engine::Rect::MinMaxRect(p.x - ex, p.y - ey, p.x + ex, p.y + ey);
}

void LightSystem::ObstructorsIn(const engine::Rect& area, std::vector<const LightObstructor*>& out) {
    out.clear();
    // Must come before the grid and bounds are read, since it may rebuild obstructors.
    const std::uint64_t version = ObstructorVersion();
    const auto& list = ObstructorList();
    ObstructorGrid& grid = Grid();
    if (grid.version != version) {
        grid.version = version;
        for (auto& [key, indices] : grid.cells)
            indices.clear();
        for (std::uint32_t i = 0; i < list.size(); ++i)
            if (const LightObstructor* o = list[i].get(); o != nullptr && !o->edges().empty())
                ObstructorGrid::Cover(o->bounds(), [&](std::uint64_t key) { grid.cells[key].push_back(i); });
        grid.stamps.assign(list.size(), 0);
        grid.query = 0;
    }
    ++grid.query;
    grid.found.clear();
    ObstructorGrid::Cover(area, [&](std::uint64_t key) {
        const auto cell = grid.cells.find(key);
        if (cell == grid.cells.end()) return;
        // An obstructor spanning several cells turns up in each; its stamp lets it in once per
        // query.
        for (std::uint32_t i : cell->second)
            if (grid.stamps[i] != grid.query) {
                grid.stamps[i] = grid.query;
                grid.found.push_back(i);
            }
    });
    // Cells are visited by position, so sorting the indices restores list order.
    std::sort(grid.found.begin(), grid.found.end());
    for (std::uint32_t i : grid.found)
        if (const LightObstructor* o = list[i].get(); o != nullptr && Overlaps(o->bounds(), area))
            out.push_back(o);
}

std::uint64_t LightSystem::ObstructorVersion() {
    // Edges follow their transforms; nothing to look at while no transform anywhere has changed.
    const std::uint64_t change = engine::Transform::changeCount();
    if (change != checkedAtChange_) {
        checkedAtChange_ = change;
        for (const auto& ref : ObstructorList())
            if (LightObstructor* o = ref.get()) o->FollowTransform();
    }
    return obstructorVersion_;
}

} // namespace lights
