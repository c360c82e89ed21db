#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// A small file of the player's own (the key-value store, the social state, the promotion SDK's
// defaults) that must never be lost or half written. Writing goes to a temporary file in the same
// folder ("<name>.tmp-XXXXXX"), is flushed to the disk, the file that was there becomes the backup
// ("<name>.bak", when kept) and the temporary file is renamed over it; then the folder is flushed.
// Reading takes regular files only, up to a size cap, so a pipe or a link to a device cannot hang the
// boot or fill the memory. A file whose text cannot be used is kept aside ("<name>.unreadable",
// "<name>.unreadable-2", ...), never deleted.
//
// What happens in each failure case:
//   missing file               Read: Missing
//   cannot be opened (rights)  Read: CannotOpen; the caller leaves it in place and writes nothing over it
//   not a regular file         Read: Unreadable (the caller moves it aside)
//   larger than the cap        Read: Unreadable
//   reading fails half way     Read: Unreadable
//   truncated or wrong text    the caller's parser refuses it: MoveAside
//   a write that fails (full disk), a rename that fails
//                              Write answers why; the file and its backup are as they were and the
//                              temporary file is gone
//   a crash during a write     the temporary file stays; RemoveTemporaries clears it on the next start
class DurableFile {
  public:
    // Far beyond any store the game writes.
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{16} << 20;

    enum class Status { Missing, Read, CannotOpen, Unreadable };
    struct ReadResult {
        Status status = Status::Missing;
        std::string text; // the whole file when Read
        std::string why;  // what went wrong otherwise
    };

    explicit DurableFile(std::filesystem::path file, bool keepBackup = false,
                         std::size_t maxBytes = kDefaultMaxBytes);

    const std::filesystem::path& path() const { return file_; }
    std::filesystem::path backupPath() const;

    ReadResult Read() const { return ReadRegular(file_, maxBytes_); }
    ReadResult ReadBackup() const { return ReadRegular(backupPath(), maxBytes_); }
    static ReadResult ReadRegular(const std::filesystem::path& file, std::size_t maxBytes = kDefaultMaxBytes);

    // Replaces the file with `text` (the old file becoming the backup when kept). Empty when it is on
    // disk; otherwise why not, and nothing that was there has changed.
    std::string Write(const std::string& text) const;

    // Renames `file` to the first free "<name>.unreadable[-N]" beside it: the new name, or nullopt with
    // `error` set when it cannot be moved (then it is where it was).
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                          std::string& error);

    // Deletes the temporary files of writes that never finished: they hold nothing that was saved.
    void RemoveTemporaries() const;

  private:
    std::filesystem::path file_;
    bool keepBackup_;
    std::size_t maxBytes_;
};

} // namespace engine
