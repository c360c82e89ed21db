#include "engine/rendering/RenderSystem.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/DrawCollector.h"
#include "engine/rendering/RenderBackend.h"
#include "engine/rendering/Renderer.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <unordered_map>

namespace engine {

namespace {

// Items are large; the sort moves small keys and the items move once, into their place.
struct SortKey {
    std::int64_t layerAndOrder;
    float depth;
    std::uint64_t sequence;
    std::uint32_t index;
};

bool DrawsBefore(const SortKey& a, const SortKey& b) {
    if (a.layerAndOrder != b.layerAndOrder) return a.layerAndOrder < b.layerAndOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.sequence != b.sequence) return a.sequence < b.sequence;
    return a.index < b.index;
}

// Kept beside each renderer in the list, in its slot: a renderer whose box lies outside the view is
// passed over without touching it.
struct CullEntry {
    Renderer::CullBox box;
    bool hasBox = false;
    bool stale = true; // to be asked for before the next test
};

struct CameraEntry {
    Camera* camera;
    std::uint64_t sequence;
};

// Renderers still alive when the program ends may be destroyed after the state below; they must
// not reach into it then.
bool stateGone = false;

struct State {
    ~State() { stateGone = true; }
    std::vector<Renderer*> renderers;
    std::vector<CullEntry> cull; // one per renderer, in the same order
    std::vector<CullEntry> cullReordered;
    std::vector<DrawItem> scratch;
    std::vector<SortKey> keys;
    std::vector<CameraEntry> cameras;
    std::vector<CameraEntry> cameraOrder; // the frame's, kept for its capacity
    std::vector<Renderer*> reordered;
    std::uint64_t orderMark = 0;
    std::vector<Camera*> frameCameras;
    std::vector<DrawList> frame;
    std::unique_ptr<RenderBackend> backend = std::make_unique<NullRenderBackend>();
    using Listener = std::function<void(const std::vector<DrawList>&)>;
    // Shared, so that a frame's snapshot keeps a listener that removes itself until it returns.
    std::vector<std::pair<int, std::shared_ptr<const Listener>>> listeners;
    std::vector<std::shared_ptr<const Listener>> listenerSnapshot;
    int nextListener = 1;
    std::uint64_t sequence = 0;
    bool installed = false;
};

State& S() {
    static State state;
    return state;
}

} // namespace

DrawCollector::DrawCollector(std::vector<DrawItem>& items, const CameraView* view)
    : items_(items), view_(view) {
    if (view_ == nullptr) return;
    const Matrix4x4& m = view_->worldToCamera;
    // Unturned and unscaled in x and y, a camera point is the world point moved by the translation;
    // the margin keeps float rounding at the edge on SeesQuad's side.
    axisAligned_ = m(0, 0) == 1.0f && m(1, 1) == 1.0f && m(0, 1) == 0.0f && m(1, 0) == 0.0f &&
                   m(0, 2) == 0.0f && m(1, 2) == 0.0f && m(3, 0) == 0.0f && m(3, 1) == 0.0f &&
                   m(3, 2) == 0.0f && m(3, 3) == 1.0f;
    if (!axisAligned_) return;
    const float halfHeight = view_->orthographicSize;
    const float halfWidth = halfHeight * view_->aspect;
    const float cx = -m(0, 3), cy = -m(1, 3);
    const float margin =
        1e-3f * (1.0f + std::abs(cx) + std::abs(cy) + std::abs(halfWidth) + std::abs(halfHeight));
    viewMinX_ = cx - halfWidth - margin, viewMaxX_ = cx + halfWidth + margin;
    viewMinY_ = cy - halfHeight - margin, viewMaxY_ = cy + halfHeight + margin;
    axisAligned_ = std::isfinite(viewMinX_) && std::isfinite(viewMaxX_) && std::isfinite(viewMinY_) &&
                   std::isfinite(viewMaxY_);
}

bool DrawCollector::SurelyOutside(float minX, float minY, float maxX, float maxY) const {
    if (!axisAligned_) return false;
    return maxX < viewMinX_ || minX > viewMaxX_ || maxY < viewMinY_ || minY > viewMaxY_;
}

bool DrawCollector::SeesQuad(const std::array<Vector3, 4>& corners) const {
    if (view_ == nullptr) return true;
    const float halfHeight = view_->orthographicSize;
    const float halfWidth = halfHeight * view_->aspect;
    const Vector3 first = view_->worldToCamera.MultiplyPoint(corners[0]);
    float minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const Vector3 local = view_->worldToCamera.MultiplyPoint(corners[i]);
        minX = std::min(minX, local.x), maxX = std::max(maxX, local.x);
        minY = std::min(minY, local.y), maxY = std::max(maxY, local.y);
    }
    return !(maxX < -halfWidth || minX > halfWidth || maxY < -halfHeight || minY > halfHeight);
}

DrawItem& DrawCollector::Add(const Renderer& renderer, DrawItem::Kind kind, float depth) {
    DrawItem& item = items_.emplace_back();
    item.kind = kind;
    item.renderer = &renderer;
    item.sortingLayer = renderer.ResolvedSortingLayer();
    item.sortingOrder = renderer.sortingOrder();
    item.depth = depth;
    item.sequence = renderer.drawSequence();
    item.propertyBlock = renderer.propertyBlock();
    return item;
}

void RenderSystem::BuildDrawList(const Camera& camera, DrawList& out) {
    Build(camera, out, false);
}

void RenderSystem::Build(const Camera& camera, DrawList& out, bool keepOrder) {
    out.items.clear();
    CameraView& view = out.camera;
    const Transform* t = camera.transform();
    view.position = t->position();
    view.rotation = t->eulerAngles().z;
    view.orthographicSize = camera.orthographicSize();
    view.aspect = camera.aspect();
    view.pixelWidth = camera.pixelWidth();
    view.pixelHeight = camera.pixelHeight();
    view.clear = camera.clearFlags() == CameraClearFlags::SolidColor;
    view.backgroundColor = camera.backgroundColor();
    view.worldToCamera = camera.worldToCameraMatrix();
    view.cullingMask = camera.cullingMask();
    out.imageEffects.clear();
    for (const ImageEffect* effect : camera.imageEffects())
        if (const Material* material = effect->imageEffectMaterial()) out.imageEffects.push_back(material);

    State& s = S();
    s.scratch.clear();
    // What falls outside the view is left out as it is collected, before it costs a key, a sort
    // and a move.
    DrawCollector collector(s.scratch, &view);
    // A renderer's box is made again only after its transforms or what it draws changed.
    ForgetMovedCullBoxes();
    for (std::size_t i = 0; i < s.renderers.size(); ++i) {
        Renderer* r = s.renderers[i];
        CullEntry& c = s.cull[i];
        if (c.stale) {
            c.hasBox = r->WorldCullBox(c.box);
            c.stale = false;
            r->transform()->WatchWithAncestors(Transform::Watcher::Drawing); // the hierarchy may be new
        }
        if (c.hasBox && collector.SurelyOutside(c.box.minX, c.box.minY, c.box.maxX, c.box.maxY)) continue;
        if (!camera.SeesLayer(r->gameObject()->layer())) continue;
        r->CollectDrawItems(collector);
    }
    s.keys.clear();
    s.keys.reserve(s.scratch.size());
    for (std::uint32_t i = 0; i < s.scratch.size(); ++i) {
        const DrawItem& item = s.scratch[i];
        s.keys.push_back({(static_cast<std::int64_t>(item.sortingLayer) << 32) + item.sortingOrder,
                          item.depth, item.sequence, i});
    }
    // The renderers are kept in last frame's drawing order, so the items mostly come in order: then
    // the items are handed over as they are; otherwise the keys are sorted and the items walk
    // through them once, into their places.
    if (std::is_sorted(s.keys.begin(), s.keys.end(), DrawsBefore)) {
        out.items.swap(s.scratch); // and the renderers are in drawing order already
        return;
    }
    std::sort(s.keys.begin(), s.keys.end(), DrawsBefore);
    out.items.reserve(s.scratch.size());
    for (const SortKey& k : s.keys)
        out.items.push_back(std::move(s.scratch[k.index]));
    if (keepOrder) KeepDrawingOrder(out);
}

void RenderSystem::KeepDrawingOrder(const DrawList& drawn) {
    State& s = S();
    const std::uint64_t mark = ++s.orderMark;
    s.reordered.clear();
    s.reordered.reserve(s.renderers.size());
    s.cullReordered.clear();
    s.cullReordered.reserve(s.cull.size());
    for (const DrawItem& item : drawn.items) {
        auto* r = const_cast<Renderer*>(item.renderer);
        if (r == nullptr || r->drawMark_ == mark || r->registrySlot_ < 0) continue;
        r->drawMark_ = mark;
        s.reordered.push_back(r);
        s.cullReordered.push_back(s.cull[r->registrySlot_]);
    }
    // The ones that drew nothing keep their places among themselves, after the others.
    for (std::size_t i = 0; i < s.renderers.size(); ++i)
        if (s.renderers[i]->drawMark_ != mark) {
            s.reordered.push_back(s.renderers[i]);
            s.cullReordered.push_back(s.cull[i]);
        }
    s.renderers.swap(s.reordered);
    s.cull.swap(s.cullReordered);
    for (std::size_t i = 0; i < s.renderers.size(); ++i)
        s.renderers[i]->registrySlot_ = static_cast<int>(i);
}

const std::vector<DrawList>& RenderSystem::BuildFrame() {
    State& s = S();
    std::vector<Camera*>& cameras = s.frameCameras;
    CamerasInOrder(cameras);
    s.frame.resize(cameras.size());
    // The first camera's order is the one kept for the next frame.
    for (std::size_t i = 0; i < cameras.size(); ++i)
        Build(*cameras[i], s.frame[i], i == 0);
    return s.frame;
}

const std::vector<DrawList>& RenderSystem::currentFrame() {
    return S().frame;
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    S().backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
    EnsureInstalled();
}

bool RenderSystem::DrawsPictures() {
    const State& s = S();
    return dynamic_cast<const NullRenderBackend*>(s.backend.get()) == nullptr || !s.listeners.empty();
}

RenderBackend& RenderSystem::backend() {
    return *S().backend;
}

int RenderSystem::AddFrameListener(std::function<void(const std::vector<DrawList>&)> listener) {
    State& s = S();
    EnsureInstalled();
    const int id = s.nextListener++;
    s.listeners.emplace_back(id, std::make_shared<const State::Listener>(std::move(listener)));
    return id;
}

void RenderSystem::RemoveFrameListener(int id) {
    std::erase_if(S().listeners, [id](const auto& entry) { return entry.first == id; });
}

void RenderSystem::Register(Renderer& renderer) {
    State& s = S();
    EnsureInstalled();
    if (renderer.registrySlot_ >= 0) return;
    renderer.registrySlot_ = static_cast<int>(s.renderers.size());
    s.renderers.push_back(&renderer);
    s.cull.emplace_back();
}

void RenderSystem::ForgetCullBox(const Renderer& renderer) {
    if (renderer.registrySlot_ < 0 || stateGone) return;
    S().cull[renderer.registrySlot_].stale = true;
}

void RenderSystem::ForgetMovedCullBoxes() {
    const std::span<Transform* const> moved = Transform::changedWatched(Transform::Watcher::Drawing);
    if (moved.empty()) return;
    for (Transform* t : moved)
        if (t != nullptr) ForgetCullBoxesBelow(*t);
    Transform::ClearChangedWatched(Transform::Watcher::Drawing);
}

void RenderSystem::ForgetCullBoxesBelow(const Transform& transform) {
    State& s = S();
    const GameObject& go = *transform.gameObject();
    for (const auto& component : go.components())
        if (const auto* r = dynamic_cast<const Renderer*>(component.get());
            r != nullptr && r->registrySlot_ >= 0)
            s.cull[r->registrySlot_].stale = true;
    // Only watched children carry a renderer or lead to one.
    for (const auto& child : go.children())
        if (child->transform()->watched(Transform::Watcher::Drawing))
            ForgetCullBoxesBelow(*child->transform());
}

void RenderSystem::Unregister(Renderer& renderer) {
    const int slot = renderer.registrySlot_;
    if (slot < 0 || stateGone) return;
    State& s = S();
    // Swap-remove: the draw order never depends on the list's order, only on the items' keys.
    Renderer* last = s.renderers.back();
    s.renderers[slot] = last;
    s.cull[slot] = s.cull.back();
    last->registrySlot_ = slot;
    s.renderers.pop_back();
    s.cull.pop_back();
    renderer.registrySlot_ = -1;
}

void RenderSystem::Register(Camera& camera) {
    State& s = S();
    EnsureInstalled();
    for (const auto& e : s.cameras)
        if (e.camera == &camera) return;
    s.cameras.push_back({&camera, s.sequence++});
}

void RenderSystem::Unregister(Camera& camera) {
    if (stateGone) return;
    std::erase_if(S().cameras, [&](const CameraEntry& e) { return e.camera == &camera; });
}

const std::vector<Renderer*>& RenderSystem::renderers() {
    return S().renderers;
}

std::vector<Camera*> RenderSystem::camerasInOrder() {
    std::vector<Camera*> result;
    CamerasInOrder(result);
    return result;
}

void RenderSystem::CamerasInOrder(std::vector<Camera*>& out) {
    State& s = S();
    // By depth, then by when they joined (a plain sort: a stable one would take a buffer each time).
    s.cameraOrder = s.cameras;
    std::sort(s.cameraOrder.begin(), s.cameraOrder.end(), [](const CameraEntry& a, const CameraEntry& b) {
        const float da = a.camera->depth(), db = b.camera->depth();
        return da != db ? da < db : a.sequence < b.sequence;
    });
    out.clear();
    for (const auto& e : s.cameraOrder)
        out.push_back(e.camera);
}

std::uint64_t RenderSystem::NextSequence() {
    return S().sequence++;
}

void RenderSystem::EnsureInstalled() {
    State& s = S();
    if (s.installed) return;
    s.installed = true;
    Engine::AddHook(FramePhase::Render, [] {
        State& st = S();
        const std::vector<DrawList>& lists = BuildFrame();
        st.backend->RenderFrame(lists);
        // A snapshot, reused from frame to frame: a listener may add or remove listeners.
        st.listenerSnapshot.clear();
        for (const auto& entry : st.listeners)
            st.listenerSnapshot.push_back(entry.second);
        for (std::size_t i = 0; i < st.listenerSnapshot.size(); ++i) {
            const std::shared_ptr<const State::Listener> listener = st.listenerSnapshot[i];
            (*listener)(lists);
        }
        st.listenerSnapshot.clear();
    });
    // Renderers and cameras leave the lists through OnDisable as the engine resets; what stays is
    // the last frame's lists, which point at objects that are gone.
    Engine::AddHook(FramePhase::Reset, [] { S().frame.clear(); });
}

} // namespace engine
