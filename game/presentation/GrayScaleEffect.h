#pragma once
#include "game/presentation/MaterialImageEffect.h"

namespace gloamwick {

// On a camera: the whole picture in shades of grey, through the grey-scale material the content
// gives it.
class GrayScaleEffect final : public MaterialImageEffect {};

} // namespace gloamwick
