#pragma once
#include <cstdint>
#include <string>

namespace gloamwick {

// The lines both social back-ends write for a score report.
class ScoreLogLine {
  public:
    // "<prefix><score><middle><board>", written before the report is sent.
    static std::string Text(std::int64_t score, const std::string& board);
    // The completion callback: the reported or the failed line.
    static void LogAnswer(bool success);
};

} // namespace gloamwick
