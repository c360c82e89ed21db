#include "app/DesktopFrontEnd.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/input/sdl/SdlInputBackend.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/sdl/SdlWindow.h"
#include "engine/ui/EventSystem.h"
#include "kits/text/TextInputField.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace gloamwick::app {

namespace {

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// The typing of the last frame goes to the text field being edited (the selected one).
void DeliverTyping(const std::string& typed) {
    if (typed.empty()) return;
    engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* selected = events != nullptr ? events->currentSelectedGameObject() : nullptr;
    auto* field = selected != nullptr ? selected->GetComponent<textkit::TextInputField>() : nullptr;
    if (field == nullptr || !field->isFocused()) return;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= typed.size(); ++i) {
        if (i < typed.size() && typed[i] != '\b') continue;
        if (i > start) field->TypeText(std::string_view(typed).substr(start, i - start)); // '\n' submits
        if (i < typed.size()) field->Backspace();
        start = i + 1;
    }
}

} // namespace

std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto number = [](const char* first, const char* last) -> std::optional<int> {
        int value = 0;
        const auto [end, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || end != last || first == last || value < 1 || value > 16384)
            return std::nullopt;
        return value;
    };
    const auto w = number(text.data(), text.data() + x);
    const auto h = number(text.data() + x + 1, text.data() + text.size());
    if (!w || !h) return std::nullopt;
    return std::make_pair(*w, *h);
}

std::unique_ptr<DesktopFrontEnd> DesktopFrontEnd::Open(const DesktopOptions& options, std::string& notice) {
    if (!HasDisplay()) {
        notice = "no display: running headless";
        return nullptr;
    }
    // Only a desktop's display: SDL would otherwise fall back to drawing on the console or into
    // nothing. A player's own SDL_VIDEODRIVER is left as it is.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland != nullptr && *wayland != '\0' ? "wayland,x11" : "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        notice = std::string("no display (") + SDL_GetError() + "): running headless";
        return nullptr;
    }
    std::unique_ptr<DesktopFrontEnd> frontEnd(new DesktopFrontEnd());
    try {
        engine::WindowOptions window;
        window.width = options.width;
        window.height = options.height;
        window.fullscreen = options.fullscreen;
        frontEnd->window_ = std::make_unique<engine::SdlWindow>(window);
    } catch (const std::exception& e) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        notice = std::string(e.what()) + ": running headless";
        return nullptr;
    }
    return frontEnd;
}

DesktopFrontEnd::~DesktopFrontEnd() {
    if (&engine::InputSystem::backend() == input_) engine::InputSystem::SetBackend(nullptr);
    engine::AudioSystem::SetBackend(nullptr);
    engine::RenderSystem::SetBackend(nullptr);
    window_.reset();
    // SDL's video stays initialised to the end of the process: quitting it unloads the display
    // libraries it opened, and what they keep for the process could no longer be told apart from
    // the game's own leaks.
}

void DesktopFrontEnd::Install(bool scriptedInput) {
    deviceInput_ = !scriptedInput;
    engine::RenderSystem::SetBackend(std::make_unique<engine::WindowRenderBackend>(*window_));
    std::string notice;
    if (deviceInput_) {
        auto input = std::make_unique<engine::SdlInputBackend>(&notice);
        input_ = input.get();
        input->SetPointerMapping(
            [window = window_.get()](float x, float y) { return window->WindowToScreen(x, y); });
        engine::InputSystem::SetBackend(std::move(input));
        if (!notice.empty()) std::fprintf(stderr, "gloamwick: %s\n", notice.c_str());
        notice.clear();
    }
    if (auto sound = engine::SdlAudioBackend::Open(notice))
        engine::AudioSystem::SetBackend(std::move(sound));
    else
        std::fprintf(stderr, "gloamwick: %s\n", notice.c_str());
}

std::optional<double> DesktopFrontEnd::NextFrame() {
    // Only the window's own events here; the input back end takes the devices' events in the
    // frame's input phase.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_SYSWMEVENT) > 0) {
        if (event.type == SDL_QUIT) return std::nullopt;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            window_->UpdateScreenSize();
    }
    if (!deviceInput_) SDL_FlushEvents(SDL_KEYDOWN, SDL_MULTIGESTURE);
    if (input_ != nullptr && &engine::InputSystem::backend() == input_) DeliverTyping(input_->TakeTyped());
    auto now = std::chrono::steady_clock::now();
    if (lastFrame_ && !window_->vsync()) {
        // Without vsync the frames are paced to the display's usual rate by waiting.
        const auto due = *lastFrame_ + std::chrono::microseconds(16667);
        if (now < due) {
            SDL_Delay(static_cast<Uint32>(
                std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count()));
            now = std::chrono::steady_clock::now();
        }
    }
    double delta = 1.0 / 60.0; // the first frame: one frame at the display's usual rate
    if (lastFrame_) delta = std::chrono::duration<double>(now - *lastFrame_).count();
    lastFrame_ = now;
    return std::clamp(delta, 0.0, kMaxFrameSeconds);
}

} // namespace gloamwick::app
