#include "engine/app/InputScript.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/core/Format.h"

namespace tw {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr const char* kRange = "0 to 1000000000";

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool ReadNumber(std::string_view text, double& out) {
    double v = 0.0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

bool ReadSeconds(std::string_view text, int64_t& ns) {
    double s = 0.0;
    if (!ReadNumber(text, s) || s < 0.0 || s > InputScript::kMaxSeconds)
        return false;
    ns = std::llround(s * 1e9);
    return true;
}

bool ReadFloat(std::string_view text, float& out) {
    double v = 0.0;
    if (!ReadNumber(text, v) || std::abs(v) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(v);
    return true;
}

struct Verb {
    std::string_view name;
    ScriptAction::Kind kind;
    size_t arguments;
    std::string_view usage;
};

constexpr Verb kVerbs[] = {
    {"move", ScriptAction::Kind::Move, 2, "<x> <y>"},
    {"look", ScriptAction::Kind::Look, 2, "<dx> <dy>"},
    {"attack", ScriptAction::Kind::AttackDown, 1, "down, up or tap"},
    {"key", ScriptAction::Kind::Key, 1, "<name>"},
    {"tap", ScriptAction::Kind::Tap, 2, "<x> <y>"},
    {"drag", ScriptAction::Kind::Drag, 5, "<x0> <y0> <x1> <y1> <seconds>"},
    {"quit", ScriptAction::Kind::Quit, 0, "nothing after it"},
};

// The action of one line's words after the time, or an error text.
bool ReadAction(const std::vector<std::string_view>& words, ScriptAction& action,
                std::string& error) {
    std::string_view name = words[1];
    const Verb* verb = nullptr;
    for (const Verb& v : kVerbs) {
        if (v.name == name)
            verb = &v;
    }
    if (!verb) {
        error = Format("unknown action \"{0}\" (move, look, attack, key, tap, drag or quit)", name);
        return false;
    }
    if (words.size() - 2 != verb->arguments) {
        error = Format("{0} takes {1}", name, verb->usage);
        return false;
    }
    action.kind = verb->kind;
    switch (verb->kind) {
        case ScriptAction::Kind::AttackDown: {
            std::string_view how = words[2];
            if (how == "up") {
                action.kind = ScriptAction::Kind::AttackUp;
            } else if (how == "tap") {
                action.kind = ScriptAction::Kind::AttackTap;
            } else if (how != "down") {
                error = Format("attack takes down, up or tap, not \"{0}\"", how);
                return false;
            }
            return true;
        }
        case ScriptAction::Kind::Key:
            action.name = std::string(words[2]);
            return true;
        case ScriptAction::Kind::Quit:
            return true;
        default:
            break;
    }
    float v[4] = {0, 0, 0, 0};
    size_t points = verb->kind == ScriptAction::Kind::Drag ? 4 : 2;
    for (size_t i = 0; i < points; ++i) {
        if (!ReadFloat(words[2 + i], v[i])) {
            error = Format("\"{0}\" is not a number ({1} {2})", words[2 + i], name, verb->usage);
            return false;
        }
    }
    action.a = {v[0], v[1]};
    if (verb->kind == ScriptAction::Kind::Drag) {
        action.b = {v[2], v[3]};
        if (!ReadSeconds(words[6], action.durationNs)) {
            error = Format("\"{0}\" is not a duration in seconds ({1})", words[6], kRange);
            return false;
        }
    }
    return true;
}

}  // namespace

bool InputScript::Parse(std::string_view text, std::string_view source, InputScript& out,
                        std::string& error) {
    InputScript script;
    script.mSource = std::string(source);
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom)
        text.remove_prefix(kUtf8Bom.size());
    std::string_view previousTime;
    int previousLine = 0;
    int64_t previousNs = 0;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        line = line.substr(0, line.find('#'));
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::vector<std::string_view> words = Words(line);
        if (words.empty())
            continue;
        auto fail = [&](const std::string& what) {
            error = Format("{0}:{1}: {2}", source, number, what);
            return false;
        };
        ScriptAction action;
        action.line = number;
        if (!ReadSeconds(words[0], action.timeNs))
            return fail(Format("\"{0}\" is not a time in seconds ({1})", words[0], kRange));
        if (words.size() < 2)
            return fail(Format("{0} has no action after it", words[0]));
        if (previousLine > 0 && action.timeNs < previousNs) {
            return fail(Format("{0} is earlier than {1} on line {2}", words[0], previousTime,
                               previousLine));
        }
        std::string what;
        if (!ReadAction(words, action, what))
            return fail(what);
        previousTime = words[0];
        previousLine = number;
        previousNs = action.timeNs;
        script.mActions.push_back(std::move(action));
    }
    out = std::move(script);
    return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
    auto fail = [&](int code) {
        error = Format("the script {0} cannot be read: {1}", path, std::strerror(code));
        return false;
    };
    struct Close {
        void operator()(FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<FILE, Close> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return fail(errno);
    std::string text;
    char buffer[4096];
    size_t n = 0;
    errno = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        text.append(buffer, n);
    if (std::ferror(file.get()))
        return fail(errno != 0 ? errno : EIO);
    return Parse(text, path, out, error);
}

}  // namespace tw
