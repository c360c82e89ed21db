/*
 * Turns a SocialState into JSON text and back, and decides what becomes of a file that cannot be
 * understood. Load() clears leftover temporaries, reads and parses; it ends in a state, in an
 * empty state after moving the file aside, or in an Error. Parse() and its helpers return a
 * problem as text, with an empty string meaning success. Format() and Parse() must change
 * together, since Save() writes what the next Load() reads.
 */
#include "engine/social/SocialStateFile.h"

#include "engine/Debug.h"
#include "engine/DurableFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

using nlohmann::json;

constexpr int kVersion = 1;

// Dumping the key as JSON adds the quotes and escapes any inside it, so an odd id stays readable
// in a message.
std::string Quoted(const std::string& key) {
    return json(key).dump();
}

// Stops at the first bad entry and may leave `state` partly filled, which is why Parse() passes in
// a scratch state.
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
        // Creates the board even when its list turns out to be empty.
        auto& scores = state.scores[board];
        // The largest score accepted is 9223372036854775807; one more is parsed as unsigned and
        // refused. 5.0 is refused too, because it is held as a floating-point number.
        for (std::size_t i = 0; i < list.size(); ++i) {
            // A score beyond the largest whole number is refused, not wrapped (and then written back).
            if (!list[i].is_number_integer() ||
                (list[i].is_number_unsigned() &&
                 list[i].get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)))
                return where + "[" + std::to_string(i) + "]: expected a whole number, got " + list[i].dump();
            scores.push_back(list[i].get<std::int64_t>());
        }
    }
    return {};
}

} // namespace

std::string SocialStateFile::Parse(const std::string& text, SocialState& state) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) { // a syntax error, or a number beyond a double
        return std::string("not valid JSON (") + e.what() + ")";
    }
    if (!document.is_object()) return "expected a JSON object at the top";
    SocialState parsed;
    // The loop sees only keys that are present, so this flag records the one required key.
    // "achievements" and "scores" may be absent and then stay empty.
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
    // The caller's state is touched only here; after an earlier return it still has its old
    // contents.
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
    const DurableFile file(file_);
    // A temporary file of a save that never finished holds nothing that was saved.
    file.RemoveTemporaries();
    const DurableFile::ReadResult read = file.Read();
    if (read.status == DurableFile::Status::Missing) return {};
    if (read.status == DurableFile::Status::CannotOpen) throw Error(file_.string() + ": " + read.why);

    SocialState state;
    // Any other status left at this point brings its reason in read.why and is then treated like
    // text that does not parse.
    const std::string problem = read.status == DurableFile::Status::Read ? Parse(read.text, state) : read.why;
    if (problem.empty()) return state;

    std::string error;
    // Moving the file frees its name, so the next Save() cannot overwrite the contents that were
    // not understood. If the move fails, the Error makes LocalSocialPlatform::FinishSignIn() leave
    // the player signed out, and signed-out reports return before they save.
    const auto aside = DurableFile::MoveAside(file_, error);
    if (!aside)
        throw Error(file_.string() + ": " + problem + "; it cannot be moved aside (" + error +
                    "), so it is left as it is");
    Debug::LogError("Social: the state file " + file_.string() + " is unreadable: " + problem +
                    "; it was moved to " + aside->string() + " and the player starts with an empty state");
    return {};
}

bool SocialStateFile::Save(const SocialState& state) const {
    if (const std::string problem = DurableFile(file_).Write(Format(state)); !problem.empty()) {
        Debug::LogError("Social: cannot save " + file_.string() + ": " + problem);
        return false;
    }
    return true;
}

} // namespace engine
