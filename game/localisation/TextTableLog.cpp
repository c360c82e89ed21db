/*
 * The sink lives in a function-local static, so it exists whenever a table first logs; replacing
 * it hands the old one back for the caller to restore.
 */
#include "game/localisation/TextTableLog.h"

#include "engine/Debug.h"

#include <utility>

namespace gloamwick {
namespace {

TextTableLog::Sink& CurrentSink() {
    static TextTableLog::Sink sink;
    return sink;
}

} // namespace

TextTableLog::Sink TextTableLog::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

void TextTableLog::Error(std::string_view line) {
    if (const Sink& sink = CurrentSink())
        sink(line);
    else
        engine::Debug::LogError(line);
}

} // namespace gloamwick
