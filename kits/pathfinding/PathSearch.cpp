#include "kits/pathfinding/PathSearch.h"

#include <algorithm>

namespace pathfinding {

namespace {
// The heap's order: lower f first; on equal f the node nearer the target, which keeps the search
// narrow along straight runs.
bool Before(std::uint32_t fa, std::uint32_t ha, std::uint32_t fb, std::uint32_t hb) {
    return fa < fb || (fa == fb && ha < hb);
}
} // namespace

void PathSearch::Push(HeapEntry e) {
    heap_.push_back(e);
    std::size_t i = heap_.size() - 1;
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (!Before(e.f, e.h, heap_[parent].f, heap_[parent].h)) break;
        heap_[i] = heap_[parent];
        i = parent;
    }
    heap_[i] = e;
}

PathSearch::HeapEntry PathSearch::Pop() {
    const HeapEntry top = heap_.front();
    const HeapEntry last = heap_.back();
    heap_.pop_back();
    const std::size_t n = heap_.size();
    if (n == 0) return top;
    std::size_t i = 0;
    for (;;) {
        std::size_t child = 2 * i + 1;
        if (child >= n) break;
        if (child + 1 < n && Before(heap_[child + 1].f, heap_[child + 1].h, heap_[child].f, heap_[child].h))
            ++child;
        if (!Before(heap_[child].f, heap_[child].h, last.f, last.h)) break;
        heap_[i] = heap_[child];
        i = child;
    }
    heap_[i] = last;
    return top;
}

void PathSearch::Begin(const GridGraph& graph, int start, int end, int tagMask, bool partial) {
    graph_ = &graph;
    const auto count = static_cast<std::size_t>(graph.CountNodes());
    if (g_.size() != count) {
        g_.assign(count, 0);
        stamp_.assign(count, 0);
        parent_.assign(count, -1);
        closed_.assign(count, 0);
        searchId_ = 0;
    }
    if (++searchId_ == 0) { // the stamps wrapped: forget them all once
        std::fill(stamp_.begin(), stamp_.end(), 0u);
        searchId_ = 1;
    }
    heap_.clear();
    start_ = start;
    end_ = end;
    tagMask_ = tagMask;
    partial_ = partial;
    resultNode_ = -1;
    expanded_ = 0;
    status_ = Status::Running;
    if (start < 0 || end < 0 || start >= graph.CountNodes() || end >= graph.CountNodes()) {
        Finish(Status::Failed, -1);
        return;
    }
    // Different connected areas cannot meet whatever the tags; only a partial search goes on.
    if (!partial && (graph.Area(start) == 0 || graph.Area(start) != graph.Area(end))) {
        Finish(Status::Failed, -1);
        return;
    }
    stamp_[start] = searchId_;
    g_[start] = 0;
    parent_[start] = -1;
    closed_[start] = 0;
    bestH_ = graph.Heuristic(start, end);
    bestNode_ = start;
    Push({bestH_, bestH_, start});
}

void PathSearch::Finish(Status status, int node) {
    status_ = status;
    resultNode_ = node;
}

PathSearch::Status PathSearch::Step(int& budget) {
    if (status_ != Status::Running) return status_;
    const GridGraph& graph = *graph_;
    const std::uint32_t straight = graph.StraightCost(), diagonal = graph.DiagonalCost();
    while (!heap_.empty()) {
        if (budget <= 0) return status_;
        const HeapEntry top = Pop();
        const int n = top.node;
        if (closed_[n] || top.f - top.h != g_[n]) continue; // a stale entry
        closed_[n] = 1;
        --budget;
        ++expanded_;
        if (n == end_) {
            Finish(Status::Found, n);
            return status_;
        }
        if (top.h < bestH_ || (top.h == bestH_ && g_[n] < g_[bestNode_])) bestH_ = top.h, bestNode_ = n;
        const std::uint8_t bits = graph.Connections(n);
        const std::uint32_t gn = g_[n];
        for (int dir = 0; dir < 8; ++dir) {
            if (!((bits >> dir) & 1u)) continue;
            const int m = graph.Neighbour(n, dir);
            if (!TagAllowed(tagMask_, graph.Tag(m))) continue;
            const std::uint32_t cost = gn + (dir < 4 ? straight : diagonal) + graph.Penalty(m);
            if (Touched(m)) {
                if (closed_[m] || cost >= g_[m]) continue;
            } else {
                stamp_[m] = searchId_;
                closed_[m] = 0;
            }
            g_[m] = cost;
            parent_[m] = n;
            const std::uint32_t h = graph.Heuristic(m, end_);
            Push({cost + h, h, m});
        }
    }
    if (partial_)
        Finish(Status::Partial, bestNode_);
    else
        Finish(Status::Failed, -1);
    return status_;
}

PathSearch::Status PathSearch::Run(const GridGraph& graph, int start, int end, int tagMask, bool partial,
                                   std::vector<int>& out) {
    Begin(graph, start, end, tagMask, partial);
    int budget = graph.CountNodes() + 1;
    Step(budget);
    Trace(out);
    return status_;
}

void PathSearch::Trace(std::vector<int>& out) const {
    out.clear();
    if (resultNode_ < 0) return;
    for (int n = resultNode_; n >= 0; n = parent_[n])
        out.push_back(n);
    std::reverse(out.begin(), out.end());
}

} // namespace pathfinding
