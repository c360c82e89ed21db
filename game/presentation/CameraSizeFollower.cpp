/*
 * Copies the main camera's orthographic size to this object's camera when it or the screen size
 * changes.
 */
#include "game/presentation/CameraSizeFollower.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"

namespace gloamwick {

GLOAMWICK_CLASS(CameraSizeFollower, engine::MonoBehaviour) {}

void CameraSizeFollower::Start() {
    // A camera that is already assigned is kept; the scene's main camera is only the fallback.
    if (!MainCamera) MainCamera = engine::Camera::main();
    OwnCamera = GetComponent<engine::Camera>();
    // Puts this camera exactly on its parent.
    transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void CameraSizeFollower::Update() {
    const float size = MainCamera->orthographicSize();
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // The stored screen size starts at -1, which no real screen has, so the first update copies.
    // Exact float comparison works because Size is a plain copy.
    if (size == Size && width == ScreenWidth && height == ScreenHeight) return;
    OwnCamera->SetOrthographicSize(size);
    Size = size;
    ScreenWidth = width;
    ScreenHeight = height;
}

void CameraSizeFollower::VisitFields(engine::FieldVisitor& v) {
    MonoBehaviour::VisitFields(v);
    v.Field("MainCamera", MainCamera);
    v.Field("Size", Size);
    v.Field("ScreenWidth", ScreenWidth);
    v.Field("ScreenHeight", ScreenHeight);
    v.Field("OwnCamera", OwnCamera);
}

} // namespace gloamwick
