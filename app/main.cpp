// The game's executable: in a desktop window when a display is present, else (or with --headless)
// headless at a fixed 60 frames per second.
#include "app/DesktopFrontEnd.h"
#include "app/HeadlessRunner.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <exception>
#include <limits>
#include <string>
#include <system_error>

// Turns the command line into a RunOptions and a DesktopOptions, then starts exactly one run. The
// flags are bound to the fields themselves, so the options are filled in once the parse returns.
// Unless --headless is given a window is tried first, and a null front end falls through to the
// headless run with the same options. A bad command line returns kExitBadInput, an exception that
// reaches this function returns kExitFailure, and otherwise the run's own code is the exit code.
int main(int argc, char** argv) {
    CLI::App cli{"Gloamwick"};
    gloamwick::app::RunOptions options;
    bool headless = false;
    cli.add_flag("--headless", headless, "run without a window at a fixed 60 frames per second");
    // Said in plain words: the library's own range check prints the largest double in full.
    const CLI::Validator frameCount(
        [](std::string& text) -> std::string {
            int value = 0;
            // from_chars stops at the first character it can't use, so "12x" parses as 12 with
            // `end` short of the text's end and is refused. A minus sign does parse, hence the
            // separate check for values below 0.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
                return "'" + text + "' is not a number of frames (a whole number from 0 to " +
                       std::to_string(std::numeric_limits<int>::max()) + ")";
            // An empty string is how a CLI11 validator accepts a value; other text is the error.
            return {};
        },
        "FRAMES");
    // The option is kept because its count() later tells a typed "--frames 600" from the default
    // of 600.
    auto* frames = cli.add_option("--frames", options.frames,
                                  "frames to run before quitting (in a window: until it is closed)")
                       ->check(frameCount);
    std::string windowSize;
    bool fullscreen = false;
    cli.add_option("--window", windowSize,
                   "the window's size as WxH, for example 1280x720 (default 1024x768)");
    cli.add_flag("--fullscreen", fullscreen, "fill the display");
    cli.add_option("--seed", options.seed, "seed of the engine's random numbers");
    cli.add_option("--content", options.contentDir, "the content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--user-dir", options.userDir,
                   "the folder for the player's data (default: the XDG data folder)");
    cli.add_option("--language", options.language,
                   "the device language as a code such as en, de, pt_BR or zh_TW");
    auto* screenshot =
        cli.add_option("--screenshot", options.screenshot, "write a PNG picture of a frame to FILE");
    cli.add_option("--screenshot-at", options.screenshotAt,
                   "the frame of the picture, from 1 (repeatable; default: the last frame)")
        ->needs(screenshot)
        ->allow_extra_args(false); // one frame per --screenshot-at
    cli.add_option("--input", options.inputFile, "a scripted input file to play");
    cli.add_flag("--developer-tools", options.developerTools, "turn on the developer shortcuts");
    // Without the flag the optional stays empty, and RunGame then sets no hour override.
    cli.add_option("--hour", options.hour, "the hour of the device clock, 0 to 23")->check(CLI::Range(0, 23));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp derives from ParseError, so it has to be caught first, or asking for help
        // would end as bad input.
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "gloamwick: %s\n", e.what());
        return gloamwick::app::kExitBadInput;
    }
    gloamwick::app::DesktopOptions desktop;
    if (!windowSize.empty()) {
        const auto size = gloamwick::app::ParseWindowSize(windowSize);
        if (!size) {
            std::fprintf(stderr, "gloamwick: --window %s: not a size such as 1280x720\n", windowSize.c_str());
            return gloamwick::app::kExitBadInput;
        }
        desktop.width = size->first;
        desktop.height = size->second;
    }
    desktop.fullscreen = fullscreen;
    try {
        if (!headless) {
            std::string notice;
            // Owned here for the whole run, since RunGame gets only a plain pointer.
            auto frontEnd = gloamwick::app::DesktopFrontEnd::Open(desktop, notice);
            if (frontEnd) {
                // A window runs until it is closed unless a number of frames is asked for.
                if (frames->count() == 0) options.frames = std::numeric_limits<int>::max();
                return gloamwick::app::RunGame(options, frontEnd.get());
            }
            std::fprintf(stderr, "gloamwick: %s\n", notice.c_str());
        }
        // Reached with --headless or after a failed Open. The frame count is still the asked one
        // or 600, because only the window branch raises it.
        return gloamwick::app::RunHeadless(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gloamwick: %s\n", e.what());
        return gloamwick::app::kExitFailure;
    }
}
