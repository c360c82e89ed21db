/*
 * Reads, replaces and sets aside small files through POSIX calls, reporting failures as text
 * instead of throwing on them. A write fills a temporary file in the target's own folder, flushes
 * it, optionally renames the old file to the backup, renames the new one into place and then
 * flushes the folder. Reading checks the opened descriptor before taking any bytes and hands text
 * over only after reaching the end. Writing and cleaning up share one name prefix, which is how
 * leftovers are recognised.
 */
#include "engine/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// write may take only part of the data, so the loop goes on from done until all is out. On false,
// errno holds the reason and the caller reads it.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            // A return of zero sets no errno, so one is supplied for the caller's message.
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The renames are on disk only once the folder is; a failure here loses nothing that is there.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which means the current directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string TemporaryPrefix(const fs::path& file) {
    return file.filename().string() + ".tmp-";
}

} // namespace

DurableFile::DurableFile(fs::path file, bool keepBackup, std::size_t maxBytes)
    : file_(std::move(file)), keepBackup_(keepBackup), maxBytes_(maxBytes) {}

fs::path DurableFile::backupPath() const {
    fs::path backup = file_;
    // += extends the name itself, so "save.dat" becomes "save.dat.bak"; /= would name a child of
    // it.
    backup += ".bak";
    return backup;
}

DurableFile::ReadResult DurableFile::ReadRegular(const fs::path& file, std::size_t maxBytes) {
    ReadResult result;
    // Not blocking: opening a pipe for reading would wait for a writer for ever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return result; // no such file (or no such folder)
        result.status = Status::CannotOpen;
        result.why = "it cannot be opened: " + ErrnoText(errno);
        return result;
    }
    struct stat info {};
    // Pessimistic from here on: only reaching the end of the file changes this to Read.
    result.status = Status::Unreadable;
    // Examining the descriptor rather than the path means the checks apply to the very file that
    // is read, even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        result.why = "it cannot be examined: " + ErrnoText(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.why = "it is not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.why = "it is larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        std::string text;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n < 0) {
                result.why = "reading failed: " + ErrnoText(errno);
                break;
            }
            if (n == 0) {
                result.status = Status::Read;
                result.text = std::move(text);
                break;
            }
            // The file may grow while it is read.
            if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
                // Exactly maxBytes is still accepted. With a cap of 10 and 8 bytes held, a read of
                // 3 more ends here and the partial text is dropped.
                result.why = "it is larger than " + std::to_string(maxBytes) + " bytes";
                break;
            }
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return result;
}

std::string DurableFile::Write(const std::string& text) const {
    const fs::path folder = file_.parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) return "cannot create the folder " + folder.string() + ": " + ec.message();
    // mkstemp replaces the six X's in place, so temp holds the real name afterwards. Using the
    // same folder keeps the later rename within one file system.
    std::string temp = (folder / TemporaryPrefix(file_)).string() + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return "cannot make a temporary file in " + folder.string() + ": " + ErrnoText(errno);
    // The data must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Saved at once, since close and unlink may overwrite errno. The close below can itself report
    // a write error, which counts only if nothing failed earlier.
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temp.c_str());
        return "cannot write " + temp + ": " + ErrnoText(error);
    }
    // The file that was there becomes the backup; a crash between the two renames leaves the backup,
    // which is what the last completed write wrote.
    bool backedUp = false;
    struct stat info {};
    // lstat looks at the name itself, so even a link with a missing target is moved to the backup.
    // When no file exists yet, this step is skipped.
    if (keepBackup_ && ::lstat(file_.c_str(), &info) == 0) {
        if (::rename(file_.c_str(), backupPath().c_str()) != 0) {
            error = errno;
            ::unlink(temp.c_str());
            return "cannot keep the backup " + backupPath().string() + ": " + ErrnoText(error);
        }
        backedUp = true;
    }
    if (::rename(temp.c_str(), file_.c_str()) != 0) {
        error = errno;
        ::unlink(temp.c_str());
        // Whatever was renamed to the backup goes back, so the file is as it was.
        if (backedUp) ::rename(backupPath().c_str(), file_.c_str());
        return "cannot replace " + file_.string() + ": " + ErrnoText(error);
    }
    SyncFolder(folder);
    return {};
}

std::optional<fs::path> DurableFile::MoveAside(const fs::path& file, std::string& error) {
    fs::path aside;
    std::error_code ec;
    for (int n = 1;; ++n) {
        aside = file;
        // Gives "save.dat.unreadable" for n = 1 and "save.dat.unreadable-2" for n = 2.
        aside += n == 1 ? std::string(".unreadable") : ".unreadable-" + std::to_string(n);
        // rename would silently replace an existing file, so a free name is needed. Links are not
        // followed, so a dangling one counts as taken.
        if (!fs::exists(fs::symlink_status(aside, ec))) break;
    }
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        error = ErrnoText(errno);
        return std::nullopt;
    }
    SyncFolder(file.parent_path());
    return aside;
}

// Call this while no write to the same file is under way, because a temporary file in use matches
// the prefix too.
void DurableFile::RemoveTemporaries() const {
    const fs::path folder = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
    const std::string prefix = TemporaryPrefix(file_);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so one file that cannot be removed does not end the loop.
        std::error_code removeError;
        if (it->path().filename().string().starts_with(prefix) && it->is_regular_file(removeError))
            fs::remove(it->path(), removeError);
    }
}

} // namespace engine
