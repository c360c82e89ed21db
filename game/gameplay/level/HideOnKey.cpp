/*
 * Polls the keyboard each frame and deactivates its object when P is released; nothing here
 * switches it back on.
 */
#include "game/gameplay/level/HideOnKey.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace gloamwick {

GLOAMWICK_CLASS(HideOnKey, engine::MonoBehaviour) {}

void HideOnKey::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::P)) gameObject()->SetActive(false);
}

} // namespace gloamwick
