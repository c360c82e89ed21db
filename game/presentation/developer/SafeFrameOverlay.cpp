/*
 * Tints two nested frames of bands over the screen, computed again from the current screen size on
 * each GUI call, so they follow a resize.
 */
#include "game/presentation/developer/SafeFrameOverlay.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/rendering/GUI.h"
#include "engine/rendering/Screen.h"
#include "game/input/DeveloperTools.h"

namespace gloamwick {

GLOAMWICK_CLASS(SafeFrameOverlay, engine::MonoBehaviour) {}

void SafeFrameOverlay::OnGUI() {
    if (!DeveloperTools::Enabled()) return;
    using engine::Rect;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float bx = w * 0.05f;
    const float by = h * 0.05f;
    engine::GUI::SetColor(engine::Color(1.0f, 0.0f, 0.0f, Alpha));
    // The side bands fill only the height between top and bottom, so no corner is tinted twice: at
    // 1000 by 500 they are 50 by 450.
    for (const Rect& band : {Rect(0, 0, w, by), Rect(0, h - by, w, by), Rect(0, by, bx, h - 2 * by),
                             Rect(w - bx, by, bx, h - 2 * by)})
        engine::GUI::DrawWhiteTexture(band);
    engine::GUI::SetColor(engine::Color(1.0f, 1.0f, 0.0f, Alpha));
    // The same layout one band further in: at 1000 by 500 the top band is 900 by 25, starting at
    // (50, 25).
    for (const Rect& band : {Rect(bx, by, w - 2 * bx, by), Rect(bx, h - 2 * by, w - 2 * bx, by),
                             Rect(bx, 2 * by, bx, h - 4 * by), Rect(w - 2 * bx, 2 * by, bx, h - 4 * by)})
        engine::GUI::DrawWhiteTexture(band);
}

void SafeFrameOverlay::VisitFields(engine::FieldVisitor& v) {
    MonoBehaviour::VisitFields(v);
    v.Field("Alpha", Alpha);
}

} // namespace gloamwick
