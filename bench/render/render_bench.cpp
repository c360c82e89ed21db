// What drawing and animating costs the frame: the draw list of 2,000 to 100,000 sprites in 20
// sorting orders handed to a back end, against the same sprites' quads handed straight to it, and
// with every sprite outside the camera; one evaluation of 500 animators, one update and mesh build
// of 200 skeletons, and all three. The figures per sprite and the ratios are printed at the end.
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
#include "engine/rendering/RenderBackend.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "kits/skeleton/SkeletonData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

using namespace engine;

namespace {

// Reads what a real back end reads of each item, so that neither path can skip making it.
class CountingBackend final : public RenderBackend {
  public:
    // Adds up over all frames; BM_DrawList and BM_StraightToBackend pass it to DoNotOptimize after
    // their loops, which keeps the reads from being dropped.
    double sum = 0.0;
    void RenderFrame(const std::vector<DrawList>& lists) override {
        for (const DrawList& list : lists)
            for (const DrawItem& item : list.items)
                sum += item.corners[0].x + item.corners[2].y + static_cast<double>(item.sortingOrder);
    }
};

// Sprites of a quarter unit on a square grid around the origin, in 20 sorting orders; the camera
// sees the whole grid.
Vector3 GridPosition(int i, int count) {
    // The smallest square that holds the count: 2,000 sprites give 45 a side, 100,000 give 317.
    // With 45, positions run from -6.75 to 6.45.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    return {static_cast<float>(i % side) * 0.3f - side * 0.15f,
            static_cast<float>(i / side) * 0.3f - side * 0.15f, 0};
}

// Fills the engine's current scene, so a Scene must be constructed before the call: its
// constructor resets the engine. The camera is returned for BM_DrawListCulled to move.
Camera* Sprites(int count) {
    auto camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->gameObject()->SetTag("MainCamera");
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    // Half the grid's extent plus a margin of one: for 2,000 sprites 7.75, while the outermost
    // sprite edge lies at 6.875.
    camera->SetOrthographicSize(side * 0.15f + 1.0f);
    auto texture = std::make_shared<Texture2D>(16, 16);
    // 16 pixels at 64 per unit make the quarter unit; BM_StraightToBackend's half of 0.125 has to
    // match it.
    auto sprite = Sprite::Create(texture, Rect(0, 0, 16, 16), Vector2(0.5f, 0.5f), 64.0f);
    for (int i = 0; i < count; ++i) {
        auto* r = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        // Neighbours in creation order get different sorting orders (0, 1, ... 19, 0, ...), so the
        // sprites are not created in drawing order.
        r->SetSortingOrder(i % 20);
        r->transform()->SetPosition(GridPosition(i, count));
    }
    return camera;
}

// Two states switched by a bool, each a looping clip moving and fading its object, one event-free.
std::shared_ptr<AnimatorController> Controller() {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetLooping(true);
    // Ends at the value it starts from, so the loop joins smoothly; the scale below jumps from 2
    // back to 1.
    clip->SetCurve("", AnimatedProperty::PositionY, AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}}));
    clip->SetCurve("", AnimatedProperty::ScaleX, AnimationCurve({{0, 1}, {1, 2}}));
    auto c = std::make_shared<AnimatorController>();
    // Starts at 0, and no benchmark here sets it, so the condition for going from A to B stays
    // unmet during the runs.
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
    // The states are copied here, so the transitions have to be pushed onto a and b before this
    // line.
    layer.states = {a, b};
    c->AddLayer(layer);
    c->Build();
    return c;
}

// All the animators share one controller, and through it one clip.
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
        // The index returned ties the attachments and timelines below to this slot; "a" names the
        // first of the two attachments.
        const int slot = data->AddSlot({"slot" + std::to_string(s), "a"});
        for (const char* name : {"a", "b"}) {
            skeleton::Attachment a;
            a.name = name;
            // Each picture is 1 wide and 0.5 high, and slots rise by 0.2, so neighbours overlap:
            // slot 0 covers y 0 to 0.5, slot 7 covers 1.4 to 1.9.
            a.min = {-0.5f, static_cast<float>(s) * 0.2f};
            a.max = {0.5f, static_cast<float>(s) * 0.2f + 0.5f};
            skin.AddAttachment(slot, a);
        }
        // The picture changes halfway through the one-second walk, at the same time as the "step"
        // event.
        walk.AddTimeline(skeleton::AttachmentTimeline{slot, {{0.0f, "a"}, {0.5f, "b"}}});
        walk.AddTimeline(
            skeleton::ColorTimeline{slot, {{0.0f, Color::white()}, {1.0f, Color(1, 0.5f, 0.5f, 1)}}});
    }
    walk.AddEvent({"step", 0.5f});
    return data;
}

// The characters share one data asset. The pointers returned do not own the components, so they
// must not be used after the next Engine::Reset.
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

// Resets the engine before and after a benchmark, so objects of one do not add to the cost of the
// next. Declare it first, so that it is destroyed last. The console level stays at Error
// afterwards.
struct Scene {
    Scene() {
        Debug::SetConsoleLevel(LogType::Error);
        Engine::Reset();
    }
    ~Scene() { Engine::Reset(); }
};

// Calls the two phases directly, finishing one skeleton before the next, so that the rest of an
// engine step stays out of the time.
void FrameOfSkeletons(const std::vector<skeleton::SkeletonAnimation*>& all) {
    for (auto* s : all) {
        s->Update();
        s->LateUpdate();
    }
}

// The engine's render phase: the draw list built from the renderers and handed to the back end.
void BM_DrawList(benchmark::State& state) {
    Scene scene;
    const int count = static_cast<int>(state.range(0));
    Sprites(count);
    auto backend = std::make_unique<CountingBackend>();
    // Moving the unique_ptr leaves the object where it is, so this reference still works after the
    // hand-over. The sum has to be read before SetBackend(nullptr) gives the back end up.
    CountingBackend& counting = *backend;
    RenderSystem::SetBackend(std::move(backend));
    for (auto _ : state)
        RenderSystem::backend().RenderFrame(RenderSystem::BuildFrame());
    benchmark::DoNotOptimize(counting.sum);
    RenderSystem::SetBackend(nullptr);
    state.SetItemsProcessed(state.iterations() * count);
}

// The same sprites with the camera looking away from them: every one is outside its view.
void BM_DrawListCulled(benchmark::State& state) {
    Scene scene;
    const int count = static_cast<int>(state.range(0));
    // Even the grid of 100,000 reaches only about 48 units from the origin, far short of this x.
    Sprites(count)->transform()->SetPosition(Vector3(100000, 0, -10));
    for (auto _ : state)
        RenderSystem::backend().RenderFrame(RenderSystem::BuildFrame());
    state.SetItemsProcessed(state.iterations() * count);
}

// The baseline: the same sprites' quads, already in drawing order, made and handed straight to the
// back end each frame.
void BM_StraightToBackend(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Vector3> positions;
    // Takes sprites 0, 20, 40, ... first, then 1, 21, 41, ...: the grid positions of Sprites,
    // grouped by the sorting order i % 20.
    for (int order = 0; order < 20; ++order)
        for (int i = order; i < count; i += 20)
            positions.push_back(GridPosition(i, count));
    auto texture = std::make_shared<Texture2D>(16, 16);
    CountingBackend backend;
    std::vector<DrawList> lists(1);
    const float half = 0.125f;
    for (auto _ : state) {
        std::vector<DrawItem>& items = lists[0].items;
        // Keeps the vector's capacity, so frames after the first do not pay for growing it again.
        items.clear();
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const Vector3 p = positions[i];
            DrawItem& item = items.emplace_back();
            // Recovers the order from the index: with 2,000 positions each order has 100, so 99
            // gives 0, 100 gives 1 and 1999 gives 19. This is exact because both counts are
            // multiples of 20.
            item.sortingOrder = static_cast<int>(i * 20 / positions.size());
            item.texture = texture.get();
            // Counter-clockwise from the bottom left; the texture coordinates below follow the
            // same order.
            item.corners = {Vector3(p.x - half, p.y - half, p.z), Vector3(p.x + half, p.y - half, p.z),
                            Vector3(p.x + half, p.y + half, p.z), Vector3(p.x - half, p.y + half, p.z)};
            item.uvs = {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)};
        }
        backend.RenderFrame(lists);
    }
    benchmark::DoNotOptimize(backend.sum);
    state.SetItemsProcessed(state.iterations() * count);
}

// FigureReporter::Finalize looks these three up by function name and by the sizes 2000 and 100000,
// so a change here needs the same change there.
BENCHMARK(BM_DrawList)->Arg(2000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawListCulled)->Arg(2000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StraightToBackend)->Arg(2000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_Evaluate500Animators(benchmark::State& state) {
    Scene scene;
    Animators(500);
    // One step before the loop keeps the first frame's work on new objects out of the figure.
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
        // Only builds the frame, without handing it to a back end; reading the size keeps the
        // result in use. front() needs at least one draw list, for which Sprites supplies the
        // camera.
        benchmark::DoNotOptimize(RenderSystem::BuildFrame().front().items.size());
    }
}
BENCHMARK(BM_AllThreeInOneFrame)->Unit(benchmark::kMicrosecond);

// Keeps the fastest time per sprite of each benchmark and size, whatever the repetitions, and
// prints the figures.
class FigureReporter : public benchmark::ConsoleReporter {
  public:
    // By function name, then by number of sprites.
    std::map<std::string, std::map<int, double>> nsPerSprite;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Leaves out aggregates, and benchmarks registered without an argument, which have no
            // sprite count to divide by.
            if (run.run_type != Run::RT_Iteration || run.run_name.args.empty()) continue;
            const int count = std::stoi(run.run_name.args);
            // The accumulated time is in seconds over all iterations: 0.5 s for 1,000 iterations
            // of 2,000 sprites is 500,000 ns a frame, or 250 ns a sprite.
            const double ns = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations) / count;
            // emplace leaves an existing entry alone, so a later repetition goes through the
            // minimum below.
            auto [at, fresh] = nsPerSprite[run.run_name.function_name].emplace(count, ns);
            if (!fresh) at->second = std::min(at->second, ns);
        }
    }
    // Returns 0 for a benchmark or size that did not run, as when a filter left it out; Finalize
    // tests for that before dividing.
    double At(const std::string& name, int count) {
        auto& sizes = nsPerSprite[name];
        return sizes.count(count) ? sizes[count] : 0.0;
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (int count : {2000, 100000}) {
            const double list = At("BM_DrawList", count), culled = At("BM_DrawListCulled", count),
                         straight = At("BM_StraightToBackend", count);
            // The other figures are set against this one, so without it the size gets no line.
            if (list <= 0.0) continue;
            std::printf("%d sprites: draw list %.1f ns per sprite, %.2fx drawn straight to the back end "
                        "(%.1f ns); culled %.1f ns per sprite (%.2f of a drawn one)\n",
                        count, list, straight > 0.0 ? list / straight : 0.0, straight, culled, culled / list);
        }
        // Needs both sizes; a cost per sprite that does not depend on the count gives 1.00x.
        if (At("BM_DrawList", 2000) > 0.0 && At("BM_DrawList", 100000) > 0.0)
            std::printf("draw list per sprite, 100,000 / 2,000 sprites: %.2fx (goal: at most 1.5x)\n",
                        At("BM_DrawList", 100000) / At("BM_DrawList", 2000));
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    // Calls ReportRuns as results come in and Finalize at the end, which prints the figures below
    // the table.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
