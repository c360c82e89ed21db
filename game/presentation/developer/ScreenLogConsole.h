#pragma once
#include "engine/MonoBehaviour.h"

#include <string>
#include <string_view>
#include <vector>

namespace gloamwick {

// A developer's log on the screen: the newest lines given to Log, each with its time, oldest at the
// top. The lines are kept for the whole run, across scene loads, and the console's object survives
// scene loads; it draws only while the developer tools are on.
class ScreenLogConsole final : public engine::MonoBehaviour {
  public:
    static constexpr int MaxLines = 30;
    static std::vector<std::string>& Lines();

    // Adds one line ("<unscaled time> | <message>") and writes it to the engine log.
    static void Log(std::string_view message);

    void Start() override;
    void OnGUI() override;
};

} // namespace gloamwick
