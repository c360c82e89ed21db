/*
 * Parses the fuzzer's bytes as a text table with nine fixed languages; a std::exception that
 * escapes Parse is a failure.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "tools/textgen/TextTableParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gloamwick::fuzz;
    // Static, so one parser is built on the first input and reused afterwards.
    static const gloamwick::textgen::TextTableParser parser(
        "fuzz.tsv", {"English", "French", "German", "Spanish", "Russian", "Portuguese", "Polish",
                     "ChineseSimplified", "ChineseTraditional"});
    try {
        (void)parser.Parse(Text(data, size));
    } catch (const std::exception& e) {
        Fail(std::string("the text table parser threw instead of reporting: ") + e.what());
    }
    return 0;
}
