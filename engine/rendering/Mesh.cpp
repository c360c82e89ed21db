/*
 * Stores a mesh's geometry and keeps its box in step with the vertices. Triangle indices are
 * checked only when they are set, against the vertices present then, so vertices go in before
 * triangles, and SetSubMeshCount comes before filling any submesh beyond the existing ones.
 * Texture coordinates, colours and normals are stored without comparing their number with the
 * vertices.
 */
#include "engine/rendering/Mesh.h"

#include "engine/Debug.h"

#include <algorithm>
#include <string>

namespace engine {

// The Asset part starts fresh instead of being copied, and only the name is carried over. A new
// field has to be added to this list, or copies made by MeshFilter::mesh() will lack it.
Mesh::Mesh(const Mesh& source)
    : Asset(), vertices_(source.vertices_), uv_(source.uv_), colors_(source.colors_),
      normals_(source.normals_), submeshes_(source.submeshes_), bounds_(source.bounds_) {
    SetName(source.name());
}

void Mesh::SetVertices(const std::vector<Vector3>& vertices) {
    vertices_ = vertices;
    RecalculateBounds();
}

void Mesh::SetUv(const std::vector<Vector2>& uv) {
    uv_ = uv;
}
void Mesh::SetColors(const std::vector<Color>& colors) {
    colors_ = colors;
}
void Mesh::SetNormals(const std::vector<Vector3>& normals) {
    normals_ = normals;
}

// Existing submeshes keep their triangles, new ones start empty and surplus ones are dropped from
// the end. At least one remains, so submesh 0 exists.
void Mesh::SetSubMeshCount(int count) {
    if (count < 1) count = 1;
    submeshes_.resize(static_cast<std::size_t>(count));
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    // Static, because the reference returned must outlive the call.
    static const std::vector<int> none;
    if (submesh < 0 || submesh >= subMeshCount()) return none;
    return submeshes_[static_cast<std::size_t>(submesh)];
}

// Every check comes before the assignment, so a refused list leaves the submesh's old triangles in
// place. An empty list passes and empties the submesh.
void Mesh::SetTriangles(const std::vector<int>& triangles, int submesh) {
    if (submesh < 0 || submesh >= subMeshCount()) {
        Debug::LogError("Mesh \"" + name() + "\": no submesh " + std::to_string(submesh) + " (it has " +
                        std::to_string(subMeshCount()) + ")");
        return;
    }
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Mesh \"" + name() + "\": " + std::to_string(triangles.size()) +
                        " triangle indices are not a whole number of triangles");
        return;
    }
    for (int index : triangles) {
        if (index < 0 || index >= vertexCount()) {
            Debug::LogError("Mesh \"" + name() + "\": triangle index " + std::to_string(index) +
                            " is outside its " + std::to_string(vertexCount()) + " vertices");
            return;
        }
    }
    submeshes_[static_cast<std::size_t>(submesh)] = triangles;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a vertex and not from zero keeps the origin out of the box: x values 5 and 8
    // give 5 to 8, not 0 to 8.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo.x = std::min(lo.x, v.x), lo.y = std::min(lo.y, v.y), lo.z = std::min(lo.z, v.z);
        hi.x = std::max(hi.x, v.x), hi.y = std::max(hi.y, v.y), hi.z = std::max(hi.z, v.z);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    colors_.clear();
    normals_.clear();
    submeshes_.assign(1, {});
    bounds_ = Bounds();
}

} // namespace engine
