#pragma once
#include "engine/Asset.h"
#include "engine/animation/AnimatorControllerLayer.h"
#include "engine/animation/AnimatorControllerParameter.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;

// Parameters and layers of states, shared by every Animator that uses it; each Animator keeps its
// own parameter values, current states and state behaviours. Built in code (AddParameter,
// AddLayer, then Build) or read from content (AnimatorControllerLoader).
class AnimatorController : public Asset {
  public:
    void AddParameter(AnimatorControllerParameter parameter);
    void AddLayer(AnimatorControllerLayer layer);
    // Resolves names to indices and hashes. Throws std::invalid_argument naming the fault: a
    // duplicate parameter or state, a transition to a state that is not there, a condition on an
    // unknown parameter or of the wrong kind for it, a default state outside the layer.
    void Build();

    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }
    // Every clip its states play, each once, in the order the states name them.
    const std::vector<std::shared_ptr<AnimationClip>>& animationClips() const { return clips_; }

    int FindParameter(int nameHash) const;
    // The index of a state of the layer by its name, its full path "Layer.State" or either hash.
    int FindState(int layer, int hash) const;

  private:
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
    std::vector<std::shared_ptr<AnimationClip>> clips_;
};

} // namespace engine
