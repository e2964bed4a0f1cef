/*
 * Turns the text of an input script into a list of ScriptAction, or into one error text that names
 * the source and the line. Load reads a whole file into memory and hands it to Parse, which takes
 * the text line by line, reads the stamp and passes the words to ReadAction. That finds the verb
 * in kVerbs and leaves verbs with points to ReadPointAction. The helpers return false with a text
 * that says only what is wrong; Parse puts the position in front. The words are views into the
 * text, so names and paths are copied into the action.
 */
#include "engine/app/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>

#include "engine/core/Format.h"

namespace tw {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// Error text only: it spells out InputScript::kMaxSeconds, which ReadSeconds enforces, so the two
// have to change together.
constexpr const char* kRange = "0 to 1000000000";

// Splits at runs of spaces and tabs; the views stay valid only as long as the text behind `line`.
// An empty word is never returned, which lets ReadPoint look at a word's first character without a
// check. A blank line gives an empty list.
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

// The whole word has to be a number: for "1.5s" from_chars stops at the "s", so the end test
// refuses it. from_chars ignores the locale, so the decimal sign is a point everywhere, and it
// takes no leading "+". It does accept "inf" and "nan", which is why isfinite is asked too. `out`
// is written only on success.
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
    // Rounding keeps a binary fraction that falls just short from losing a nanosecond: "0.35"
    // becomes 350000000. The limit of 1e9 seconds gives at most 1e18, which fits in int64_t.
    ns = std::llround(s * 1e9);
    return true;
}

// The range is tested while the value is still a double, because converting one beyond float's
// range is undefined.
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
    size_t arguments;  // words after the verb, a point counting as one
    std::string_view usage;
};

// The attack row holds only a first kind, which ReadAction changes to AttackUp or AttackTap by the
// word that follows. The argument count is compared for verbs without points; a point may be one
// word or two, so ReadPointAction goes by position instead.
constexpr Verb kVerbs[] = {
    {"move", ScriptAction::Kind::Move, 2, "<x> <y>"},
    {"look", ScriptAction::Kind::Look, 2, "<dx> <dy>"},
    {"attack", ScriptAction::Kind::AttackDown, 1, "down, up or tap"},
    {"key", ScriptAction::Kind::Key, 1, "<name>"},
    {"tap", ScriptAction::Kind::Tap, 1, "<point>"},
    {"hold", ScriptAction::Kind::Hold, 2, "<point> <seconds>"},
    {"drag", ScriptAction::Kind::Drag, 3, "<point> <point> <seconds>"},
    {"touch", ScriptAction::Kind::Touch, 3, "down|move|up <id> <point>"},
    {"pad", ScriptAction::Kind::Pad, 2, "leftx|lefty|rightx|righty|lt|rt <value>"},
    {"dump", ScriptAction::Kind::Dump, 1, "<file>"},
    {"screenshot", ScriptAction::Kind::Screenshot, 1, "<file>"},
    {"quit", ScriptAction::Kind::Quit, 0, "nothing after it"},
};

bool TakesPoints(ScriptAction::Kind kind) {
    return kind == ScriptAction::Kind::Tap || kind == ScriptAction::Kind::Hold ||
           kind == ScriptAction::Kind::Drag || kind == ScriptAction::Kind::Touch;
}

// Reads a point at `words[at]` ("x y" or "@path") into `point` / `path`; moves `at` on.
bool ReadPoint(const std::vector<std::string_view>& words, size_t& at, Vector2& point,
               std::string& path, std::string& error) {
    if (at >= words.size()) {
        error = "a point is missing";
        return false;
    }
    if (words[at].front() == '@') {
        if (words[at].size() < 2) {
            error = "\"@\" names no widget";
            return false;
        }
        // The path is copied without its "@", since the view would not outlive the script's text.
        path = std::string(words[at].substr(1));
        ++at;
        return true;
    }
    // A point in numbers takes two words where a path takes one, so `at` moves by 2 here and by 1
    // above.
    if (at + 1 >= words.size() || !ReadFloat(words[at], point.x) ||
        !ReadFloat(words[at + 1], point.y)) {
        error = Format("\"{0}\" is not a point (two numbers or @Widget/Path)", words[at]);
        return false;
    }
    at += 2;
    return true;
}

// Walks the words with `at`, which stands on the next unread word; each part moves it on only over
// words that exist. For "2 drag 10 20 @Menu/Ok 0.5" it goes from 2 to 4 after the first point, to
// 5 after the path and to 6 after the duration, which is the word count, so the line is accepted.
bool ReadPointAction(const Verb& verb, const std::vector<std::string_view>& words,
                     ScriptAction& action, std::string& error) {
    // Word 0 is the stamp and word 1 the verb.
    size_t at = 2;
    auto fail = [&](const std::string& what) {
        error = Format("{0} takes {1}: {2}", verb.name, verb.usage, what);
        return false;
    };
    std::string what;
    if (verb.kind == ScriptAction::Kind::Touch) {
        // A missing phase becomes an empty view, which matches no phase and so ends in the error
        // below.
        std::string_view phase = at < words.size() ? words[at] : std::string_view();
        if (phase == "down") {
            action.phase = PointerPhase::Down;
        } else if (phase == "move") {
            action.phase = PointerPhase::Move;
        } else if (phase == "up") {
            action.phase = PointerPhase::Up;
        } else {
            return fail(Format("\"{0}\" is not down, up or move", phase));
        }
        // The id is read as a double and checked for range and wholeness before the cast, so "3.0"
        // passes as 3 while "2.5" and "100" are refused.
        double id = -1;
        if (at + 1 >= words.size() || !ReadNumber(words[at + 1], id) || id < 0 || id > 99 ||
            id != std::floor(id))
            return fail("the touch id is a whole number from 0 to 99");
        action.pointerId = static_cast<int>(id);
        at += 2;
    }
    if (!ReadPoint(words, at, action.a, action.pathA, what))
        return fail(what);
    // Only a drag has a second point; a hold goes straight on to its duration.
    if (verb.kind == ScriptAction::Kind::Drag &&
        !ReadPoint(words, at, action.b, action.pathB, what))
        return fail(what);
    if (verb.kind == ScriptAction::Kind::Drag || verb.kind == ScriptAction::Kind::Hold) {
        if (at >= words.size())
            return fail("the duration is missing");
        // A duration of 0 is accepted; ScriptPlayer then ends the touch in the frame that starts
        // it.
        if (!ReadSeconds(words[at], action.durationNs))
            return fail(Format("\"{0}\" is not a duration in seconds ({1})", words[at], kRange));
        ++at;
    }
    if (at != words.size())
        return fail(Format("\"{0}\" is one word too many", words[at]));
    return true;
}

// The action of one line's words after the time, or an error text.
bool ReadAction(const std::vector<std::string_view>& words, ScriptAction& action,
                std::string& error) {
    // The caller must pass at least two words. Parse has checked this, and the subtraction in the
    // argument count below relies on it as well.
    std::string_view name = words[1];
    const Verb* verb = nullptr;
    for (const Verb& v : kVerbs) {
        if (v.name == name)
            verb = &v;
    }
    if (!verb) {
        // The verbs are listed by hand here, so a new row in kVerbs needs its name added to this
        // text.
        error = Format(
            "unknown action \"{0}\" (move, look, attack, key, tap, hold, drag, touch, pad, "
            "dump, screenshot or quit)",
            name);
        return false;
    }
    action.kind = verb->kind;
    if (TakesPoints(verb->kind))
        return ReadPointAction(*verb, words, action, error);
    // The count has to match exactly, which makes the fixed indices into `words` below valid and
    // refuses extra words.
    if (words.size() - 2 != verb->arguments) {
        error = Format("{0} takes {1}", name, verb->usage);
        return false;
    }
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
        case ScriptAction::Kind::Dump:
        case ScriptAction::Kind::Screenshot:
            action.name = std::string(words[2]);
            return true;
        case ScriptAction::Kind::Quit:
            return true;
        case ScriptAction::Kind::Pad: {
            constexpr std::string_view kAxes[] = {"leftx", "lefty", "rightx", "righty", "lt", "rt"};
            const auto* axis = std::find(std::begin(kAxes), std::end(kAxes), words[2]);
            float value = 0;
            if (axis == std::end(kAxes)) {
                error = Format("pad takes {0}: \"{1}\" is no axis", verb->usage, words[2]);
                return false;
            }
            if (!ReadFloat(words[3], value) || value < -1.0f || value > 1.0f) {
                error = Format("pad takes {0}: \"{1}\" is not from -1 to 1", verb->usage, words[3]);
                return false;
            }
            // The place in kAxes is stored as the number that ScriptPlayer casts to GamepadAxis
            // ("righty" gives 3), so the order of kAxes has to follow that enum.
            action.pointerId = static_cast<int>(axis - std::begin(kAxes));
            action.a = {value, 0};
            return true;
        }
        // Move and look leave the switch here and share the reading of two numbers below.
        default:
            break;
    }
    float v[2] = {0, 0};
    for (size_t i = 0; i < 2; ++i) {
        if (!ReadFloat(words[2 + i], v[i])) {
            error = Format("\"{0}\" is not a number ({1} {2})", words[2 + i], name, verb->usage);
            return false;
        }
    }
    action.a = {v[0], v[1]};
    return true;
}

}  // namespace

// Fills a local script and moves it into `out` only after the last line, so a bad line leaves the
// caller's script untouched. Empty text, or text of comments alone, succeeds with no actions.
bool InputScript::Parse(std::string_view text, std::string_view source, InputScript& out,
                        std::string& error) {
    InputScript script;
    script.mSource = std::string(source);
    // A byte order mark left in place would stick to the first word and make the first stamp
    // unreadable.
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom)
        text.remove_prefix(kUtf8Bom.size());
    std::string_view previousTime;
    int previousLine = 0;
    int64_t previousNs = 0;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline has no `end`: npos + 1 would wrap to 0, remove nothing and
        // loop forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank and comment lines count too, so the number is the one an editor shows.
        ++number;
        // The cut is made at the first "#" wherever it stands, so a name, path or file cannot
        // contain one.
        line = line.substr(0, line.find('#'));
        // Words does not split at a carriage return, so with CRLF line ends it would become part
        // of the last word.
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
        // Equal stamps are allowed and keep their order in the text. ScriptPlayer stops at the
        // first stamp still to come, so it depends on this order.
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

// An open or read error is reported with the path alone; once the bytes are in memory, errors come
// from Parse with a line number.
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
    // Cleared so that a value left by an earlier call is not reported as this read's error; if the
    // read fails without setting errno, EIO stands in.
    errno = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        text.append(buffer, n);
    // fread returns 0 both at the end of the file and on an error, and only ferror tells them
    // apart.
    if (std::ferror(file.get()))
        return fail(errno != 0 ? errno : EIO);
    return Parse(text, path, out, error);
}

}  // namespace tw
