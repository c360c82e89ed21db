#pragma once
// A skeleton for the level's tests: plain slots and empty animations of the given lengths.
#include "engine/GameObject.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "kits/skeleton/SkeletonData.h"

#include <memory>
#include <utility>
#include <vector>

namespace gloamwick::testing {

// On `on`, initialised and playing the first animation (looping when `loop`), if there is one.
inline skeleton::SkeletonAnimation*
AddTestSkeleton(engine::GameObject& on, const std::vector<std::pair<const char*, float>>& animations,
                bool loop = false, const std::vector<const char*>& slots = {"body"}) {
    auto data = std::make_shared<skeleton::SkeletonData>();
    data->SetName(on.name());
    for (const char* slot : slots)
        data->AddSlot({slot, "", engine::Color::white()});
    data->AddSkin("default");
    for (const auto& [name, seconds] : animations)
        data->AddAnimation(name, seconds);
    auto* animation = on.AddComponent<skeleton::SkeletonAnimation>();
    animation->SetSkeletonDataAsset(data);
    animation->Initialize(true);
    animation->SetLoop(loop);
    if (!animations.empty()) animation->SetAnimationName(animations.front().first);
    return animation;
}

} // namespace gloamwick::testing
