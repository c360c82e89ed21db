#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The folder content comes from, and its project settings. Content paths are relative to it,
// with '/' between folders ("scenes/Title.json"); a path that is absolute or climbs out with
// ".." is not a content path.
class ContentFolder {
  public:
    // The source tree's content folder until the runner or a test names another.
    static const std::filesystem::path& root();
    // Also drops every cached asset: they came from the old folder.
    static void SetRoot(std::filesystem::path root);

    // Whether `contentPath` is a path inside the folder (it need not exist).
    static bool IsContentPath(std::string_view contentPath);
    static bool Exists(std::string_view contentPath);
    // The largest file ReadText takes: far above any real content file, well below what would
    // exhaust memory.
    static constexpr std::uintmax_t kMaxFileBytes = 256ull * 1024 * 1024;
    // The whole file; ContentException naming the path when it is not a content path, is not a
    // regular file inside the folder (a link leading out of it is refused, but for one into the
    // game's own content folder), is larger than
    // kMaxFileBytes, or cannot be read.
    static std::string ReadText(std::string_view contentPath);

    // Reads project.json into ProjectSettings: tags, layers, the layer collision matrix, sorting
    // layers and the build list. Strict: on any error (ContentException) the settings are left as
    // they were.
    static void LoadProject();
};

} // namespace engine
