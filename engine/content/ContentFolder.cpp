/*
 * Resolves content paths against one process-wide root and reads files from it whole. ReadText
 * goes from the cheapest check to the dearest: the spelling of the path, then a regular file, then
 * where its links lead, then its size, and only then does it open the file. The messages carry the
 * content path as the caller gave it.
 */
#include "engine/content/ContentFolder.h"

#include "engine/content/ContentException.h"
#include "engine/content/Resources.h"
#include "engine/content/internal/ProjectFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#ifndef GLOAMWICK_DEFAULT_CONTENT_DIR
#define GLOAMWICK_DEFAULT_CONTENT_DIR "content"
#endif

namespace engine {

namespace {
// Whether the resolved path `real` lies below the folder `folder` (links in the folder resolved too).
bool IsInside(const std::filesystem::path& real, const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::canonical(folder, ec);
    if (ec) return false;
    // Compares whole path components, not characters: with the folder /a/content, /a/content2/x
    // differs at the last component and is outside, though a text prefix test would take it. The
    // second half of the result below also refuses the folder itself.
    const auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    return rootEnd == root.end() && realAt != real.end();
}

std::filesystem::path& Root() {
    static std::filesystem::path root = GLOAMWICK_DEFAULT_CONTENT_DIR;
    return root;
}
} // namespace

const std::filesystem::path& ContentFolder::root() {
    return Root();
}

void ContentFolder::SetRoot(std::filesystem::path root) {
    Root() = std::move(root);
    Resources::UnloadAll();
}

bool ContentFolder::IsContentPath(std::string_view contentPath) {
    // The system's file calls end a name at the first NUL, so the name opened would be shorter
    // than the one checked.
    if (contentPath.empty() || contentPath.find('\0') != std::string_view::npos) return false;
    const std::filesystem::path path{std::string(contentPath)};
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Only a whole component counts: "a..b/x" passes, while "a/../b" is refused even though it
    // stays inside.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

bool ContentFolder::Exists(std::string_view contentPath) {
    if (!IsContentPath(contentPath)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(Root() / std::string(contentPath), ec);
}

std::string ContentFolder::ReadText(std::string_view contentPath) {
    const std::string path(contentPath);
    if (!IsContentPath(contentPath)) throw ContentException(path, "", "not a path inside the content folder");
    const std::filesystem::path file = Root() / path;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw ContentException(path, "", "no such file in the content folder " + Root().string());
    // A link may not lead out of the folder, except into the game's own content, which a folder of
    // levels or tests may build on: content is what ships, nothing else on the disk.
    const std::filesystem::path real = std::filesystem::canonical(file, ec);
    if (ec || (!IsInside(real, Root()) && !IsInside(real, GLOAMWICK_DEFAULT_CONTENT_DIR)))
        throw ContentException(path, "", "leads out of the content folder " + Root().string());
    // Measured before reading, so an oversized file is never pulled into memory.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes)
        throw ContentException(path, "",
                               "is larger than a content file may be (" +
                                   std::to_string(kMaxFileBytes / (1024 * 1024)) + " MiB)");
    // Binary mode keeps the bytes as they are, line ends included.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentException(path, "", std::string("cannot be opened: ") + std::strerror(errno));
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it comes back as an empty string.
    text << in.rdbuf();
    if (in.bad()) throw ContentException(path, "", "reading failed");
    return text.str();
}

void ContentFolder::LoadProject() {
    content::ApplyProjectFile(ReadText("project.json"), "project.json");
}

} // namespace engine
