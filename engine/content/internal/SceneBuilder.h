#pragma once
// Builds the objects a scene or prefab file describes. They come out complete (components added,
// fields read, references resolved) but asleep: in no scene, not active in the hierarchy, nothing
// woken. A file with any error gives a ContentException and leaves nothing behind.
#include "engine/GameObject.h"
#include "engine/content/internal/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::content {

// A scene file: {"objects": [object, ...]}.
std::vector<std::unique_ptr<GameObject>> BuildSceneObjects(const Json& document, const std::string& file);
// A prefab file: {"root": object}.
std::unique_ptr<GameObject> BuildPrefabObject(const Json& document, const std::string& file);

} // namespace engine::content
