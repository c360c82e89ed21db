#pragma once

namespace engine {

// Single: every scene is unloaded first, except the objects marked to survive scene loads.
// Additive: the scene joins those already loaded; the active scene stays.
enum class LoadSceneMode { Single = 0, Additive = 1 };

} // namespace engine
