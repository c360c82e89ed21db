#pragma once
// Grids drawn as text for the pathfinding tests: the first line is the top row (largest y).
//   '.' open   '#' wall   'T' open with tag 31   'S' start   'E' end   'a'..'z' named open nodes
#include "kits/pathfinding/GridGraph.h"

#include <string>
#include <vector>

namespace pathfinding::testing {

struct GridMap {
    GridGraph graph;
    std::vector<std::string> rows;

    // Node size 1, the grid's lower-left corner at the origin, so node (x, y) sits at (x+.5, y+.5).
    explicit GridMap(std::vector<std::string> lines, NumNeighbours n = NumNeighbours::Eight, bool cut = false)
        : rows(std::move(lines)) {
        graph.width = static_cast<int>(rows.front().size());
        graph.depth = static_cast<int>(rows.size());
        graph.center = engine::Vector3(graph.width * 0.5f, graph.depth * 0.5f, 0.0f);
        graph.neighbours = n;
        graph.cutCorners = cut;
        graph.collision.collisionCheck = false;
        graph.Scan();
        for (int y = 0; y < graph.depth; ++y)
            for (int x = 0; x < graph.width; ++x) {
                const char c = At(x, y);
                graph.SetWalkable(graph.IndexOf(x, y), c != '#');
                if (c == 'T') graph.SetTag(graph.IndexOf(x, y), 31);
            }
        graph.RecalculateConnections(0, 0, graph.width - 1, graph.depth - 1);
        graph.RecalculateAreas();
    }
    char At(int x, int y) const { return rows[static_cast<std::size_t>(graph.depth - 1 - y)][x]; }
    int Find(char c) const {
        for (int y = 0; y < graph.depth; ++y)
            for (int x = 0; x < graph.width; ++x)
                if (At(x, y) == c) return graph.IndexOf(x, y);
        return -1;
    }
    engine::Vector3 Centre(char c) const { return graph.Position(Find(c)).ToVector3(); }
    // "x,y x,y ..." of a node list.
    std::string Cells(const std::vector<int>& nodes) const {
        std::string s;
        for (int n : nodes) {
            if (!s.empty()) s += ' ';
            s += std::to_string(graph.XOf(n)) + "," + std::to_string(graph.YOf(n));
        }
        return s;
    }
};

} // namespace pathfinding::testing
