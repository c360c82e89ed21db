/*
 * Parses each input as a social state and, if it is accepted, checks that formatting and parsing
 * it again gives an equal state.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "engine/social/SocialStateFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gloamwick::fuzz;
    engine::SocialState state;
    std::string problem;
    try {
        problem = engine::SocialStateFile::Parse(std::string(Text(data, size)), state);
    } catch (const std::exception& e) {
        Fail(std::string("reading a social state threw: ") + e.what());
    }
    // A non-empty problem means the text was refused, which is a proper outcome and ends the run.
    if (!problem.empty()) return 0;
    // What was read writes back, and what is written reads back as the same state.
    const std::string text = engine::SocialStateFile::Format(state);
    // The second parse fills a fresh state, so anything Format left out shows up in the
    // comparison.
    engine::SocialState again;
    const std::string second = engine::SocialStateFile::Parse(text, again);
    if (!second.empty()) Fail("a written state does not read back: " + second);
    if (!(again == state)) Fail("a written state reads back different");
    return 0;
}
