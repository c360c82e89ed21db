/*
 * Runs an A* search that can be paused between node expansions. Begin resets the state and queues
 * the start node, Step expands nodes in order of estimated total cost until it finishes or the
 * budget runs out, and Trace walks the parent links back from the result. Node records survive
 * from one search to the next and count as current only when their stamp equals the search id, so
 * Begin must come before Step.
 */
#include "kits/pathfinding/PathSearch.h"

#include <algorithm>
#include <cstdlib>

namespace pathfinding {

// A four-ary heap: shallower than a binary one, and a node's children share a cache line.
void PathSearch::Push(HeapEntry e) {
    // The new entry's slot is treated as a hole: larger parents move down into it and the entry is
    // written once at the end. From index 6 the parent is (6 - 1) / 4 = 1, then 0.
    heap_.push_back(e);
    std::size_t i = heap_.size() - 1;
    while (i > 0) {
        const std::size_t parent = (i - 1) / 4;
        if (heap_[parent].key <= e.key) break;
        heap_[i] = heap_[parent];
        i = parent;
    }
    heap_[i] = e;
}

PathSearch::HeapEntry PathSearch::Pop() {
    const HeapEntry top = heap_.front();
    // The last entry refills the gap left at the root, sinking while its smallest child has a
    // lower key. The children of index 1 are 5 to 8, cut off at the heap's end.
    const HeapEntry last = heap_.back();
    heap_.pop_back();
    const std::size_t n = heap_.size();
    if (n == 0) return top;
    std::size_t i = 0;
    for (;;) {
        const std::size_t first = 4 * i + 1;
        if (first >= n) break;
        std::size_t best = first;
        const std::size_t end = std::min(first + 4, n);
        for (std::size_t c = first + 1; c < end; ++c)
            if (heap_[c].key < heap_[best].key) best = c;
        if (heap_[best].key >= last.key) break;
        heap_[i] = heap_[best];
        i = best;
    }
    heap_[i] = last;
    return top;
}

void PathSearch::Begin(const GridGraph& graph, int start, int end, int tagMask, bool partial) {
    graph_ = &graph;
    const auto count = static_cast<std::size_t>(graph.CountNodes());
    // A changed node count discards all records. Otherwise they stay, and raising the id below
    // outdates them without a pass over the array.
    if (nodes_.size() != count) {
        nodes_.assign(count, NodeState{});
        searchId_ = 0;
    }
    if (++searchId_ == 0) { // the stamps wrapped: forget them all once
        for (NodeState& n : nodes_)
            n.stamp = 0;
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
    endX_ = graph.XOf(end);
    endY_ = graph.YOf(end);
    // Parent -1 marks the root, which is where Trace stops.
    nodes_[static_cast<std::size_t>(start)] = {0, -1, searchId_, 0};
    bestH_ = graph.Heuristic(start, end);
    bestNode_ = start;
    Push(HeapEntry::Make(bestH_, bestH_, start));
}

void PathSearch::Finish(Status status, int node) {
    status_ = status;
    resultNode_ = node;
}

std::uint32_t PathSearch::HeuristicAt(int x, int y) const {
    return graph_->HeuristicOfDelta(static_cast<std::uint32_t>(std::abs(x - endX_)),
                                    static_cast<std::uint32_t>(std::abs(y - endY_)));
}

PathSearch::Status PathSearch::Step(int& budget) {
    if (status_ != Status::Running) return status_;
    const GridGraph& graph = *graph_;
    const std::uint32_t straight = graph.StraightCost(), diagonal = graph.DiagonalCost();
    const bool anyTag = tagMask_ == -1;
    const int width = graph.width;
    while (!heap_.empty()) {
        // Tested before the pop, so a paused search loses no entry and the next Step carries on
        // from the same heap.
        if (budget <= 0) return status_;
        const HeapEntry top = Pop();
        const int n = top.node;
        NodeState& state = nodes_[static_cast<std::size_t>(n)];
        // An improved node is pushed again rather than moved within the heap. If its g drops from
        // 3000 to 2414, the older entry still gives f - h = 3000 and is dropped here, without
        // using budget.
        if (state.closed || top.f() - top.h() != state.g) continue; // a stale entry
        state.closed = 1;
        --budget;
        ++expanded_;
        if (n == end_) {
            Finish(Status::Found, n);
            return status_;
        }
        // Remembers the expanded node with the lowest heuristic, and on a tie the one cheaper to
        // reach, as the result of a partial search.
        if (top.h() < bestH_ ||
            (top.h() == bestH_ && state.g < nodes_[static_cast<std::size_t>(bestNode_)].g))
            bestH_ = top.h(), bestNode_ = n;
        const std::uint8_t bits = graph.Connections(n);
        const std::uint32_t gn = state.g;
        const int x = n % width, y = n / width;
        for (int dir = 0; dir < 8; ++dir) {
            if (!((bits >> dir) & 1u)) continue;
            const int m = n + GridGraph::DirX[dir] + GridGraph::DirY[dir] * width;
            if (!anyTag && !TagAllowed(tagMask_, graph.Tag(m))) continue;
            // The penalty belongs to the node being entered, so the start node's own penalty is
            // never charged.
            const std::uint32_t cost = gn + (dir < 4 ? straight : diagonal) + graph.Penalty(m);
            NodeState& next = nodes_[static_cast<std::size_t>(m)];
            // A record from an earlier search skips the cost comparison, because its g and closed
            // values mean nothing in this one.
            if (next.stamp == searchId_) {
                if (next.closed || cost >= next.g) continue;
            } else {
                next.stamp = searchId_;
                next.closed = 0;
            }
            next.g = cost;
            next.parent = n;
            const std::uint32_t h = HeuristicAt(x + GridGraph::DirX[dir], y + GridGraph::DirY[dir]);
            Push(HeapEntry::Make(cost + h, h, m));
        }
    }
    // An empty heap means that every node reachable under the tag mask has been expanded without
    // meeting the end.
    if (partial_)
        Finish(Status::Partial, bestNode_);
    else
        Finish(Status::Failed, -1);
    return status_;
}

PathSearch::Status PathSearch::Run(const GridGraph& graph, int start, int end, int tagMask, bool partial,
                                   std::vector<int>& out) {
    Begin(graph, start, end, tagMask, partial);
    // Each node is closed at most once, so this budget cannot run out. The extra one keeps it
    // above zero after all nodes are expanded, letting leftover stale entries drain.
    int budget = graph.CountNodes() + 1;
    Step(budget);
    Trace(out);
    return status_;
}

void PathSearch::Trace(std::vector<int>& out) const {
    out.clear();
    if (resultNode_ < 0) return;
    for (int n = resultNode_; n >= 0; n = nodes_[static_cast<std::size_t>(n)].parent)
        out.push_back(n);
    std::reverse(out.begin(), out.end());
}

} // namespace pathfinding
