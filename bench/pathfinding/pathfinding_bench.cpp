// Searches on a 256 x 256 grid with 30 % random walls: the kit's A* and Boost Graph's astar_search
// run the same 1,000 point-to-point searches with the same step costs and the same octile
// heuristic (and must agree on every cost). Then a graph update over an 8 x 8 area of a 64 x 64
// graph against a full scan of a level-sized (256 x 256) grid, both with the physics check. The
// ratios are printed at the end.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "kits/pathfinding/GridGraph.h"
#include "kits/pathfinding/PathSearch.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

// Counts heap allocations, to show that a warm search allocates nothing. The replacements pair
// malloc with free; the compiler's pairing check does not see through the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long long> allocations{0};
// Zero sizes ask for one byte, since malloc(0) may return null, which would be taken here for a
// failed allocation. The default array form calls this one, so vectors and arrays are both
// counted.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// With sized deallocation the compiler may call this form instead, so it too must end in free, to
// match the malloc above.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using pathfinding::GridGraph;
using pathfinding::PathSearch;

// The search grid therefore has 256 * 256 = 65,536 nodes. The full-scan level uses the same side
// length.
constexpr int kSize = 256;
constexpr int kSearches = 1000;
constexpr int kWallLayer = 8;

// Holds the grid and the search pairs that both searchers share. The generator has a fixed seed,
// so walls and pairs do not change from one iteration to the next.
struct Fixture {
    GridGraph graph;
    std::vector<std::pair<int, int>> pairs;

    Fixture() {
        graph.width = graph.depth = kSize;
        graph.center = engine::Vector3(kSize * 0.5f, kSize * 0.5f, 0);
        // With the check off, Scan does not look for colliders, and the walls come from the random
        // numbers below alone.
        graph.collision.collisionCheck = false;
        graph.Scan();
        std::mt19937 rng(20);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        // unit is even over 0 to 1, so about 30 % of the nodes become walls: a draw of 0.29 blocks
        // the node, 0.30 leaves it walkable.
        for (int i = 0; i < graph.CountNodes(); ++i)
            graph.SetWalkable(i, unit(rng) >= 0.3f);
        // Walkability has just changed under the scanned graph, so the connections are rebuilt
        // first and the areas after them. The area numbers are read right below, and BoostFixture
        // later copies the connections.
        graph.RecalculateConnections(0, 0, kSize - 1, kSize - 1);
        graph.RecalculateAreas();
        // Pairs within the largest area, so that every search has a path to find.
        std::vector<int> areaSize(static_cast<std::size_t>(graph.AreaCount()) + 1, 0);
        for (int i = 0; i < graph.CountNodes(); ++i)
            ++areaSize[graph.Area(i)];
        // The choice starts at area 1, so nodes numbered 0 never supply a search pair. On a tie
        // the lower area number stays, because only a strictly larger area replaces it.
        std::uint32_t main = 1;
        for (std::uint32_t a = 1; a < areaSize.size(); ++a)
            if (areaSize[a] > areaSize[main]) main = a;
        std::vector<int> nodes;
        for (int i = 0; i < graph.CountNodes(); ++i)
            if (graph.Area(i) == main) nodes.push_back(i);
        // Both ends of the range are inclusive, hence the - 1. The list must not be empty, or the
        // unsigned subtraction would wrap.
        std::uniform_int_distribution<std::size_t> pick(0, nodes.size() - 1);
        // Start and goal are drawn independently, so a pair may name the same node twice. Both
        // searches must then report a cost of 0 to agree.
        for (int i = 0; i < kSearches; ++i)
            pairs.emplace_back(nodes[pick(rng)], nodes[pick(rng)]);
    }
};

// Built on the first call and kept until exit. A benchmark that must not time the construction has
// to call this, directly or through B(), before its loop.
Fixture& F() {
    static Fixture fixture;
    return fixture;
}

// The same grid as a Boost Graph, each connection one undirected edge with the kit's step cost.
using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                         boost::property<boost::edge_weight_t, std::uint32_t>>;
using Vertex = boost::graph_traits<BoostGraph>::vertex_descriptor;

// Vertex numbers equal the kit's node indices, which is why the search code can cast between the
// two without a lookup table. The vectors are the search's working maps, one entry per vertex.
struct BoostFixture {
    BoostGraph graph;
    std::vector<Vertex> predecessor;
    std::vector<std::uint32_t> distance, rank;
    std::vector<boost::default_color_type> colour;

    BoostFixture() : graph(static_cast<std::size_t>(F().graph.CountNodes())) {
        const GridGraph& g = F().graph;
        // A connection is visible from both of its nodes, but an undirected edge may be added only
        // once, so it is taken from the lower index. Between nodes 5 and 6 it is added at i = 5
        // and skipped at i = 6. Directions 0 to 3 get the straight cost, 4 to 7 the diagonal one.
        for (int i = 0; i < g.CountNodes(); ++i)
            for (int dir = 0; dir < 8; ++dir)
                if (g.HasConnection(i, dir) && g.Neighbour(i, dir) > i)
                    boost::add_edge(static_cast<Vertex>(i), static_cast<Vertex>(g.Neighbour(i, dir)),
                                    dir < 4 ? g.StraightCost() : g.DiagonalCost(), graph);
        // Sized once here. The reset before each search only refills these vectors, so it does not
        // allocate.
        const auto n = boost::num_vertices(graph);
        predecessor.resize(n);
        distance.resize(n);
        rank.resize(n);
        colour.resize(n);
    }
};

BoostFixture& B() {
    static BoostFixture fixture;
    return fixture;
}

// Thrown to leave astar_search once the goal is reached, as the algorithm has no return value or
// flag for stopping early.
struct FoundGoal {};
struct GoalVisitor : boost::default_astar_visitor {
    Vertex goal;
    explicit GoalVisitor(Vertex g) : goal(g) {}
    // Called when a vertex is taken off the queue, not when it is first seen. With a consistent
    // heuristic its distance is final by then, so stopping here still gives the cheapest cost.
    void examine_vertex(Vertex u, const BoostGraph&) const {
        if (u == goal) throw FoundGoal{};
    }
};
// Asks the kit's graph for the estimate, so it is in the same integer units as the edge costs and
// both searchers are guided alike.
struct Octile : boost::astar_heuristic<BoostGraph, std::uint32_t> {
    int goal;
    explicit Octile(int g) : goal(g) {}
    std::uint32_t operator()(Vertex v) const { return F().graph.Heuristic(static_cast<int>(v), goal); }
};

// Expects the maps to be reset already, because the no_init form uses them as they are;
// BoostSearchFresh does that. The exception is the successful way out. If the queue runs empty
// without meeting the goal, the result is 0.
std::uint32_t BoostSearch(int start, int goal) {
    BoostFixture& b = B();
    try {
        // No weight map is passed, so the search reads the edge_weight property stored with each
        // edge.
        boost::astar_search_no_init(b.graph, static_cast<Vertex>(start), Octile(goal),
                                    boost::visitor(GoalVisitor(static_cast<Vertex>(goal)))
                                        .predecessor_map(boost::make_iterator_property_map(
                                            b.predecessor.begin(), boost::get(boost::vertex_index, b.graph)))
                                        .distance_map(boost::make_iterator_property_map(
                                            b.distance.begin(), boost::get(boost::vertex_index, b.graph)))
                                        .rank_map(boost::make_iterator_property_map(
                                            b.rank.begin(), boost::get(boost::vertex_index, b.graph)))
                                        .color_map(boost::make_iterator_property_map(
                                            b.colour.begin(), boost::get(boost::vertex_index, b.graph))));
    } catch (const FoundGoal&) {
        return b.distance[static_cast<std::size_t>(goal)];
    }
    return 0;
}

// Resets the whole of each map, not just the nodes the last search touched, and this cost is part
// of the measured time. Infinite distances let the first path to a vertex win, white marks it
// undiscovered, and a vertex that is its own predecessor has none. The start gets distance 0, so
// its rank is 0 plus the heuristic.
std::uint32_t BoostSearchFresh(int start, int goal) {
    BoostFixture& b = B();
    const auto inf = std::numeric_limits<std::uint32_t>::max();
    std::fill(b.distance.begin(), b.distance.end(), inf);
    std::fill(b.rank.begin(), b.rank.end(), inf);
    std::fill(b.colour.begin(), b.colour.end(), boost::white_color);
    for (std::size_t i = 0; i < b.predecessor.size(); ++i)
        b.predecessor[i] = i;
    b.distance[static_cast<std::size_t>(start)] = 0;
    b.rank[static_cast<std::size_t>(start)] = F().graph.Heuristic(start, goal);
    return BoostSearch(start, goal);
}

// The caller passes in search and out so that their storage survives from one round to the next.
// The checksum may wrap, as it only keeps the costs in use.
void RunKit(PathSearch& search, std::vector<int>& out, std::uint32_t& checksum) {
    for (const auto& [s, e] : F().pairs) {
        search.Run(F().graph, s, e, -1, false, out);
        checksum += search.Cost();
    }
}

void BM_KitAstar1000(benchmark::State& state) {
    PathSearch search;
    std::vector<int> out;
    std::uint32_t checksum = 0;
    RunKit(search, out, checksum); // warm-up: the arrays grow to the graph once
    // Read after the warm-up, so growth of the arrays is left out. The difference is spread over
    // runs * 1,000 searches: 500 allocations in 2 runs would show as 0.25.
    const long long before = allocations.load();
    long long runs = 0;
    for (auto _ : state) {
        RunKit(search, out, checksum);
        ++runs;
    }
    benchmark::DoNotOptimize(checksum);
    state.counters["allocs_per_search"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(runs * kSearches);
}
BENCHMARK(BM_KitAstar1000)->Unit(benchmark::kMillisecond);

void BM_BoostAstar1000(benchmark::State& state) {
    std::uint32_t checksum = 0;
    // Builds both fixtures before the timed loop, as the Boost graph is made from F()'s grid.
    B();
    for (auto _ : state)
        for (const auto& [s, e] : F().pairs)
            checksum += BoostSearchFresh(s, e);
    benchmark::DoNotOptimize(checksum);
}
BENCHMARK(BM_BoostAstar1000)->Unit(benchmark::kMillisecond);

// A level of walls in the physics world: 30 % of the unit cells of a size x size area are boxes.
void BuildLevel(int size, unsigned seed) {
    // Removes the previous level first; otherwise its walls would remain in the physics world and
    // be found by the next graph.
    engine::Engine::Reset();
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (unit(rng) >= 0.3f) continue;
            engine::GameObject* go = engine::GameObject::Create("Wall");
            go->SetLayer(kWallLayer);
            // The box is centred in its cell: cell x = 3 covers 3 to 4, so its centre is 3.5.
            go->transform()->SetPosition(engine::Vector3(x + 0.5f, y + 0.5f, 0));
            go->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(1, 1));
        }
}

// Returns a graph that is set up but not scanned; callers scan it themselves, so that the scan can
// be timed or left out. The mask is 1 << 8 = 256, the wall layer alone.
GridGraph LevelGraph(int size) {
    GridGraph graph;
    graph.width = graph.depth = size;
    graph.center = engine::Vector3(size * 0.5f, size * 0.5f, 0);
    graph.collision.mask = 1 << kWallLayer;
    graph.collision.diameter = 0.5f;
    return graph;
}

double UpdateSeconds() {
    BuildLevel(64, 7);
    GridGraph graph = LevelGraph(64);
    graph.Scan();
    // Centre 32 and size 8 give an area from 28 to 36 on both axes, in the middle of the level.
    pathfinding::GraphUpdateRequest request(
        engine::Bounds(engine::Vector3(32, 32, 0), engine::Vector3(8, 8, 0)));
    const int reps = 2000;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) {
        graph.UpdateArea(request);
        // Part of the timed work: an update is counted together with the renumbering of the areas.
        graph.RecalculateAreas();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / reps;
}

double ScanSeconds() {
    BuildLevel(kSize, 8);
    GridGraph graph = LevelGraph(kSize);
    const int reps = 5;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i)
        graph.Scan();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / reps;
}

void BM_Update8x8Of64x64(benchmark::State& state) {
    BuildLevel(64, 7);
    GridGraph graph = LevelGraph(64);
    graph.Scan();
    pathfinding::GraphUpdateRequest request(
        engine::Bounds(engine::Vector3(32, 32, 0), engine::Vector3(8, 8, 0)));
    for (auto _ : state) {
        graph.UpdateArea(request);
        graph.RecalculateAreas();
    }
}
BENCHMARK(BM_Update8x8Of64x64)->Unit(benchmark::kMicrosecond);

void BM_FullScanLevel(benchmark::State& state) {
    BuildLevel(kSize, 8);
    GridGraph graph = LevelGraph(kSize);
    for (auto _ : state)
        graph.Scan();
}
BENCHMARK(BM_FullScanLevel)->Unit(benchmark::kMillisecond);

// The fastest run is the one least disturbed by other load. The starting value is far above a real
// time, so the first run replaces it. In here F is the callable's type and hides the fixture
// function.
template <class F> double Best(F&& f, int reps = 5) {
    double best = 1e30;
    for (int i = 0; i < reps; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Side by side in this run: both searchers on the same pairs, which must agree on every cost.
    PathSearch search;
    std::vector<int> out;
    int disagreements = 0;
    for (const auto& [s, e] : F().pairs) {
        search.Run(F().graph, s, e, -1, false, out);
        // Compares costs rather than paths, since several different paths can share the lowest
        // cost.
        if (search.Cost() != BoostSearchFresh(s, e)) ++disagreements;
    }
    std::uint32_t checksum = 0;
    // The loop above has already grown the search's arrays, so this times warm searches.
    const double kit = Best([&] { RunKit(search, out, checksum); });
    const double boost = Best([&] {
        for (const auto& [s, e] : F().pairs)
            checksum += BoostSearchFresh(s, e);
    });
    const long long before = allocations.load();
    RunKit(search, out, checksum);
    const double allocsPerSearch = static_cast<double>(allocations.load() - before) / kSearches;
    std::printf("searches: kit %.2f ms, Boost astar_search %.2f ms for %d searches; Boost / kit = %.2fx "
                "(goal >= 3x); %d cost disagreements; %.3f heap allocations per warm search (goal 0)\n",
                kit * 1e3, boost * 1e3, kSearches, boost / kit, disagreements, allocsPerSearch);
    // Each call resets the engine and builds its own level, so neither sees the other's walls.
    const double update = UpdateSeconds(), scan = ScanSeconds();
    std::printf(
        "graph update 8x8 of 64x64: %.1f us; full scan of the %dx%d level grid: %.2f ms; update / scan = "
        "%.3f %% (goal < 1 %%)\n",
        update * 1e6, kSize, kSize, scan * 1e3, 100.0 * update / scan);
    // Only differing costs make the program fail; a missed speed goal is printed but leaves the
    // exit code at 0.
    return disagreements == 0 ? 0 : 1;
}
