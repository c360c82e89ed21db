#include "engine/animation/AnimatorSystem.h"

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/animation/Animator.h"

#include <algorithm>

namespace engine {

namespace {
// Animators still alive when the program ends may be destroyed after the state below.
bool stateGone = false;

struct State {
    ~State() { stateGone = true; }
    std::vector<Animator*> animators;
    std::vector<Ref<Animator>> pass;
    bool installed = false;
};
State& S() {
    static State state;
    return state;
}
} // namespace

void AnimatorSystem::Register(Animator& animator) {
    State& s = S();
    if (!s.installed) {
        s.installed = true;
        // Early in the update phase's hooks, so kits running there see this frame's poses.
        Engine::AddHook(
            FramePhase::Update, [] { EvaluateAll(); }, -100);
    }
    if (animator.registrySlot_ >= 0) return;
    animator.registrySlot_ = 1;
    s.animators.push_back(&animator);
}

void AnimatorSystem::Unregister(Animator& animator) {
    if (animator.registrySlot_ < 0 || stateGone) return;
    animator.registrySlot_ = -1;
    auto& list = S().animators;
    list.erase(std::find(list.begin(), list.end(), &animator));
}

void AnimatorSystem::EvaluateAll() {
    State& s = S();
    // An animation event may switch animators on or off: the pass works on a copy of the list.
    s.pass.assign(s.animators.begin(), s.animators.end());
    for (const Ref<Animator>& ref : s.pass) {
        Animator* animator = ref.get();
        if (animator == nullptr || animator->registrySlot_ < 0 || !animator->isActiveAndEnabled()) continue;
        animator->EvaluateFrame();
    }
    s.pass.clear();
}

int AnimatorSystem::count() {
    return static_cast<int>(S().animators.size());
}

} // namespace engine
