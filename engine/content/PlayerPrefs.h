#pragma once
#include <string>
#include <string_view>

namespace engine {

// The player's key-value store: one file, playerprefs.json, in Application::persistentDataPath.
// Every change is on disk before the call returns: the whole store goes to a temporary file in
// the same folder, is flushed, the previous store becomes playerprefs.json.bak and the temporary
// file is renamed over the store. A store that is missing or unreadable is read from the backup;
// a file that cannot be read at all is moved aside (playerprefs.json.unreadable-<time>), never
// deleted, and logged, and the game starts with what could be read (at worst an empty store).
// A save that fails is logged and kept in memory; the next change or Save tries again.
//
// Each key holds a string, an int or a float; a getter of another kind answers its default.
class PlayerPrefs {
  public:
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store if a save has failed since; otherwise everything is on disk already.
    static void Save();
    // True while a change is kept in memory only: its write failed (a full or read-only folder) or
    // the store could not be read at the start, so nothing is written over it.
    static bool HasUnsavedChanges();
};

} // namespace engine
