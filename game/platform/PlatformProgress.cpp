#include "game/platform/PlatformProgress.h"

#include "engine/Object.h"

namespace gloamwick {

int PlatformProgress::CurrentLookIndex() {
    if (!LookIndex) throw engine::NullReferenceException("PlatformProgress: the settings are not connected");
    return LookIndex();
}

int PlatformProgress::GetResult(int entry, int mode) {
    if (!Result)
        throw engine::NullReferenceException("PlatformProgress: the progress record is not connected");
    return Result(entry, mode);
}

} // namespace gloamwick
