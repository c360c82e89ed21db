/*
 * Turns messages and exceptions into log lines and hands them to stderr and to the registered
 * captures. Both exception overloads build their text first and end in the same write step as
 * plain messages. That step holds one mutex while it prints and appends, and captures take the
 * same mutex to register, read, clear and unregister. The shared state is built on first use.
 */
#include "engine/Debug.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <typeinfo>

namespace engine {

namespace {

// One lock covers the console and the captures, so every capture sees lines in the order the console
// printed them.
struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    LogType consoleLevel = LogType::Log;
    // The _st sink does no locking of its own, so the console may be used only while mutex is
    // held.
    spdlog::logger console{"engine", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};

    LogState() {
        console.set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // The logger lets everything through, which leaves consoleLevel as the only filter.
        console.set_level(spdlog::level::trace);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ConsoleLevelOf(LogType type) {
    switch (type) {
    case LogType::Log:
        return spdlog::level::info;
    case LogType::Warning:
        return spdlog::level::warn;
    case LogType::Error:
    case LogType::Exception:
        return spdlog::level::err;
    }
    // Reached only by a value outside the enumerators, which then prints as an error.
    return spdlog::level::err;
}

// "engine::NullReferenceException" -> "NullReferenceException"; "std::out_of_range" -> "out_of_range".
// Only namespaces (and enclosing classes) in front of the name go; template arguments keep theirs.
std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
    // raw type name is used below.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // start moves past each "::" found outside brackets: "engine::NullReferenceException" has its
    // colons at 6 and 7, so start becomes 8. In "a::Box<b::Item>" the second "::" sits at depth 1
    // and is skipped, giving "Box<b::Item>".
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(' || c == '[')
            ++depth;
        else if (c == '>' || c == ')' || c == ']')
            --depth;
        else if (depth == 0 && c == ':' && name[i + 1] == ':')
            start = i + 2;
    }
    return name.substr(start);
}

std::string ExceptionLine(std::string_view typeName, std::string_view what, std::string_view objectName) {
    std::string line{typeName};
    line += ": ";
    line += what;
    if (!objectName.empty()) {
        line += " (";
        line += objectName;
        line += ")";
    }
    return line;
}

// Counts lines, not occurrences, and an empty substring matches every line. The caller must
// already hold the state mutex.
int CountMatching(const std::vector<LogLine>& lines, std::string_view substring) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.text.find(substring) != std::string::npos;
    }));
}

} // namespace

void Debug::Write(LogType type, std::string_view text) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    // Relies on the order of the LogType enumerators. The text goes in as an argument, so braces
    // in a message are not read as format fields.
    if (type >= state.consoleLevel) state.console.log(ConsoleLevelOf(type), "{}", text);
    for (LogCapture* capture : state.captures)
        capture->lines_.push_back({type, std::string(text)});
}

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message);
}

void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}

void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}

void Debug::LogException(const std::exception& exception, std::string_view objectName) {
    // typeid on a reference to a polymorphic type gives the thrown class, not std::exception. An
    // out_of_range saying "bad index" on "Player" becomes "out_of_range: bad index (Player)". The
    // line is complete before Write locks, so what() runs outside the mutex.
    Write(LogType::Exception, ExceptionLine(ShortTypeName(typeid(exception)), exception.what(), objectName));
}

void Debug::LogException(std::exception_ptr exception, std::string_view objectName) {
    // Rethrowing a null pointer is undefined; a caller with nothing caught still gets its line.
    if (!exception) {
        Write(LogType::Exception, ExceptionLine("Exception", "unknown", objectName));
        return;
    }
    try {
        // Rethrowing is how the type behind an exception_ptr is recovered.
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        LogException(e, objectName);
    } catch (...) {
        Write(LogType::Exception, ExceptionLine("Exception", "unknown", objectName));
    }
}

void Debug::SetConsoleLevel(LogType minimum) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.consoleLevel = minimum;
}

LogType Debug::consoleLevel() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.consoleLevel;
}

LogCapture::LogCapture() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    // Once this returns, no Write on another thread can still be appending to the dying object.
    std::erase(state.captures, this);
}

std::vector<LogLine> LogCapture::lines() const {
    const std::lock_guard lock(State().mutex);
    return lines_;
}

bool LogCapture::Contains(std::string_view substring) const {
    // Takes no lock here because Count does, and the mutex is not recursive.
    return Count(substring) > 0;
}

int LogCapture::Count(std::string_view substring) const {
    const std::lock_guard lock(State().mutex);
    return CountMatching(lines_, substring);
}

int LogCapture::Count(LogType type) const {
    const std::lock_guard lock(State().mutex);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [type](const LogLine& line) { return line.type == type; }));
}

void LogCapture::Clear() {
    const std::lock_guard lock(State().mutex);
    lines_.clear();
}

} // namespace engine
