/*
 * Builds the line for a score report and logs its outcome. Text only returns the string and leaves
 * the logging to its caller; LogAnswer writes to the engine log itself.
 */
#include "game/platform/ScoreLogLine.h"

#include "engine/Debug.h"

namespace gloamwick {
namespace {

constexpr const char* kPrefix = "Platform: reporting the score ";
constexpr const char* kMiddle = " to the board ";
constexpr const char* kReported = "Platform: score reported";
constexpr const char* kFailed = "Platform: the score report failed";

} // namespace

std::string ScoreLogLine::Text(std::int64_t score, const std::string& board) {
    return kPrefix + std::to_string(score) + kMiddle + board;
}

void ScoreLogLine::LogAnswer(bool success) {
    engine::Debug::Log(success ? kReported : kFailed);
}

} // namespace gloamwick
