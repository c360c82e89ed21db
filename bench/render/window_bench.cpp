// What the desktop's frame costs: 2,000 sprites and 200 text labels (half of them changing their
// text every frame) drawn by the window's back end and by the software screenshot path, side by
// side, with the ratios. The window needs a display; without one SDL's offscreen video driver
// stands in, and when that fails too the window's rows are left out.
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Font.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/TextMesh.h"
#include "engine/rendering/sdl/SdlWindow.h"
#include "engine/rendering/sdl/SoftwareRenderTarget.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

using namespace engine;

namespace {

// The scene both benchmarks draw, so that their times can be compared. It resets the engine at
// both ends of its life, and the label pointers are good only in between.
struct Frame {
    Frame() {
        Debug::SetConsoleLevel(LogType::Error);
        Engine::Reset();
        // The same size as the SoftwareRenderTarget in BM_SoftwareFrame.
        Screen::SetResolution(1024, 768);
        auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->transform()->SetPosition({0, 0, -10});
        // A sprite's picture: an opaque body in a transparent margin.
        auto texture = std::make_shared<Texture2D>(16, 16);
        // 16 x 16 transparent pixels; the loops fill rows and columns 2 to 13, leaving a margin of
        // two on each side.
        std::vector<Color32> pixels(256, Color32(0, 0, 0, 0));
        for (int y = 2; y < 14; ++y)
            for (int x = 2; x < 14; ++x)
                pixels[static_cast<std::size_t>(y * 16 + x)] = Color32(200, 120, 60, 255);
        texture->SetPixels32(pixels);
        texture->SetFilterMode(FilterMode::Point);
        texture->Apply();
        auto sprite = Sprite::Create(texture, Rect(0, 0, 16, 16), Vector2(0.5f, 0.5f), 64.0f);
        for (int i = 0; i < 2000; ++i) {
            auto* r = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
            r->SetSprite(sprite);
            r->SetSortingOrder(i % 20);
            // 50 columns by 40 rows, x from -6.5 to 6.24 and y from -4.8 to 4.56. Sprites are 0.25
            // wide, so columns leave a small gap and rows overlap slightly.
            r->transform()->SetPosition(
                {static_cast<float>(i % 50) * 0.26f - 6.5f, static_cast<float>(i / 50) * 0.24f - 4.8f, 0});
        }
        auto font = std::make_shared<Font>("DejaVu Sans");
        for (int i = 0; i < 200; ++i) {
            GameObject* object = GameObject::Create("label");
            object->AddComponent<MeshRenderer>();
            auto* text = object->AddComponent<TextMesh>();
            text->SetFont(font);
            text->SetCharacterSize(0.02f);
            text->SetText("Label " + std::to_string(i));
            // 10 columns by 20 rows, laid over the same area as the sprites.
            text->transform()->SetPosition(
                {static_cast<float>(i % 10) * 1.3f - 6.5f, static_cast<float>(i / 10) * 0.45f - 4.5f, 0});
            labels.push_back(text);
        }
    }
    ~Frame() { Engine::Reset(); }

    // Half the labels show a new number (a score counting up, an input log growing).
    void Change(bool changing) {
        // Static runs return before the counter moves, so the labels keep their first texts.
        if (!changing) return;
        ++counter;
        // Labels 0 and 2 show 7 and 9 in the first frame, 14 and 16 in the next: a changing label
        // never repeats its text from the frame before.
        for (std::size_t i = 0; i < labels.size(); i += 2)
            labels[i]->SetText("Score " + std::to_string(counter * 7 + static_cast<int>(i)));
    }

    std::vector<TextMesh*> labels;
    int counter = 0;
};

// Opens the window on the first call and keeps the outcome, so a failure is not tried again. It is
// null when video cannot start or the constructor throws. Returned by reference so that main can
// destroy it.
std::unique_ptr<SdlWindow>& Window() {
    static std::unique_ptr<SdlWindow> window = [] {
        std::unique_ptr<SdlWindow> made;
        const char* display = std::getenv("DISPLAY");
        // The hint has to be set before SDL's video starts, since the driver is chosen then.
        if (display == nullptr || *display == '\0') SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return made;
        try {
            WindowOptions options;
            options.vsync = false; // the drawing is measured, not the display's refresh
            made = std::make_unique<SdlWindow>(options);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "no window: %s\n", e.what());
        }
        return made;
    }();
    return window;
}

void BM_SoftwareFrame(benchmark::State& state) {
    Frame frame;
    SoftwareRenderTarget target(1024, 768);
    const bool changing = state.range(0) != 0;
    for (auto _ : state) {
        // Inside the timed loop, so setting the new texts counts towards the frame.
        frame.Change(changing);
        target.Draw(RenderSystem::BuildFrame());
    }
}
BENCHMARK(BM_SoftwareFrame)->Arg(0)->Arg(1)->ArgName("changing")->Unit(benchmark::kMillisecond);

void BM_WindowFrame(benchmark::State& state) {
    // Comes before the scene is built and the loop starts, so opening the window is not timed.
    // Without one the row ends as an error, which RatioReporter skips.
    if (!Window()) {
        state.SkipWithError("no window could be opened");
        return;
    }
    Frame frame;
    const bool changing = state.range(0) != 0;
    for (auto _ : state) {
        frame.Change(changing);
        Window()->Present(RenderSystem::BuildFrame());
    }
    // Shows in the table which driver did the drawing.
    state.SetLabel(Window()->driverName());
}
BENCHMARK(BM_WindowFrame)->Arg(0)->Arg(1)->ArgName("changing")->Unit(benchmark::kMillisecond);

// The usual table, then the window against the software path and changing against static texts.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.iterations > 0)
                ms[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto ratio = [&](const std::string& a, const std::string& b, const char* what) {
            // Prints no line unless both rows ran; above 1, the first of the two is the slower.
            if (ms.count(a) == 0 || ms.count(b) == 0) return;
            std::printf("%-44s %8.3f ms / %8.3f ms = %.2f\n", what, ms[a], ms[b], ms[a] / ms[b]);
        };
        ratio("BM_WindowFrame/changing:0", "BM_SoftwareFrame/changing:0", "window / software, static texts");
        ratio("BM_WindowFrame/changing:1", "BM_SoftwareFrame/changing:1",
              "window / software, changing texts");
        ratio("BM_SoftwareFrame/changing:1", "BM_SoftwareFrame/changing:0",
              "software: changing / static texts");
        ratio("BM_WindowFrame/changing:1", "BM_WindowFrame/changing:0", "window: changing / static texts");
    }
    std::map<std::string, double> ms;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Destroys the window while main is still running instead of leaving it to the destruction of
    // statics.
    Window().reset();
    benchmark::Shutdown();
    return 0;
}
