#pragma once
#include "engine/CallbackList.h"
#include "engine/Scene.h"
#include "engine/content/LoadSceneMode.h"

namespace engine {

// SceneManager's sceneLoaded: called after every scene load, once the new scene's objects have had
// Awake and OnEnable and before their Start. Add gives a token that Remove takes back; the rules of a
// raise are the engine's callback list's.
using SceneLoadedEvent = CallbackList<Scene, LoadSceneMode>;

} // namespace engine
