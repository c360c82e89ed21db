#pragma once
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

// The engine log. Lines go to stderr and to every live LogCapture. Safe to call from any thread.
class Debug {
  public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // One line "<Type>: <what()> (<objectName>)", the type being the exception's own class name without
    // namespaces ("NullReferenceException", "out_of_range"); no parentheses without an object name.
    static void LogException(const std::exception& exception, std::string_view objectName = {});
    // For catch (...) blocks: anything that is not a std::exception logs "Exception: unknown".
    static void LogException(std::exception_ptr exception, std::string_view objectName = {});

    // Lines below `minimum` stay off the console (captures still record them). The headless runner and
    // the tests use LogType::Warning to keep plain logs quiet.
    static void SetConsoleLevel(LogType minimum);
    static LogType consoleLevel();

  private:
    friend class LogCapture;
    static void Write(LogType type, std::string_view text);
};

struct LogLine {
    LogType type;
    std::string text;
};

// While one exists, every log line is also recorded in it; nested captures each record. Tests use it to
// assert on what was logged.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A snapshot: a worker thread may still be logging.
    std::vector<LogLine> lines() const;
    bool Contains(std::string_view substring) const;
    int Count(std::string_view substring) const;
    int Count(LogType type) const;
    void Clear();

  private:
    friend class Debug;
    std::vector<LogLine> lines_;
};

} // namespace engine
