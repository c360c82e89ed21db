#pragma once
#include <string_view>

namespace engine {

// Where a layer of an animator stands: which state (by hashes of its name and of "Layer.State"),
// how far through it (normalized: 1 is one pass of its clip, growing on as it loops or holds).
struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    int nameHash = 0; // the full path's hash, as the engine reports it
    float normalizedTime = 0.0f;
    float length = 0.0f; // seconds of one pass at the state's speed
    float speed = 1.0f;
    bool loop = false;

    // True for the state's own name or its full path "Layer.State".
    bool IsName(std::string_view name) const;
};

} // namespace engine
