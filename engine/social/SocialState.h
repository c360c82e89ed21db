#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// What the local platform keeps of its player: the progress of each achievement (a percentage) and
// every score reported to each board, oldest first.
struct SocialState {
    std::map<std::string, double> achievements;
    std::map<std::string, std::vector<std::int64_t>> scores;

    bool operator==(const SocialState&) const = default;
};

} // namespace engine
