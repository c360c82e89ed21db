/*
 * Gives the fuzz targets a private folder to load their inputs from and turns a broken expectation
 * into an abort. A typical target calls SetUpOnce, places its input with Write, runs the loader
 * inside ExpectLoadOrContentError and ends with ClearAndCheckFolder, which empties the folder for
 * the next input. The folder is shared by the whole process and lasts from one input to the next.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "engine/Debug.h"
#include "engine/content/Application.h"
#include "engine/content/ArgumentException.h"
#include "engine/content/ContentException.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace gloamwick::fuzz {

namespace {

struct OwnFolder {
    fs::path path;
    OwnFolder() {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        // The process id keeps fuzzers running side by side apart. Ids are reused, so a folder
        // left by an earlier process is removed first.
        path = base / ("gloamwick-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(path, ec);
        fs::create_directories(path / "content");
        fs::create_directories(path / "user");
    }
    // The error code overload keeps a failed removal from throwing out of a destructor. After Fail
    // this does not run, because abort skips the destructors of statics.
    ~OwnFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

} // namespace

const fs::path& Folder() {
    static OwnFolder folder;
    return folder.path;
}

fs::path ContentDir() {
    return Folder() / "content";
}

fs::path UserDir() {
    return Folder() / "user";
}

void Write(const fs::path& base, const std::string& relative, std::string_view bytes) {
    const fs::path file = base / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("could not write the input to " + file.string());
}

void ClearAndCheckFolder() {
    for (const auto& entry : fs::directory_iterator(Folder())) {
        const std::string name = entry.path().filename().string();
        if (name != "content" && name != "user")
            Fail("the input made something write outside its folder: " + entry.path().string());
    }
    for (const fs::path& dir : {ContentDir(), UserDir()}) {
        for (const auto& entry : fs::directory_iterator(dir))
            fs::remove_all(entry.path());
    }
}

void Fail(const std::string& why) {
    std::fprintf(stderr, "fuzz promise broken: %s\n", why.c_str());
    std::fflush(stderr);
    std::abort();
}

// The two engine errors are caught ahead of std::exception, which would otherwise take them as
// broken promises if they derive from it. For a content error it is enough that file() or the
// message contains the name, so a longer path passes too.
void ExpectLoadOrContentError(std::string_view file, const std::function<void()>& load) {
    try {
        load();
    } catch (const engine::ContentException& e) {
        if (e.file().find(file) == std::string::npos &&
            std::string_view(e.what()).find(file) == std::string_view::npos)
            Fail("the error does not name '" + std::string(file) + "': " + e.what());
    } catch (const engine::ArgumentException& e) {
        if (std::string_view(e.what()).empty()) Fail("an argument error without a reason");
    } catch (const std::exception& e) {
        Fail(std::string("not an engine content error: ") + typeid(e).name() + ": " + e.what());
    } catch (...) {
        Fail("a thrown value that is not an exception");
    }
}

void SetUpOnce() {
    // The initialiser of a static runs on the first call only, so later inputs skip the setup.
    static const bool done = [] {
        engine::Debug::SetConsoleLevel(engine::LogType::Exception);
        engine::Application::SetPersistentDataPath(UserDir().string());
        return true;
    }();
    (void)done;
}

} // namespace gloamwick::fuzz
