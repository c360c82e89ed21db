#pragma once
#include "game/presentation/MaterialImageEffect.h"

namespace gloamwick {

// On a camera: the whole picture in shades of grey, through the grey-scale material the content
// gives it (shader "Hidden/GrayScale", its `_Amount` 1 for wholly grey); without one it makes its
// own, wholly grey.
class GrayScaleEffect final : public MaterialImageEffect {
  public:
    static constexpr const char* ShaderName = "Hidden/GrayScale";

    void Awake() override;
};

} // namespace gloamwick
