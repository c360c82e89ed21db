#pragma once
#include "engine/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

// Triangles over a list of vertices, with texture coordinates, colours and normals per vertex, in
// one or more submeshes (each drawn with its own material). Skeletons and quads are meshes. The
// setters copy into the mesh's own lists, so a mesh rebuilt every frame keeps its storage.
class Mesh : public Asset {
  public:
    Mesh() = default;
    Mesh(const Mesh& source);
    Mesh& operator=(const Mesh&) = delete;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(const std::vector<Vector3>& vertices);
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUv(const std::vector<Vector2>& uv);
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(const std::vector<Color>& colors);
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(const std::vector<Vector3>& normals);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void SetSubMeshCount(int count);
    // Submesh 0's triangles.
    const std::vector<int>& triangles() const { return GetTriangles(0); }
    void SetTriangles(const std::vector<int>& triangles) { SetTriangles(triangles, 0); }
    const std::vector<int>& GetTriangles(int submesh) const;
    // Refused with an error in the log when an index reaches past the vertices or the count is not
    // a multiple of three; a submesh past the count is refused the same way.
    void SetTriangles(const std::vector<int>& triangles, int submesh);

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    void Clear();

  private:
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<Vector3> normals_;
    std::vector<std::vector<int>> submeshes_{std::vector<int>{}};
    Bounds bounds_;
};

} // namespace engine
