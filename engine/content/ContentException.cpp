/*
 * Joins file, path and reason into the what() line and keeps each part for separate reading.
 */
#include "engine/content/ContentException.h"

namespace engine {

namespace {
std::string Line(const std::string& file, const std::string& path, const std::string& reason) {
    std::string line = file.empty() ? std::string("<content>") : file;
    if (!path.empty()) line += ": " + path;
    return line + ": " + reason;
}
} // namespace

// The base is initialised first, so Line reads the strings before they are moved into the members.
ContentException::ContentException(std::string file, std::string jsonPath, std::string reason)
    : std::runtime_error(Line(file, jsonPath, reason)), file_(std::move(file)),
      jsonPath_(std::move(jsonPath)), reason_(std::move(reason)) {}

} // namespace engine
