#pragma once
#include "engine/social/SocialState.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// The local platform's state on disk: one JSON file in the user data folder (docs/platform.md shows
// its shape). Writing never leaves a half-written file behind, and a file that cannot be understood is
// kept aside for the player, never deleted.
class SocialStateFile {
  public:
    // The state could not be read and the file was left where it is; the message names the file.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    explicit SocialStateFile(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& path() const { return file_; }

    // A missing file is an empty state. A file whose contents are not a state is renamed to
    // "<name>.unreadable" (or "<name>.unreadable-2", ...), the reason and the new name are logged as an
    // error, and the state is empty. Throws Error when the file exists but cannot be opened, or when it
    // cannot be moved aside: then nothing may overwrite it.
    SocialState Load() const;

    // Writes the whole state: a temporary file in the same folder, flushed to disk, renamed over the
    // file. Returns false when that failed (logged as an error); the previous file is then untouched.
    bool Save(const SocialState& state) const;

    // The problem with a file's text, or empty when it holds a state (which is stored in `state`).
    static std::string Parse(const std::string& text, SocialState& state);
    static std::string Format(const SocialState& state);

  private:
    std::filesystem::path file_;
};

} // namespace engine
