#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/TempFolder.h"

namespace tw {
namespace {

using test::TempFolder;

constexpr int kKeys = 3;
constexpr int kRounds = 30;
constexpr int kMostWritesPerRound = 300;

std::string Key(int n) {
    return "Module" + std::to_string(n % kKeys) + "_Prefs";
}

// The text written as value n: 40 to 60 KB, so that lengths change and the log fills up
// within a round; made from n throughout, so that a torn or mixed value cannot pass.
std::string ValueText(int n) {
    const size_t length = 40 * 1024 + static_cast<size_t>(n) * 7919 % (20 * 1024);
    std::string text = "value " + std::to_string(n) + ":";
    const std::string piece = std::to_string(n) + ",plank;";
    while (text.size() < length)
        text += piece;
    text.resize(length);
    return text;
}

// The number a stored text was made from, or -1 when it is no text ValueText makes.
int ValueNumber(const std::string& text) {
    if (text.rfind("value ", 0) != 0)
        return -1;
    const int n = std::atoi(text.c_str() + 6);
    return ValueText(n) == text ? n : -1;
}

// The child: writes values first, first + 1, ... and reports each one through the pipe once
// its write has returned, until it is killed.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int first, int report) {
    Log::SetConsoleEnabled(false);
    auto store = PrefsStore::OpenFile(file);
    for (int n = first;; ++n) {
        if (!store->SetString(Key(n), ValueText(n)))
            _exit(3);
        if (write(report, &n, sizeof n) != static_cast<ssize_t>(sizeof n))
            _exit(4);
    }
}

// What a kill leaves, read without the store: the structure check and each key's value. The
// connection does not checkpoint when it closes, so the next round starts from the same files.
struct Found {
    std::string integrity;
    std::map<std::string, std::string> values;
};

Found ReadAsLeft(const std::filesystem::path& file) {
    Found found;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        found.integrity = sqlite3_errmsg(db);
        sqlite3_close(db);
        return found;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        found.integrity = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM player_prefs", -1, &statement, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* value = static_cast<const char*>(sqlite3_column_blob(statement, 1));
            found.values[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                std::string(value, static_cast<size_t>(sqlite3_column_bytes(statement, 1)));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return found;
}

// A child writing 50 KB values is killed at a seeded point of its run, again and again;
// after each kill the files hold an intact database with every value reported as written.
// The value of a key may also be the one write in flight at the kill, written but not
// reported yet.
TEST(PrefsStoreKill, AKillInTheMiddleOfWritesAndCheckpointsLosesNothingAcknowledged) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    std::mt19937 random(20240611);
    std::map<std::string, int> acknowledged;  // the last value reported for each key
    int last = -1;                            // the last value reported of all
    std::uintmax_t emptyFileSize = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int killAfter = std::uniform_int_distribution<int>(1, kMostWritesPerRound)(random);
        int fds[2];
        ASSERT_EQ(0, pipe(fds));
        const pid_t child = fork();
        ASSERT_NE(-1, child);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(file, last + 1, fds[1]);
        }
        close(fds[1]);
        int reports = 0;
        auto readReport = [&] {
            int n = 0;
            if (read(fds[0], &n, sizeof n) != static_cast<ssize_t>(sizeof n))
                return false;
            EXPECT_EQ(last + 1, n);
            last = n;
            acknowledged[Key(n)] = n;
            ++reports;
            return true;
        };
        while (reports < killAfter && readReport()) {
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        // Reports the child made before it died still count: read them to the end.
        while (readReport()) {
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself after " << reports << " writes";
        if (round == 0) {
            emptyFileSize = std::filesystem::file_size(file);
        }

        const Found found = ReadAsLeft(file);
        ASSERT_EQ("ok", found.integrity);
        for (int k = 0; k < kKeys; ++k) {
            const std::string key = Key(k);
            const auto stored = found.values.find(key);
            const int inFlight = Key(last + 1) == key ? last + 1 : -1;
            if (stored == found.values.end()) {
                EXPECT_EQ(0u, acknowledged.count(key)) << key << " is gone";
                continue;
            }
            const int n = ValueNumber(stored->second);
            const int expected = acknowledged.count(key) ? acknowledged[key] : -1;
            EXPECT_TRUE(n == expected || n == inFlight)
                << key << " holds value " << n << ", reported " << expected;
        }
    }
    // The store's own thread copied the log into the file while the children ran: no
    // connection of this test ever checkpoints.
    EXPECT_GT(std::filesystem::file_size(file), emptyFileSize);

    LogCapture log;
    auto store = PrefsStore::OpenFile(file);
    ASSERT_TRUE(store->IsOpen());
    for (const auto& [key, n] : acknowledged) {
        const int stored = ValueNumber(store->GetString(key));
        EXPECT_TRUE(stored == n || stored == last + 1) << key;
    }
    EXPECT_TRUE(log.Entries().empty());
    store.reset();
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
}

}  // namespace
}  // namespace tw
