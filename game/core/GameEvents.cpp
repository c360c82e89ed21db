/*
 * Expands the event list to give each declared slot its definition.
 */
#include "game/core/GameEvents.h"

namespace gloamwick {

#define GLOAMWICK_GAME_EVENT(Name, ...) EventSlot<GameEvents::Name##Handler> GameEvents::Name##_;
#include "game/core/GameEventList.h"
#undef GLOAMWICK_GAME_EVENT

} // namespace gloamwick
