#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Object;

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string text;
    int objectId = 0;  // instance id of the object the line concerns, 0 for none
};

// The platform log: three levels, an optional object, and sinks that tests can read.
class Log {
  public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

    // Returns a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
    // The console sink writes to stderr; tests and benchmarks turn it off.
    static void SetConsoleEnabled(bool enabled);
};

// Collects every log line while it lives (tests assert on exact texts).
class LogCapture {
  public:
    explicit LogCapture(bool quietConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return mEntries; }
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { mEntries.clear(); }

  private:
    std::vector<LogEntry> mEntries;
    int mToken;
    bool mRestoreConsole;
};

}  // namespace tw
