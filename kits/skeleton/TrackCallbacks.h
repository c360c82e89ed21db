#pragma once
#include "engine/CallbackList.h"

namespace skeleton {

// The handlers of one animation-state or renderer callback.
template <class... Args> using TrackCallbacks = engine::CallbackList<Args...>;

} // namespace skeleton
