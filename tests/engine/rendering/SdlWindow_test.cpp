// The desktop window under a virtual X server (Debian's Xvfb, started here on a display it picks
// itself, and stopped after): a frame of sprites and texts in every script of the text tables is
// drawn in the window, read back, and matches the headless screenshot of the same frame.
#include "tests/support/TestWorld.h"

#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Font.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/TextMesh.h"
#include "engine/rendering/sdl/SdlWindow.h"
#include "engine/rendering/sdl/SoftwareRenderTarget.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace engine;

namespace {

// An Xvfb of our own. It writes the display number it chose to a pipe once it takes connections.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) {
            problem_ = "no pipe for Xvfb";
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",       "-displayfd", fd.c_str(), "-screen", "0",
                              "640x480x24", "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned =
            posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            ::close(fds[0]);
            pid_ = -1;
            problem_ = "Xvfb cannot be started (is the xvfb package installed?)";
            return;
        }
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&wait, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (number.empty()) {
            problem_ = "Xvfb started but opened no display within 10 seconds";
            return;
        }
        display_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& display() const { return display_; }
    const std::string& problem() const { return problem_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
    std::string problem_;
};

std::shared_ptr<Texture2D> Checker(Color32 a, Color32 b) {
    auto texture = std::make_shared<Texture2D>(4, 4);
    std::vector<Color32> pixels(16);
    for (int i = 0; i < 16; ++i)
        pixels[static_cast<std::size_t>(i)] = ((i % 4) + (i / 4)) % 2 == 0 ? a : b;
    texture->SetPixels32(pixels);
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    return texture;
}

class SdlWindowTest : public gloamwick::testing::TestWorld {
  protected:
    // One display for the suite. SDL's video stays started to the end of the process, as the game
    // keeps it: quitting it unloads the display libraries, and what they keep for the process
    // would look like leaks of ours.
    static void SetUpTestSuite() {
        display = new VirtualDisplay();
        if (!display->problem().empty()) return;
        ::setenv("DISPLAY", display->display().c_str(), 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) videoProblem = SDL_GetError();
    }
    static void TearDownTestSuite() {
        delete display;
        display = nullptr;
    }
    void SetUp() override {
        if (!display->problem().empty()) GTEST_SKIP() << "no virtual display: " << display->problem();
        ASSERT_TRUE(videoProblem.empty()) << "SDL cannot use the virtual display: " << videoProblem;
    }
    void TearDown() override {
        window.reset();
        Screen::SetResolution(1024, 768);
    }

    void Open(int width, int height) {
        WindowOptions options;
        options.width = width;
        options.height = height;
        window = std::make_unique<SdlWindow>(options);
    }

    // A small frame: a camera of 10 pixels a unit, pixel-art sprites (one turned, one mirrored and
    // tinted) and a two-line text in Latin, Cyrillic and both Chinese scripts. The sprites' texels
    // are 12 pixels wide with their edges on whole pixels: an edge through a pixel's centre is
    // sampled either way by different renderers.
    void BuildScene() {
        auto* camera = Make("Main Camera")->AddComponent<Camera>();
        camera->transform()->SetPosition({0, 0, -10});
        camera->SetOrthographicSize(12.0f);
        camera->SetBackgroundColor(Color(0.1f, 0.1f, 0.3f, 1));
        auto checker = Checker(Color32(255, 0, 0, 255), Color32(255, 255, 255, 255));
        const Vector3 places[] = {{-12, 6, 0}, {-4, 6, 0}, {4, 6, 0}, {12, 6, 0}};
        for (int i = 0; i < 4; ++i) {
            auto* r = Make("sprite")->AddComponent<SpriteRenderer>();
            r->SetSprite(Sprite::Create(checker, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 4.0f / 4.8f));
            r->transform()->SetPosition(places[i]);
            r->SetSortingOrder(i);
            if (i == 1) r->SetFlipX(true);
            if (i == 2) r->SetColor(Color(0.5f, 1, 0.5f, 1));
            if (i == 3) r->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
        }
        GameObject* label = Make("label");
        label->AddComponent<MeshRenderer>();
        auto* text = label->AddComponent<TextMesh>();
        text->SetText("Gloamwick — Ночная смена\n夜班 清潔 · 夜間 清潔");
        text->SetFont(std::make_shared<Font>("DejaVu Sans"));
        text->SetCharacterSize(0.1f); // 16 pixels an em
        text->SetAnchor(TextAnchor::MiddleCenter);
        text->SetColor(Color(1, 0.9f, 0.4f, 1));
        text->transform()->SetPosition({0, -4, 0});
    }

    // The window's next frame against the screenshot of the same frame; the count of the
    // screenshot's text-coloured pixels in its lower part. `allowedUnmatched` pixels may be
    // further off than the neighbours' tolerance.
    int ExpectWindowShowsTheScreenshot(int allowedUnmatched = 0) {
        RenderSystem::SetBackend(std::make_unique<WindowRenderBackend>(*window));
        std::vector<Color32> shown;
        window->CaptureNextFrame(&shown);
        Step();
        RenderSystem::SetBackend(nullptr);
        if (shown.size() != 320u * 240u) {
            ADD_FAILURE() << "the window could not be read back (" << window->driverName() << ")";
            return 0;
        }

        SoftwareRenderTarget headless(320, 240);
        headless.Draw(RenderSystem::currentFrame());
        // The same frame, within a stated tolerance: the window's renderer (the GPU's, where there is
        // one) may round an edge to the neighbouring pixel and blend a level or two apart. So every
        // pixel of the window is within 24 levels per channel of the screenshot's pixel at the same
        // place or at one of its eight neighbours, and at most 5 % of them differ at all.
        auto close = [](Color32 a, Color32 b) {
            return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= 24;
        };
        int unmatched = 0, different = 0, textPixels = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                const Color32 a = shown[static_cast<std::size_t>(y) * 320 + x], b = headless.PixelAt(x, y);
                if (a != b) ++different;
                if (y > 140 && b.r > 128 && b.b < 128) ++textPixels;
                bool matched = false;
                for (int dy = -1; dy <= 1 && !matched; ++dy)
                    for (int dx = -1; dx <= 1 && !matched; ++dx)
                        matched = close(
                            a, headless.PixelAt(std::clamp(x + dx, 0, 319), std::clamp(y + dy, 0, 239)));
                if (!matched) ++unmatched;
            }
        EXPECT_LE(unmatched, allowedUnmatched) << "renderer " << window->driverName();
        EXPECT_LE(different, 320 * 240 / 20) << "renderer " << window->driverName();
        return textPixels;
    }

    static inline VirtualDisplay* display = nullptr;
    static inline std::string videoProblem;
    std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowTest, TheWindowShowsWhatTheHeadlessScreenshotShows) {
    Open(320, 240);
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 240);
    BuildScene();
    EXPECT_GT(ExpectWindowShowsTheScreenshot(), 200) << "the text was not drawn";
}

// The camera's image effects: the window runs the same passes over its picture.
TEST_F(SdlWindowTest, TheWindowTwistsAndGreysItsPictureAsTheScreenshotDoes) {
    struct Effect final : ImageEffect {
        explicit Effect(const char* shader) : material(std::make_shared<Material>(Shader::Find(shader))) {}
        const Material* imageEffectMaterial() const override { return material.get(); }
        std::shared_ptr<Material> material;
    };
    Open(320, 240);
    BuildScene();
    Effect vortex("Hidden/Vortex"), grey("Hidden/GrayScale");
    vortex.material->SetFloat("_Angle", 120.0f);
    grey.material->SetFloat("_Amount", 0.5f);
    Camera* camera = Camera::main() != nullptr ? Camera::main() : Object::FindObjectOfType<Camera>();
    camera->AddImageEffect(&vortex);
    camera->AddImageEffect(&grey);
    // The twist takes an edge that the window's renderer rounded a pixel the other way and carries
    // it round: one pixel in a thousand may land beyond a neighbour.
    ExpectWindowShowsTheScreenshot(320 * 240 / 1000);
    camera->RemoveImageEffect(&vortex);
    camera->RemoveImageEffect(&grey);
}

TEST_F(SdlWindowTest, TheScreenFollowsTheWindowLetterboxedToTheContentsShape) {
    Open(400, 200);
    // A wide window: the game's 4:3 rectangle is as tall as the window, bars left and right.
    EXPECT_EQ(Screen::height(), 200);
    EXPECT_EQ(Screen::width(), 267);
    // The pointer at the rectangle's bottom-left corner is the screen's origin.
    const Vector2 origin = window->WindowToScreen(66.0f, 200.0f);
    EXPECT_NEAR(origin.x, 0.0f, 1.0f);
    EXPECT_NEAR(origin.y, 0.0f, 1.0f);
    SDL_SetWindowSize(window->window(), 300, 300);
    SDL_PumpEvents();
    window->UpdateScreenSize();
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(Screen::height(), 225);
}

} // namespace
