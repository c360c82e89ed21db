#pragma once
#include "engine/rendering/DrawList.h"

namespace engine {

// Handed to each renderer while a camera's draw list is built: the renderer adds what it draws,
// and the collector stamps the renderer's sorting on each item.
class DrawCollector {
  public:
    explicit DrawCollector(std::vector<DrawItem>& items) : items_(items) {}

    // A new item carrying the renderer's sorting; the renderer fills in the rest.
    DrawItem& Add(const Renderer& renderer, DrawItem::Kind kind, float depth);

  private:
    std::vector<DrawItem>& items_;
};

} // namespace engine
