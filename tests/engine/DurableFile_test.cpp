// The durable file under every failure the player's files meet: whatever fails, what was on disk
// before is still there, and nothing half written is left to be read.
#include "engine/DurableFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using engine::DurableFile;
using Status = DurableFile::Status;

// Gives each test a new empty folder of its own and deletes it afterwards, so tests can break
// files, links and permissions in it without meeting one another's leftovers.
class Durable : public ::testing::Test {
  protected:
    Durable() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string, and it holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "gloamwick-durable-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
    }
    ~Durable() override {
        // The error_code form reports a failed removal without throwing, because an exception
        // leaving a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    void Put(const fs::path& file, const std::string& text) const {
        // The stream is a temporary that is flushed and closed at the end of the statement, so the
        // bytes are in the file when Put returns. Existing content is replaced.
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string Text(const fs::path& file) const {
        // A file that cannot be opened reads as an empty string, so a missing file fails a
        // comparison with expected text instead of throwing.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Everything in the folder but the file, its backup and what was kept aside.
    std::vector<std::string> Strays() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // A leftover such as "store.json.tmp-Ab12Cd" matches none of these names and is
            // therefore reported.
            if (name != "store.json" && name != "store.json.bak" &&
                name.find(".unreadable") == std::string::npos)
                names.push_back(name);
        }
        return names;
    }

    fs::path folder;
};

TEST_F(Durable, AWriteReplacesTheFileKeepsTheOldOneAsBackupAndLeavesNothingElse) {
    const DurableFile file(folder / "store.json", true);
    ASSERT_EQ(file.Write("one"), "");
    // The first write finds nothing to back up; this second one turns "one" into the backup. An
    // empty string from Write means success.
    ASSERT_EQ(file.Write("two"), "");
    EXPECT_EQ(Text(file.path()), "two");
    EXPECT_EQ(Text(file.backupPath()), "one");
    EXPECT_TRUE(Strays().empty());
    const DurableFile::ReadResult read = file.Read();
    EXPECT_EQ(read.status, Status::Read);
    EXPECT_EQ(read.text, "two");
}

TEST_F(Durable, EachFileThatCannotBeReadSaysWhyAndWhatToDoWithIt) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        Status status;
        const char* why;
    };
    // The size case sits just over the limit, 65 bytes against 64. The pipe and /dev/zero must be
    // refused by kind, since opening a pipe to read can block without a writer and the device
    // never reaches an end. The last case is a link to its own name, which exists but can never be
    // resolved, hence CannotOpen and not Missing.
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, Status::Missing, ""},
        {"in a folder that is a file", nullptr, Status::Missing, ""},
        {"not a regular file: a folder", [](const fs::path& p) { fs::create_directory(p); },
         Status::Unreadable, "not a regular file"},
        {"not a regular file: a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         Status::Unreadable, "not a regular file"},
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         Status::Unreadable, "not a regular file"},
        {"too large", [&](const fs::path& p) { Put(p, std::string(65, 'x')); }, Status::Unreadable,
         "larger than 64 bytes"},
        {"cannot be opened", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         Status::CannotOpen, "cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path path = folder / "store.json";
        // An empty make marks the case whose parent is a regular file: the path becomes
        // plain/store.json, which cannot exist, and the expected answer is Missing.
        if (c.make == nullptr) {
            Put(folder / "plain", "");
            path = folder / "plain" / "store.json";
        } else {
            c.make(path);
        }
        const DurableFile::ReadResult read = DurableFile::ReadRegular(path, 64);
        EXPECT_EQ(read.status, c.status);
        // Searching for an empty text succeeds at position 0, so for the Missing cases the status
        // is what counts.
        EXPECT_NE(read.why.find(c.why), std::string::npos) << read.why;
        // Starting again with an empty folder keeps one case's pipe, link or directory from
        // standing in the next one's way. remove_all deletes a link itself and does not follow it.
        fs::remove_all(folder);
        fs::create_directory(folder);
    }
}

TEST_F(Durable, AFailedWriteLeavesTheFileAndBackupAsTheyWereAndNoTemporaryFile) {
    struct Case {
        const char* what;
        std::function<void()> before; // makes the write fail
        std::function<void()> after;  // undoes that
        const char* why;
    };
    // The size limit applies to the whole process, so the original is kept here for the first case
    // to put back.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const Case cases[] = {
        {"the disk is full",
         [&] {
             // A file size limit stands in for a full disk: the write stops after a few bytes.
             std::signal(SIGXFSZ, SIG_IGN);
             // Only the soft limit of the copy is lowered; the hard limit stays, so the process
             // may raise the soft one again. With SIGXFSZ ignored, a write past 4 bytes returns an
             // error instead of killing the test.
             rlimit small = saved;
             small.rlim_cur = 4;
             ::setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] {
             ::setrlimit(RLIMIT_FSIZE, &saved);
             std::signal(SIGXFSZ, SIG_DFL);
         },
         "cannot write"},
        {"the backup cannot be renamed",
         [&] {
             fs::remove(folder / "store.json.bak");
             // A file cannot be renamed over a directory, least of all one that has something in
             // it, so the step that keeps the backup must fail.
             fs::create_directories(folder / "store.json.bak" / "inside");
         },
         [&] {
             fs::remove_all(folder / "store.json.bak");
             Put(folder / "store.json.bak", "old");
         },
         "cannot keep the backup"},
        {"the folder cannot take new files",
         [&] { fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec); },
         [&] { fs::permissions(folder, fs::perms::owner_all); }, "temporary file"},
    };
    const DurableFile file(folder / "store.json", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are written anew for each case, so the checks below do not depend on how the
        // case before ended.
        Put(file.path(), "current");
        Put(file.backupPath(), "old");
        c.before();
        const std::string problem = file.Write("a new text longer than the limit");
        // The undo runs before any check, so that reading the folder and reporting a failure
        // happen under normal limits and permissions.
        c.after();
        // Permission bits do not hold back a process running as root, so there the write succeeds
        // and the case has nothing to check.
        if (std::string(c.what) == "the folder cannot take new files" && problem.empty())
            continue; // every right: the folder takes files anyway
        EXPECT_NE(problem.find(c.why), std::string::npos) << problem;
        EXPECT_EQ(Text(file.path()), "current");
        EXPECT_EQ(Text(file.backupPath()), "old");
        // The streamed part is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(Strays().empty()) << Strays().front();
    }
}

TEST_F(Durable, AFailedRenameOverTheFilePutsTheOldFileBack) {
    const DurableFile file(folder / "store.json", false);
    // The inner folder makes the target impossible to replace and also serves as the witness that
    // the old content is still there afterwards.
    fs::create_directories(folder / "store.json" / "inside"); // a folder with something in it
    EXPECT_NE(file.Write("text").find("cannot replace"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(folder / "store.json" / "inside"));
    EXPECT_TRUE(Strays().empty());
}

TEST_F(Durable, WhatIsKeptAsideIsNeverWrittenOverAndTemporariesOfACrashGo) {
    const DurableFile file(folder / "store.json");
    std::string error;
    // Each move frees the name store.json, so the next Put creates it again. The first one kept
    // gets the plain suffix, later ones count up from -2.
    for (const char* text : {"first", "second", "third"}) {
        Put(file.path(), text);
        ASSERT_TRUE(DurableFile::MoveAside(file.path(), error)) << error;
    }
    EXPECT_EQ(Text(folder / "store.json.unreadable"), "first");
    EXPECT_EQ(Text(folder / "store.json.unreadable-2"), "second");
    EXPECT_EQ(Text(folder / "store.json.unreadable-3"), "third");
    // The third move took the last store.json away, so a further one has no source and must report
    // failure.
    EXPECT_FALSE(DurableFile::MoveAside(file.path(), error)) << "nothing to move";

    Put(folder / "store.json.tmp-Ab12Cd", "torn");
    // This name differs from the one above only in the file it belongs to, which shows that the
    // clean-up goes by the file's own name and not by the tmp part alone.
    Put(folder / "other.json.tmp-Ab12Cd", "another file's");
    file.RemoveTemporaries();
    EXPECT_FALSE(fs::exists(folder / "store.json.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(folder / "other.json.tmp-Ab12Cd"));
}

} // namespace
