#include "engine/social/SocialStateFile.h"

#include "engine/Debug.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

using nlohmann::json;

constexpr int kVersion = 1;

std::string Quoted(const std::string& key) {
    return json(key).dump();
}

std::string ParseAchievements(const json& node, SocialState& state) {
    if (!node.is_object()) return "\"achievements\": expected an object of achievement ids";
    for (const auto& [id, value] : node.items()) {
        const std::string where = "\"achievements\"." + Quoted(id);
        if (id.empty()) return where + ": an achievement id may not be empty";
        if (!value.is_number()) return where + ": expected a percentage";
        const double percent = value.get<double>();
        if (!std::isfinite(percent) || percent < 0.0 || percent > 100.0)
            return where + ": expected a percentage from 0 to 100, got " + value.dump();
        state.achievements[id] = percent;
    }
    return {};
}

std::string ParseScores(const json& node, SocialState& state) {
    if (!node.is_object()) return "\"scores\": expected an object of board names";
    for (const auto& [board, list] : node.items()) {
        const std::string where = "\"scores\"." + Quoted(board);
        if (board.empty()) return where + ": a board name may not be empty";
        if (!list.is_array()) return where + ": expected a list of scores";
        auto& scores = state.scores[board];
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_number_integer())
                return where + "[" + std::to_string(i) + "]: expected a whole number, got " + list[i].dump();
            scores.push_back(list[i].get<std::int64_t>());
        }
    }
    return {};
}

// A file name beside the state file that is not taken yet, for a file that is kept aside.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    aside += ".unreadable";
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = file;
        aside += ".unreadable-" + std::to_string(n);
    }
    return aside;
}

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The rename is on disk only once the folder itself is; a failure here loses nothing that is there.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::string SocialStateFile::Parse(const std::string& text, SocialState& state) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        return std::string("not valid JSON (") + e.what() + ")";
    }
    if (!document.is_object()) return "expected a JSON object at the top";
    SocialState parsed;
    bool versioned = false;
    for (const auto& [key, value] : document.items()) {
        std::string problem;
        if (key == "version") {
            if (!value.is_number_integer() || value.get<std::int64_t>() != kVersion)
                return "\"version\": expected " + std::to_string(kVersion) + ", got " + value.dump();
            versioned = true;
        } else if (key == "achievements") {
            problem = ParseAchievements(value, parsed);
        } else if (key == "scores") {
            problem = ParseScores(value, parsed);
        } else {
            problem = Quoted(key) + ": unknown key";
        }
        if (!problem.empty()) return problem;
    }
    if (!versioned) return "\"version\": missing";
    state = std::move(parsed);
    return {};
}

std::string SocialStateFile::Format(const SocialState& state) {
    json achievements = json::object();
    for (const auto& [id, percent] : state.achievements)
        achievements[id] = percent;
    json scores = json::object();
    for (const auto& [board, list] : state.scores)
        scores[board] = list;
    const json document = {{"version", kVersion}, {"achievements", achievements}, {"scores", scores}};
    return document.dump(2) + "\n";
}

SocialState SocialStateFile::Load() const {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        if (ec) throw Error(file_.string() + ": cannot be checked: " + ec.message());
        return {};
    }
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) throw Error(file_.string() + ": cannot be read: " + std::strerror(errno));

    SocialState state;
    const std::string problem = Parse(text.str(), state);
    if (problem.empty()) return state;

    const std::filesystem::path aside = AsideName(file_);
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        throw Error(file_.string() + ": " + problem + "; it cannot be moved aside (" + ec.message() +
                    "), so it is left as it is");
    }
    Debug::LogError("Social: the state file " + file_.string() + " is unreadable: " + problem +
                    "; it was moved to " + aside.string() + " and the player starts with an empty state");
    return {};
}

bool SocialStateFile::Save(const SocialState& state) const {
    const std::filesystem::path folder = file_.parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) {
        Debug::LogError("Social: cannot create the folder " + folder.string() + ": " + ec.message());
        return false;
    }
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    const std::string text = Format(state);

    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Debug::LogError("Social: cannot write " + temporary.string() + ": " + std::strerror(errno));
        return false;
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Debug::LogError("Social: cannot write " + temporary.string() + ": " +
                        std::strerror(written ? errno : writeErrno));
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, file_, ec);
    if (ec) {
        Debug::LogError("Social: cannot replace " + file_.string() + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    SyncFolder(folder);
    return true;
}

} // namespace engine
