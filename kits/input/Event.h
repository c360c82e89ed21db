#pragma once
#include "engine/CallbackList.h"

namespace inputkit {

// A kit event (device attached, device detached).
template <class... Args> using Event = engine::CallbackList<Args...>;

} // namespace inputkit
