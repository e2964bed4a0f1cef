/*
 * Collects debug commands in DebugList, wrapping three callback forms into the one text-taking
 * form a DebugItem runs. Commands keep the order of adding, and a repeated name adds a second
 * entry.
 */
#include "game/debug/Debugger.h"

#include <charconv>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Game::Tidewend {

namespace {

// The whole text must be an integer that fits int32_t: "+5" passes, while "", "12a" and
// "2147483648" fail.
bool ParseInt(const std::string& rText, int32_t& rValue) {
    const char* begin = rText.data();
    const char* end = begin + rText.size();
    if (begin != end && *begin == '+')
        ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, rValue);
    return ec == std::errc() && ptr == end && begin != end;
}

}  // namespace

void Debugger::AddDebug(const std::string& rName, std::function<void()> rCallback) {
    DebugItem item;
    item.AllowArg1 = false;
    item.Name = rName;
    // The wrapper itself is always set, so an empty callback has to be caught inside it.
    item.DoActionCallback = [callback = std::move(rCallback)](const std::string&) {
        if (callback)
            callback();
    };
    DebugList.push_back(std::move(item));
}

void Debugger::AddDebug(const std::string& rName, std::function<void(int32_t)> rCallback) {
    DebugItem item;
    item.AllowArg1 = true;
    item.Name = rName;
    // Captures the name by value, because the command outlives the reference passed in.
    item.DoActionCallback = [name = rName,
                             callback = std::move(rCallback)](const std::string& rArg1) {
        int32_t value = 0;
        if (!ParseInt(rArg1, value)) {
            tw::Log::Error(tw::Format("调试命令【{0}】需要整数参数，收到的是“{1}”", name, rArg1));
            return;
        }
        if (callback)
            callback(value);
    };
    DebugList.push_back(std::move(item));
}

void Debugger::AddDebug(const std::string& rName,
                        std::function<void(const std::string&)> rCallback) {
    DebugItem item;
    item.AllowArg1 = true;
    item.Name = rName;
    // Stored unwrapped; DoAction does the check for an empty callback.
    item.DoActionCallback = std::move(rCallback);
    DebugList.push_back(std::move(item));
}

}  // namespace Game::Tidewend
