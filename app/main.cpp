// The game's executable. For now it runs headless only; the desktop window joins later.
#include "app/HeadlessRunner.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    CLI::App cli{"Gloamwick"};
    gloamwick::app::RunOptions options;
    bool headless = false;
    cli.add_flag("--headless", headless, "run without a window at a fixed 60 frames per second");
    cli.add_option("--frames", options.frames, "frames to run before quitting")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "seed of the engine's random numbers");
    cli.add_option("--content", options.contentDir, "the content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--user-dir", options.userDir,
                   "the folder for the player's data (default: the XDG data folder)");
    cli.add_option("--language", options.language,
                   "the device language as a code such as en, de, pt_BR or zh_TW");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "gloamwick: %s\n", e.what());
        return gloamwick::app::kExitBadInput;
    }
    try {
        return gloamwick::app::RunHeadless(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gloamwick: %s\n", e.what());
        return gloamwick::app::kExitFailure;
    }
}
