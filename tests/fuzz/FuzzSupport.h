#pragma once
// What every fuzz target shares. A target hands one input to the code the game reads that format
// with, and checks the format's promise beyond "no crash": a loader either loads or throws one
// engine error that names the file (and the place inside it); a save loader either loads or keeps
// the text aside and starts from a new record; nothing is written outside the target's folder.
// A broken promise aborts, so that the fuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace gloamwick::fuzz {

// The input as text (formats are text; any bytes are allowed in it).
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// This process's own folder under /dev/shm (or the temporary folder): "content" and "user" inside
// it are where a target writes the files it loads. Made on first use, removed at exit.
const std::filesystem::path& Folder();
std::filesystem::path ContentDir();
std::filesystem::path UserDir();
// Writes `bytes` to `relative` below `base`, making the folders on the way.
void Write(const std::filesystem::path& base, const std::string& relative, std::string_view bytes);
// Empties content/ and user/ and checks that nothing else appeared in the target's folder.
void ClearAndCheckFolder();

// Ends the run with the reason, as a crash the fuzzer records.
[[noreturn]] void Fail(const std::string& why);

// Runs `load`. It may return, or throw engine::ContentException naming `file` (the content path the
// input was written to) or engine::ArgumentException; anything else breaks the promise.
void ExpectLoadOrContentError(std::string_view file, const std::function<void()>& load);

// Once per process: the engine quiet (no log lines for each broken input), the user folder set.
void SetUpOnce();

} // namespace gloamwick::fuzz
