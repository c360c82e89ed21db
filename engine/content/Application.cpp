/*
 * Answers the game's questions about its surroundings from one shared state and the environment.
 * Overrides set by the caller win; without them the data path and the language are worked out from
 * environment variables anew on each call. Quit only raises a flag that the frame loop has to
 * poll.
 */
#include "engine/content/Application.h"

#include "engine/Debug.h"
#include "engine/Engine.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace engine {

namespace {

struct ApplicationState {
    std::string dataPathOverride;
    std::optional<SystemLanguage> languageOverride;
    bool playing = true;
    bool quitRequested = false;
    bool warnedNoHome = false;
};

ApplicationState& A() {
    static ApplicationState state;
    return state;
}

// An empty variable counts as unset, so callers need only test for null.
const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Added during static initialisation. A reset clears the quit request alone; the overrides and the
// playing flag stay.
[[maybe_unused]] const int kResetHook = Engine::AddHook(FramePhase::Reset, [] { A().quitRequested = false; });

} // namespace

std::string Application::persistentDataPath() {
    ApplicationState& a = A();
    if (!a.dataPathOverride.empty()) return a.dataPathOverride;
    std::filesystem::path base;
    // A relative XDG_DATA_HOME is ignored and HOME is tried next.
    if (const char* xdg = Env("XDG_DATA_HOME"); xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = Env("HOME")) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        std::error_code ec;
        base = std::filesystem::temp_directory_path(ec);
        // The path may be asked for often, so the warning is given once.
        if (!a.warnedNoHome) {
            a.warnedNoHome = true;
            Debug::LogWarning("Neither XDG_DATA_HOME nor HOME is set; the player's data goes to " +
                              base.string());
        }
    }
    return (base / "gloamwick").string();
}

void Application::SetPersistentDataPath(std::string path) {
    A().dataPathOverride = std::move(path);
}

SystemLanguage Application::systemLanguage() {
    if (A().languageOverride) return *A().languageOverride;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = Env(name);
        if (value == nullptr) continue;
        std::string_view code(value);
        // "de:en" gives "de"; without a colon the whole value is kept.
        code = code.substr(0, code.find(':')); // LANGUAGE is a list in order of preference
        if (code.empty()) continue;
        // The first variable with a code decides, even if the code is not recognised: later ones
        // are not tried.
        return SystemLanguageFromCode(code).value_or(SystemLanguage::Unknown);
    }
    return SystemLanguage::Unknown;
}

void Application::SetSystemLanguage(std::optional<SystemLanguage> language) {
    A().languageOverride = language;
}

bool Application::isPlaying() {
    return A().playing;
}
void Application::SetIsPlaying(bool playing) {
    A().playing = playing;
}

void Application::Quit() {
    A().quitRequested = true;
}
bool Application::quitRequested() {
    return A().quitRequested;
}

} // namespace engine
