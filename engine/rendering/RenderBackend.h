#pragma once
#include "engine/rendering/DrawList.h"

#include <vector>

namespace engine {

class Texture2D;

// Where the frame goes: once per frame, in the render phase, the engine hands over the draw lists
// of every camera in drawing order. The null back end (the default) draws nothing.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void RenderFrame(const std::vector<DrawList>& lists) = 0;
};

class NullRenderBackend final : public RenderBackend {
  public:
    void RenderFrame(const std::vector<DrawList>&) override {}
};

} // namespace engine
