#pragma once
#include "engine/content/SystemLanguage.h"

#include <optional>
#include <string>

namespace engine {

// What the game asks of the running application: where its user data lives, the device's
// language, whether it is playing, and the request to quit.
class Application {
  public:
    // The folder for the player's data: $XDG_DATA_HOME/gloamwick (~/.local/share/gloamwick when
    // XDG_DATA_HOME is not set to an absolute path), or the folder given with --user-dir. The
    // folder is not created here: whoever writes into it does that.
    static std::string persistentDataPath();
    // The --user-dir override; an empty path goes back to the default.
    static void SetPersistentDataPath(std::string path);

    // The first of LANGUAGE, LC_ALL, LC_MESSAGES, LANG that is set (the first entry of LANGUAGE's
    // list), read as a locale code; Unknown when none is set or the language is not one the engine
    // lists. The --language override wins over the environment.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(std::optional<SystemLanguage> language);

    // The game is always playing here; there is no editor. Tests may pretend otherwise.
    static bool isPlaying();
    static void SetIsPlaying(bool playing);

    // Records the request; whoever runs the frames (the runner) stops at the end of the frame.
    static void Quit();
    static bool quitRequested();
};

} // namespace engine
