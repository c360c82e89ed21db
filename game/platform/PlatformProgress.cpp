/*
 * Reads the chosen look and the best results through two replaceable function hooks. They start
 * out bound to the readers in the anonymous namespace, which go through GameManager and throw at
 * the first missing link. CurrentLookIndex and GetResult check that a hook is set before calling
 * it.
 */
#include "game/platform/PlatformProgress.h"

#include "engine/Object.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Settings.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace gloamwick {

namespace {

int SettingsLookIndex() {
    const Settings* settings = GameManager::Settings();
    if (settings == nullptr)
        throw engine::NullReferenceException("PlatformProgress: no Settings on the persistent object");
    return settings->Current.SelectedItem;
}

int StoredResult(int entry, int mode) {
    const LevelManager* levels = GameManager::LevelManager();
    if (levels == nullptr)
        throw engine::NullReferenceException("PlatformProgress: no LevelManager on the persistent object");
    if (levels->Progress == nullptr)
        throw engine::NullReferenceException("PlatformProgress: the progress record has not been loaded yet");
    // Level 0 arrives as entry -1, which the cast below would turn into a huge index; refusing it
    // here keeps the real number in the message.
    if (entry < 0) throw std::out_of_range("PlatformProgress: level entry " + std::to_string(entry));
    return levels->Progress->Levels.at(static_cast<std::size_t>(entry)).GetResult(mode);
}

} // namespace

std::function<int()> PlatformProgress::LookIndex = SettingsLookIndex;
std::function<int(int entry, int mode)> PlatformProgress::Result = StoredResult;

int PlatformProgress::CurrentLookIndex() {
    // Calling an empty std::function would throw std::bad_function_call, not the exception used
    // for a missing service.
    if (!LookIndex) throw engine::NullReferenceException("PlatformProgress: the settings are not connected");
    return LookIndex();
}

int PlatformProgress::GetResult(int entry, int mode) {
    if (!Result)
        throw engine::NullReferenceException("PlatformProgress: the progress record is not connected");
    return Result(entry, mode);
}

} // namespace gloamwick
