// textgen: turns a text table's content file (content/text/*.tsv) into the C++ of the table, at build
// time. It checks the file strictly; on any fault it prints "file:line:column: error: ..." lines and
// fails, so a broken table fails the build instead of reaching the game.
//
//   textgen --input FILE --columns A,B,... --enum NAME --data NAME --header OUT.h --source OUT.cpp
//
// The outputs are rewritten only when their contents change, so editing a comment of the content
// file recompiles nothing.
#include "tools/textgen/TextTableCodeWriter.h"
#include "tools/textgen/TextTableParser.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using gloamwick::textgen::TextTableCodeWriter;
using gloamwick::textgen::TextTableIssue;
using gloamwick::textgen::TextTableParser;

constexpr const char* kUsage =
    "usage: textgen --input FILE --columns A,B,... --enum NAME --data NAME --header OUT.h --source OUT.cpp\n";

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return contents.str();
}

bool WriteIfChanged(const std::filesystem::path& path, const std::string& contents) {
    if (ReadFile(path) == contents) return true;
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    out.close();
    if (!out) {
        std::cerr << path.string() << ": error: cannot write the file\n";
        return false;
    }
    return true;
}

std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> items;
    std::stringstream stream(list);
    for (std::string item; std::getline(stream, item, ',');)
        items.push_back(item);
    return items;
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (!name.starts_with("--") || i + 1 == argc) {
            std::cerr << kUsage;
            return 2;
        }
        options[name.substr(2)] = argv[++i];
    }
    for (const char* required : {"input", "columns", "enum", "data", "header", "source"}) {
        if (options[required].empty()) {
            std::cerr << "textgen: missing --" << required << "\n" << kUsage;
            return 2;
        }
    }

    const std::filesystem::path input = options["input"];
    const std::optional<std::string> contents = ReadFile(input);
    if (!contents) {
        std::cerr << input.string() << ": error: cannot read the file\n";
        return 1;
    }

    const TextTableParser parser(input.string(), SplitList(options["columns"]));
    const auto result = parser.Parse(*contents);
    for (const TextTableIssue& issue : result.Issues)
        std::cerr << issue.ToString() << "\n";
    if (!result.Issues.empty()) return 1;

    const TextTableCodeWriter writer(options["enum"], options["data"], input.filename().string());
    const bool written = WriteIfChanged(options["header"], writer.Header(result.Table)) &&
                         WriteIfChanged(options["source"], writer.Source(result.Table));
    return written ? 0 : 1;
}
