/*
 * Keeps one static, bounded list that Log fills and OnGUI prints, so logging works even when no
 * console object exists.
 */
#include "game/presentation/developer/ScreenLogConsole.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/rendering/GUI.h"
#include "game/input/DeveloperTools.h"

#include <charconv>

namespace gloamwick {

GLOAMWICK_CLASS(ScreenLogConsole, engine::MonoBehaviour) {}

std::vector<std::string>& ScreenLogConsole::Lines() {
    static std::vector<std::string> lines;
    return lines;
}

void ScreenLogConsole::Log(std::string_view message) {
    char digits[32];
    // to_chars writes no terminating zero, so written.ptr is what marks the end of the digits.
    const auto written = std::to_chars(digits, digits + sizeof digits, engine::Time::unscaledTime());
    std::string line = std::string(digits, written.ptr) + " | " + std::string(message);
    std::vector<std::string>& lines = Lines();
    lines.push_back(line);
    // A call adds one line and drops at most one: the 31st push removes the oldest and leaves 30.
    if (static_cast<int>(lines.size()) > MaxLines) lines.erase(lines.begin());
    engine::Debug::Log(line);
}

void ScreenLogConsole::Start() {
    engine::Object::DontDestroyOnLoad(gameObject());
}

void ScreenLogConsole::OnGUI() {
    if (!DeveloperTools::Enabled()) return;
    const std::vector<std::string>& lines = Lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        engine::GUI::Label(engine::Rect(30.0f, 60.0f + 15.0f * static_cast<float>(i), 600.0f, 300.0f),
                           lines[i]);
}

} // namespace gloamwick
