// The gloamwick executable as a player or a script starts it: a child process with its own working
// folder, user folder and home, so that whatever it writes is seen and nothing of the machine's is
// touched.
#include "engine/rendering/Screen.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace gloamwick::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kData = GLOAMWICK_TEST_DATA_DIR;

struct Outcome {
    int exitCode = -1;
    std::string err;
    std::vector<std::string> errLines() const {
        std::vector<std::string> lines;
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

// A run the runner must refuse, and what its one line must name.
struct Refusal {
    std::vector<std::string> args;
    std::string named;
};

// A scratch folder per test: the run's working folder, its --user-dir and its home (HOME and the
// XDG folders), each empty at the start.
class RunnerFlags : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("gloamwick-runner-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(std::random_device{}()));
        for (const fs::path& dir : {work(), user(), home()})
            fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path work() const { return root_ / "work"; }
    fs::path user() const { return root_ / "user"; }
    fs::path home() const { return root_ / "home"; }

    // Runs gloamwick with `args` after --headless and --user-dir; stderr is kept, stdout dropped.
    Outcome Run(const std::vector<std::string>& args) const {
        std::vector<std::string> argv{GLOAMWICK_EXECUTABLE, "--headless", "--user-dir", user().string()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_", 0) != 0) env.push_back(entry);
        }
        env.push_back("HOME=" + home().string());
        env.push_back("XDG_DATA_HOME=" + (home() / "data").string());
        env.push_back("XDG_CACHE_HOME=" + (home() / "cache").string());
        env.push_back("XDG_CONFIG_HOME=" + (home() / "config").string());
        const fs::path errFile = root_ / "stderr.txt";

        std::vector<char*> argp, envp;
        for (auto& a : argv)
            argp.push_back(a.data());
        for (auto& e : env)
            envp.push_back(e.data());
        argp.push_back(nullptr);
        envp.push_back(nullptr);

        const pid_t pid = ::fork();
        if (pid == 0) {
            const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int null = ::open("/dev/null", O_WRONLY);
            if (err < 0 || null < 0 || ::chdir(work().c_str()) != 0) ::_exit(127);
            ::dup2(err, STDERR_FILENO);
            ::dup2(null, STDOUT_FILENO);
            ::execve(argp[0], argp.data(), envp.data());
            ::_exit(127);
        }
        Outcome outcome;
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return outcome;
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::ifstream in(errFile);
        outcome.err.assign(std::istreambuf_iterator<char>(in), {});
        fs::remove(errFile);
        return outcome;
    }

    // Each run ends before its first frame with exit code 2 and one plain line naming what it names.
    void ExpectEachRefused(const std::vector<Refusal>& cases) const {
        for (const Refusal& c : cases) {
            std::string joined;
            for (const auto& a : c.args)
                joined += a + " ";
            SCOPED_TRACE(joined);
            const Outcome run = Run(c.args);
            EXPECT_EQ(run.exitCode, 2);
            const auto lines = run.errLines();
            ASSERT_EQ(lines.size(), 1u) << run.err;
            EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
            EXPECT_LT(lines[0].size(), 200u) << "not one plain line: " << lines[0];
        }
    }

    static std::vector<std::string> Listing(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            names.push_back(fs::relative(entry.path(), dir).string());
        return names;
    }

  private:
    fs::path root_;
};

struct PngSize {
    bool valid = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The signature and the IHDR chunk, which a PNG must start with.
PngSize ReadPngHeader(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return {};
    const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature.begin(), signature.end(), head.begin())) return {};
    if (std::string(head.begin() + 12, head.begin() + 16) != "IHDR") return {};
    auto be32 = [&](int at) {
        return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 |
               std::uint32_t(head[at + 2]) << 8 | std::uint32_t(head[at + 3]);
    };
    return {true, be32(16), be32(20)};
}

TEST_F(RunnerFlags, ScreenshotOfAChosenFrameIsAPngAtTheScreenSize) {
    const Outcome run = Run({"--frames", "60", "--screenshot", "shot.png", "--screenshot-at", "59"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const PngSize png = ReadPngHeader(work() / "shot.png");
    ASSERT_TRUE(png.valid) << "shot.png is not a PNG";
    EXPECT_EQ(png.width, static_cast<std::uint32_t>(engine::Screen::width()));
    EXPECT_EQ(png.height, static_cast<std::uint32_t>(engine::Screen::height()));
    EXPECT_EQ(Listing(work()), std::vector<std::string>{"shot.png"});
}

TEST_F(RunnerFlags, SeveralScreenshotFramesNameEachPictureAfterItsFrame) {
    const Outcome run =
        Run({"--frames", "3", "--screenshot", "pic.png", "--screenshot-at", "1", "--screenshot-at", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(ReadPngHeader(work() / "pic-1.png").valid);
    EXPECT_TRUE(ReadPngHeader(work() / "pic-3.png").valid);
    EXPECT_FALSE(fs::exists(work() / "pic.png"));
}

TEST_F(RunnerFlags, BadInputIsRefusedWithOneLineNamingIt) {
    // A promotion settings file with a key it does not know, in an otherwise empty content folder:
    // the settings are read before the project is.
    const fs::path badContent = work() / "bad-content";
    fs::create_directories(badContent / "config");
    std::ofstream(badContent / "config" / "promotion.json") << R"({"promotionHost": "", "colour": 1})";

    // A number beyond a double once escaped as the JSON library's own error (exit 1).
    const fs::path hugeProject = work() / "huge-project";
    fs::create_directories(hugeProject / "config");
    std::ofstream(hugeProject / "project.json") << R"({"layers": {"8": 1e400}})";
    std::ofstream(hugeProject / "config" / "promotion.json") << "{}";
    const fs::path hugePromotion = work() / "huge-promotion";
    fs::create_directories(hugePromotion / "config");
    std::ofstream(hugePromotion / "config" / "promotion.json") << R"({"catalogueNumber": 1e400})";
    fs::create_directories(work() / "a-folder");

    const std::vector<Refusal> cases{
        {{"--frames", "2", "--no-such-flag"}, "--no-such-flag"},
        {{"--frames", "2", "--hour", "25"}, "--hour"},
        {{"--frames", "2", "--hour", "-1"}, "--hour"},
        {{"--frames", "5", "--screenshot", "s.png", "--screenshot-at", "6"}, "--screenshot-at"},
        {{"--frames", "5", "--screenshot", "s.png", "--screenshot-at", "0"}, "--screenshot-at"},
        {{"--frames", "0", "--screenshot", "s.png"}, "--screenshot s.png"},
        {{"--frames", "5", "--screenshot-at", "2"}, "--screenshot"},
        {{"--frames", "2", "--input", "missing.input"}, "missing.input"},
        {{"--frames", "2", "--input", (kData / "broken.input").string()}, "broken.input:3:"},
        {{"--frames", "2", "--content", "no-such-folder"}, "no-such-folder"},
        {{"--frames", "2", "--content", badContent.string()}, "promotion.json"},
        {{"--frames", "2", "--content", hugeProject.string()}, "project.json: layers.8: not valid JSON"},
        {{"--frames", "2", "--content", hugePromotion.string()}, "promotion.json: not valid JSON"},
        {{"--frames", "2", "--input", "a-folder"}, "a-folder: cannot read the input script"},
        {{"--frames", "2", "--screenshot", "no-such-folder/s.png"}, "--screenshot no-such-folder/s.png"},
        {{"--frames", "2", "--screenshot", "a-folder"}, "--screenshot a-folder"},
        {{"--frames", "abc"}, "--frames: 'abc' is not a number of frames"},
    };
    ExpectEachRefused(cases);
    EXPECT_FALSE(fs::exists(work() / "s.png"));
}

// The test room with a scripted walk: the player is there and moves, as two pictures of the run show
// (nothing else in the room moves).
TEST_F(RunnerFlags, AScriptedRunWalksThePlayerThroughTheTestRoom) {
    const fs::path shot = work() / "walk.png";
    const Outcome run = Run({"--content", (kData / "test-room").string(), "--frames", "40", "--input",
                             (kData / "test-room-walk.input").string(), "--screenshot", shot.string(),
                             "--screenshot-at", "9", "--screenshot-at", "39"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const fs::path before = work() / "walk-9.png", after = work() / "walk-39.png";
    ASSERT_TRUE(ReadPngHeader(before).valid);
    ASSERT_TRUE(ReadPngHeader(after).valid);
    std::ifstream a(before, std::ios::binary), b(after, std::ios::binary);
    const std::string first(std::istreambuf_iterator<char>(a), {}),
        second(std::istreambuf_iterator<char>(b), {});
    EXPECT_NE(first, second) << "the player walked between the two pictures";
}

// The runner's bad-input tables: every flag value, content folder and input script it cannot use
// ends the run before the first frame with exit 2 and one plain line naming what and where.
TEST_F(RunnerFlags, EveryKindOfBadInputIsOneLineAndExitTwo) {
    const fs::path aFile = work() / "a-file.txt";
    std::ofstream(aFile) << "not a folder";
    const fs::path game = fs::path(GLOAMWICK_SOURCE_DIR) / "content";
    // A copy of the game's content, spoiled in one way each.
    auto spoiledCopy = [&](const std::string& name) {
        const fs::path copy = work() / name;
        fs::copy(game, copy, fs::copy_options::recursive);
        return copy;
    };
    const fs::path empty = work() / "empty-content";
    fs::create_directories(empty);
    const fs::path projectIsFolder = work() / "folder-project";
    fs::create_directories(projectIsFolder / "project.json");
    const fs::path linkOut = spoiledCopy("link-out");
    fs::remove(linkOut / "scenes" / "Boot.json");
    fs::create_symlink(aFile, linkOut / "scenes" / "Boot.json");
    const fs::path huge = spoiledCopy("huge");
    fs::resize_file(huge / "scenes" / "Boot.json", 3ull * 1024 * 1024 * 1024); // sparse: no disk used
    const fs::path notScript = work() / "binary.input";
    std::ofstream(notScript, std::ios::binary) << std::string("\x00\xff\x01 key", 7) << "\n";

    std::vector<Refusal> cases{
        // flags: not numbers, out of range, paths that are files or cannot be written
        {{"--frames", "abc"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--frames", "2", "--seed", "x"}, "--seed"},
        {{"--frames", "2", "--hour", "noon"}, "--hour"},
        {{"--frames", "2", "--user-dir", aFile.string()}, "--user-dir"},
        {{"--frames", "2", "--screenshot", (aFile / "s.png").string()}, "--screenshot"},
        {{"--frames", "2", "--screenshot", work().string()}, "--screenshot"},
        {{"--frames", "2", "--input", work().string()}, work().string() + ": cannot read the input script"},
        {{"--frames", "2", "--content", aFile.string()}, "--content"},
        // content folders: empty, a project file that is a folder, a link out of the folder, a huge file
        {{"--frames", "2", "--content", empty.string()}, "project.json"},
        {{"--frames", "2", "--content", projectIsFolder.string()}, "project.json"},
        {{"--frames", "2", "--content", linkOut.string()}, "scenes/Boot.json"},
        {{"--frames", "2", "--content", huge.string()}, "scenes/Boot.json"},
        // input scripts: binary garbage
        {{"--frames", "2", "--input", notScript.string()}, "binary.input:1:"},
    };
    if (::geteuid() != 0) { // root reads a file whatever its mode says
        const fs::path unreadable = spoiledCopy("unreadable");
        fs::permissions(unreadable / "scenes" / "Boot.json", fs::perms::none);
        cases.push_back(Refusal{{"--frames", "2", "--content", unreadable.string()}, "scenes/Boot.json"});
    }
    ExpectEachRefused(cases);
}

// The local social platform writes its state file only when a result is reported, which a few
// frames of the first scene never do; what the run must not do is write anywhere but the user
// folder, whichever flags it has.
// The notice banner keeps the time of the notices it last showed in the SDK's defaults: the run reads
// them from the user folder (a file there that is not JSON is kept aside as it would be in a store).
TEST_F(RunnerFlags, TheSdkDefaultsAreKeptInTheUserFolder) {
    std::ofstream(user() / "user-defaults.json") << "{\"timestamp\": ";
    const Outcome run = Run({"--frames", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(user() / "user-defaults.json.unreadable"));
}

TEST_F(RunnerFlags, ARunWritesNothingOutsideTheUserFolder) {
    const Outcome run = Run({"--frames", "5", "--hour", "22", "--developer-tools", "--seed", "7", "--input",
                             (kData / "level-walk.input").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Listing(work()).empty());
    EXPECT_TRUE(Listing(home()).empty());
    EXPECT_TRUE(fs::is_directory(user()));
}

} // namespace
} // namespace gloamwick::testing
