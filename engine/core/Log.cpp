/*
 * Turns each log call into one LogEntry, prints it to stderr while the console is on, then hands
 * it to the registered sinks. Info, Warning and Error funnel into Write, which works on one
 * process-wide LogState without a lock, so calls must not overlap across threads. LogCapture is a
 * sink tied to a scope: it registers on construction, gathers entries, and puts the console
 * setting back when destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

#include "engine/core/Object.h"

namespace tw {

namespace {
struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextToken = 1;
    bool console = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Info(std::string_view text, const Object* context) {
    Write(LogLevel::Info, text, context);
}
void Log::Warning(std::string_view text, const Object* context) {
    Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) {
    Write(LogLevel::Error, text, context);
}

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    // A string_view need not end in a null, so the printing below uses the entry's own copy of the
    // text.
    LogEntry entry{level, std::string(text), context ? context->GetInstanceID() : 0};
    LogState& s = State();
    if (s.console) {
        if (context) {
            std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(level), entry.text.c_str(),
                         context->GetName().c_str());
        } else {
            std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.text.c_str());
        }
    }
    // Copy so that a sink may add or remove sinks.
    auto sinks = s.sinks;
    // Runs in ascending token order, which is registration order; a sink removed during the loop
    // still gets this entry.
    for (auto& [token, sink] : sinks)
        sink(entry);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    int token = s.nextToken++;
    s.sinks.emplace(token, std::move(sink));
    return token;
}

void Log::RemoveSink(int token) {
    State().sinks.erase(token);
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}

LogCapture::LogCapture(bool quietConsole) : mRestoreConsole(State().console) {
    if (quietConsole)
        Log::SetConsoleEnabled(false);
    mToken = Log::AddSink([this](const LogEntry& e) { mEntries.push_back(e); });
}

LogCapture::~LogCapture() {
    // The sink captured a raw this, so it must be gone before mEntries is. Nested captures must
    // end innermost first to restore the right console setting.
    Log::RemoveSink(mToken);
    Log::SetConsoleEnabled(mRestoreConsole);
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& e : mEntries) {
        if (e.level == level && e.text == text)
            return true;
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : mEntries)
        n += e.level == level ? 1 : 0;
    return n;
}

}  // namespace tw
