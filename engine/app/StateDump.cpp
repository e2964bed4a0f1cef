/*
 * Gathers JSON values from named providers into one state object and writes it to a file as text.
 * The providers sit in one process-wide map that Register, Unregister and Clear change; Collect
 * calls them, Text lays the result out, and Write chains the two and moves the text into place
 * through a temporary file. Providers run inside Collect, so whatever they capture must still be
 * alive then.
 */
#include "engine/app/StateDump.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "engine/core/Format.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serialize/JsonWriter.h"

namespace tw {

namespace {
// Allocated once and not deleted, so the map still works while static objects are destroyed at
// exit. Its ordering gives Collect the order of the sections.
std::map<std::string, StateDump::Provider>& Providers() {
    static auto* providers = new std::map<std::string, StateDump::Provider>();
    return *providers;
}

// Objects and arrays this deep or deeper stay on one line (a section's vectors, lists).
constexpr int kExpandedDepth = 2;

// Writes `v` without leading indent, which the caller has already added. The state object is depth
// 0 and a section's value depth 1, so both spread over lines; a position inside a section is depth
// 2 and stays on one line, as do scalars and empty containers.
void AppendText(const JsonValue& v, int depth, std::string& out) {
    bool object = v.IsObject() && !v.Members().empty();
    bool array = v.IsArray() && !v.Items().empty();
    if (depth >= kExpandedDepth || (!object && !array)) {
        out += v.Dump();
        return;
    }
    // At depth 1 the members get 4 spaces and the closing bracket below gets 2.
    std::string indent(static_cast<size_t>(depth + 1) * 2, ' ');
    out += object ? "{\n" : "[\n";
    bool first = true;
    auto next = [&] {
        if (!first)
            out += ",\n";
        first = false;
        out += indent;
    };
    if (object) {
        for (const auto& [name, member] : v.Members()) {
            next();
            JsonWriter::AppendQuoted(out, name);
            out += ": ";
            AppendText(member, depth + 1, out);
        }
    } else {
        for (const JsonValue& item : v.Items()) {
            next();
            AppendText(item, depth + 1, out);
        }
    }
    out += '\n';
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += object ? '}' : ']';
}

bool WriteAll(FILE* file, const std::string& text) {
    // The order matters: fflush hands the stdio buffer to the kernel, and fsync can then push it
    // to the disk.
    return std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
           std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}
}  // namespace

void StateDump::Register(const std::string& section, Provider provider) {
    if (section.empty() || section == "frames" || section == "time" || !provider) {
        Log::Error(
            Format("StateDump: \"{0}\" cannot be a section (a name other than frames and "
                   "time, and a provider)",
                   section));
        return;
    }
    Providers()[section] = std::move(provider);
}

void StateDump::Unregister(const std::string& section) {
    Providers().erase(section);
}

bool StateDump::IsRegistered(const std::string& section) {
    return Providers().count(section) > 0;
}

void StateDump::Clear() {
    Providers().clear();
}

JsonValue StateDump::Collect() {
    JsonValue state = JsonValue::MakeObject();
    state.Add("frames", JsonValue::MakeInt(Time::FrameCount()));
    // Through whole nanoseconds, so that 0.5 s reads "0.5" and not its product's last bit.
    double ns = std::round(Time::GameTimeAsDouble() * 1e9);
    state.Add("time", JsonValue::MakeFloat(ns / 1e9));
    // A copy: a provider may register or unregister.
    auto providers = Providers();
    // What a provider registers here shows at the next Collect, and one unregistered during the
    // loop is still called from the copy.
    for (const auto& [section, provider] : providers) {
        try {
            JsonValue value = provider();
            if (!value.IsNull())
                state.Add(section, std::move(value));
        } catch (...) {
            Lifecycle::LogCurrentException(Format("the state section \"{0}\"", section), nullptr);
        }
    }
    return state;
}

std::string StateDump::Text(const JsonValue& state) {
    std::string out;
    AppendText(state, 0, out);
    out += '\n';
    return out;
}

bool StateDump::Write(const std::string& path, std::string& error) {
    auto fail = [&](const char* what, int code) {
        error = Format("The state dump {0} cannot be written ({1}: {2})", path, what,
                       std::strerror(code));
        Log::Error(error);
        return false;
    };
    if (path.empty()) {
        error = "The state dump needs a file";
        Log::Error(error);
        return false;
    }
    std::string text = Text(Collect());
    // The same directory keeps the rename within one file system, and the process id keeps two
    // processes from sharing the file: "run.json" in process 412 goes through "run.json.412.tmp".
    std::string temporary = Format("{0}.{1}.tmp", path, static_cast<long>(getpid()));
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return fail("create", errno);
    // Cleared so that a failed write that sets no errno is reported as EIO and not as some older
    // error.
    errno = 0;
    bool written = WriteAll(file, text);
    int code = errno != 0 ? errno : EIO;
    // A close error counts too, but it does not replace the code of an earlier write error.
    if (std::fclose(file) != 0 && written) {
        written = false;
        code = errno;
    }
    if (!written) {
        std::remove(temporary.c_str());
        return fail("write", code);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Kept before the remove, which may overwrite errno.
        code = errno;
        std::remove(temporary.c_str());
        return fail("rename", code);
    }
    Log::Info(Format("State written to {0}", path));
    return true;
}

JsonValue StateDump::VectorValue(Vector3 value) {
    JsonValue v = JsonValue::MakeObject();
    v.Add("x", JsonValue::MakeFloat(value.x));
    v.Add("y", JsonValue::MakeFloat(value.y));
    v.Add("z", JsonValue::MakeFloat(value.z));
    return v;
}

}  // namespace tw
