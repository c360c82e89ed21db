#pragma once
#include "engine/rendering/DrawList.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Renderer;
class RenderBackend;
class Transform;

// The renderers and cameras taking part in the frame, and the frame's draw lists. In the render
// phase it builds one list per enabled camera, sorted into drawing order, and hands them to the
// render back end.
class RenderSystem {
  public:
    // The items `camera` sees, in drawing order.
    static void BuildDrawList(const Camera& camera, DrawList& out);
    // The lists of every enabled camera, in camera order; kept until the next build.
    static const std::vector<DrawList>& BuildFrame();
    static const std::vector<DrawList>& currentFrame();

    static void SetBackend(std::unique_ptr<RenderBackend> backend); // nullptr: the null back end
    static RenderBackend& backend();

    // Runs after each frame's lists went to the back end, with the same lists (screenshots).
    static int AddFrameListener(std::function<void(const std::vector<DrawList>&)> listener);
    static void RemoveFrameListener(int id);
    // Whether the frame's pictures are looked at: a back end that draws, or a frame listener.
    static bool DrawsPictures();

    // The engine's own bookkeeping, called by renderers and cameras as they are enabled and disabled.
    static void Register(Renderer& renderer);
    static void Unregister(Renderer& renderer);
    // The renderer's world cull box is to be asked for again before it is next tested.
    static void ForgetCullBox(const Renderer& renderer);
    static void Register(Camera& camera);
    static void Unregister(Camera& camera);
    static const std::vector<Renderer*>& renderers();
    static std::vector<Camera*> camerasInOrder();
    // The same into `out`, which keeps its capacity: the form for every frame.
    static void CamerasInOrder(std::vector<Camera*>& out);
    static std::uint64_t NextSequence();

  private:
    static void Build(const Camera& camera, DrawList& out, bool keepOrder);
    // Puts the renderers in the order they drew in, so that next frame's items come nearly sorted.
    static void KeepDrawingOrder(const DrawList& drawn);
    static void ForgetMovedCullBoxes();
    static void ForgetCullBoxesBelow(const Transform& transform);
    static void EnsureInstalled();
};

} // namespace engine
