#pragma once
#include <string>

namespace gloamwick::textgen {

// A fault in a text table's content file, at a line and column of it. Columns count characters, not
// bytes, so that they match what an editor shows.
struct TextTableIssue {
    std::string File;
    int Line = 0;
    int Column = 0;
    std::string Message;

    // "file:line:column: error: message", the form editors and build logs link to the place.
    std::string ToString() const {
        return File + ":" + std::to_string(Line) + ":" + std::to_string(Column) + ": error: " + Message;
    }
};

} // namespace gloamwick::textgen
