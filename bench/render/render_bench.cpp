// What drawing and animating costs the frame: the draw list of 2,000 sprites in 20 sorting orders,
// one evaluation of 500 animators, one update and mesh build of 200 skeletons, and all three.
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "kits/skeleton/SkeletonData.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

void Sprites(int count) {
    auto camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->gameObject()->SetTag("MainCamera");
    auto texture = std::make_shared<Texture2D>(16, 16);
    auto sprite = Sprite::Create(texture, Rect(0, 0, 16, 16), Vector2(0.5f, 0.5f), 16.0f);
    for (int i = 0; i < count; ++i) {
        auto* r = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetSortingOrder(i % 20);
        r->transform()->SetPosition(
            {static_cast<float>(i % 50) * 0.3f - 7, static_cast<float>(i / 50) * 0.2f - 4, 0});
    }
}

// Two states switched by a bool, each a looping clip moving and fading its object, one event-free.
std::shared_ptr<AnimatorController> Controller() {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetLooping(true);
    clip->SetCurve("", AnimatedProperty::PositionY, AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}}));
    clip->SetCurve("", AnimatedProperty::ScaleX, AnimationCurve({{0, 1}, {1, 2}}));
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter({"On", 0, AnimatorControllerParameterType::Bool});
    AnimatorControllerLayer layer{"Base Layer"};
    AnimatorState a{"A", clip}, b{"B", clip};
    AnimatorStateTransition toB, toA;
    toB.destination = "B";
    toB.conditions = {{AnimatorConditionMode::If, "On"}};
    toA.destination = "A";
    toA.conditions = {{AnimatorConditionMode::IfNot, "On"}};
    a.transitions.push_back(toB);
    b.transitions.push_back(toA);
    layer.states = {a, b};
    c->AddLayer(layer);
    c->Build();
    return c;
}

void Animators(int count) {
    auto controller = Controller();
    for (int i = 0; i < count; ++i)
        GameObject::Create("animated")->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
}

// A character of eight slots with a walk of frame-by-frame pictures and a colour fade.
std::shared_ptr<skeleton::SkeletonData> Character() {
    auto data = std::make_shared<skeleton::SkeletonData>();
    auto texture = std::make_shared<Texture2D>(64, 64);
    auto material = std::make_shared<Material>(Shader::Find("Skeleton/Default"));
    material->SetMainTexture(texture);
    data->AddPage({"page", texture, material});
    skeleton::Skin& skin = data->AddSkin("default");
    skeleton::Animation& walk = data->AddAnimation("walk", 1.0f);
    for (int s = 0; s < 8; ++s) {
        const int slot = data->AddSlot({"slot" + std::to_string(s), "a"});
        for (const char* name : {"a", "b"}) {
            skeleton::Attachment a;
            a.name = name;
            a.min = {-0.5f, static_cast<float>(s) * 0.2f};
            a.max = {0.5f, static_cast<float>(s) * 0.2f + 0.5f};
            skin.AddAttachment(slot, a);
        }
        walk.AddTimeline(skeleton::AttachmentTimeline{slot, {{0.0f, "a"}, {0.5f, "b"}}});
        walk.AddTimeline(
            skeleton::ColorTimeline{slot, {{0.0f, Color::white()}, {1.0f, Color(1, 0.5f, 0.5f, 1)}}});
    }
    walk.AddEvent({"step", 0.5f});
    return data;
}

std::vector<skeleton::SkeletonAnimation*> Skeletons(int count) {
    auto data = Character();
    std::vector<skeleton::SkeletonAnimation*> all;
    for (int i = 0; i < count; ++i) {
        auto* go = GameObject::Create("character");
        auto* s = go->AddComponent<skeleton::SkeletonAnimation>();
        s->SetSkeletonDataAsset(data);
        s->SetLoop(true);
        s->Initialize(true);
        s->SetAnimationName("walk");
        all.push_back(s);
    }
    return all;
}

struct Scene {
    Scene() {
        Debug::SetConsoleLevel(LogType::Error);
        Engine::Reset();
    }
    ~Scene() { Engine::Reset(); }
};

void FrameOfSkeletons(const std::vector<skeleton::SkeletonAnimation*>& all) {
    for (auto* s : all) {
        s->Update();
        s->LateUpdate();
    }
}

void BM_DrawList2000Sprites(benchmark::State& state) {
    Scene scene;
    Sprites(2000);
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderSystem::BuildFrame().front().items.size());
}
BENCHMARK(BM_DrawList2000Sprites)->Unit(benchmark::kMicrosecond);

void BM_Evaluate500Animators(benchmark::State& state) {
    Scene scene;
    Animators(500);
    Engine::Step(1.0 / 60.0);
    for (auto _ : state)
        AnimatorSystem::EvaluateAll();
}
BENCHMARK(BM_Evaluate500Animators)->Unit(benchmark::kMicrosecond);

void BM_Update200Skeletons(benchmark::State& state) {
    Scene scene;
    auto all = Skeletons(200);
    Engine::Step(1.0 / 60.0);
    for (auto _ : state)
        FrameOfSkeletons(all);
}
BENCHMARK(BM_Update200Skeletons)->Unit(benchmark::kMicrosecond);

void BM_AllThreeInOneFrame(benchmark::State& state) {
    Scene scene;
    Sprites(2000);
    Animators(500);
    auto all = Skeletons(200);
    Engine::Step(1.0 / 60.0);
    for (auto _ : state) {
        AnimatorSystem::EvaluateAll();
        FrameOfSkeletons(all);
        benchmark::DoNotOptimize(RenderSystem::BuildFrame().front().items.size());
    }
}
BENCHMARK(BM_AllThreeInOneFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
