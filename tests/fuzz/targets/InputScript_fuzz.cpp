#include "tests/fuzz/FuzzSupport.h"

#include "engine/input/InputScript.h"
#include "engine/input/InputSnapshot.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gloamwick::fuzz;
    engine::InputScript script;
    try {
        script = engine::InputScript::Parse(Text(data, size), "fuzz.input");
    } catch (const engine::InputScriptError& e) {
        if (e.file() != "fuzz.input") Fail(std::string("the error does not name the file: ") + e.what());
        return 0;
    } catch (const std::exception& e) {
        Fail(std::string("not an input script error: ") + e.what());
    }
    // A script that parsed plays: every frame it names, and one past its end, where all is released.
    const int last = std::min(script.lastFrame(), 400);
    for (int frame = 1; frame <= last + 1; ++frame) {
        engine::InputSnapshot state;
        script.ApplyTo(frame, state);
    }
    return 0;
}
