/*
 * Checks PrefsStore first through behaviour shared by file and memory stores, then through what
 * concerns the database file: durability, the write-ahead log, damaged files and a full disk. The
 * file cases look at the results from outside, with raw SQLite connections, byte comparisons and
 * copies of the files. Faults are made for real, by overwriting pages, killing a child process or
 * limiting its file size. Since an open store holds its log beside the database, many cases close
 * the store before they read or replace its files.
 */
#include "engine/prefs/PrefsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/Log.h"
#include "tests/engine/prefs/TempFolder.h"

namespace tw {
namespace {

using test::TempFolder;

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes exact for comparing damaged files; a file that cannot be opened
    // gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // Earlier contents are dropped, and the stream is flushed and closed on return, so the next
    // open sees the bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string LargeText() {
    // 50 KB of mixed text, the size of a full module save.
    std::string text;
    // Whole pieces of 38 bytes are added until 51,200 is reached, so the result is 51,224 bytes.
    // It is the same on each call, which lets a test call again for the expected value.
    while (text.size() < 50 * 1024) {
        text += "{\"Id\":30001,\"Name\":\"木板\",\"Num\":20},";
    }
    return text;
}

// Every behaviour must hold for a file store and a memory store alike.
class PrefsStoreKinds : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        mStore = GetParam() ? PrefsStore::OpenFile(mFolder / "prefs.db") : PrefsStore::OpenMemory();
        ASSERT_TRUE(mStore->IsOpen());
    }
    // Declared before the store because members are destroyed in reverse order: the database
    // closes first, then its folder goes.
    TempFolder mFolder;
    std::unique_ptr<PrefsStore> mStore;
};

INSTANTIATE_TEST_SUITE_P(FileAndMemory, PrefsStoreKinds, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST_P(PrefsStoreKinds, IntegersRoundTrip) {
    for (int value : {0, 1, -1, 4, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(mStore->SetInt("GameVersion", value));
        EXPECT_TRUE(mStore->HasKey("GameVersion"));
        // The default 12345 is not among the values, so a read that fell back to it cannot pass.
        EXPECT_EQ(value, mStore->GetInt("GameVersion", 12345));
    }
}

TEST_P(PrefsStoreKinds, TextsRoundTrip) {
    // The text with a nul is built with its length, 10; from the bare literal it would end after
    // "nul". The stored length must therefore come from the string, not from a terminator.
    const std::string cases[] = {
        "",
        "plain",
        "道具移除错误 Item(Id:{0}, Num:{1})",
        std::string("nul\0inside", 10),
        "{\"mDirty\":false,\"Name\":\"拒绝隐私协议！\"}",
        LargeText(),
    };
    for (const std::string& value : cases) {
        // Trims the trace, so that a failure does not print the 50 KB text as its label.
        SCOPED_TRACE(value.substr(0, 40));
        EXPECT_TRUE(mStore->SetString("MPlayer_Prefs", value));
        EXPECT_EQ(value, mStore->GetString("MPlayer_Prefs", "default"));
    }
}

TEST_P(PrefsStoreKinds, MissingKeyGivesDefault) {
    EXPECT_FALSE(mStore->HasKey("GamePrivacyAccept"));
    EXPECT_EQ(7, mStore->GetInt("GamePrivacyAccept", 7));
    EXPECT_EQ(0, mStore->GetInt("GamePrivacyAccept"));
    EXPECT_EQ("none", mStore->GetString("GamePrivacyAccept", "none"));
    EXPECT_EQ("", mStore->GetString("GamePrivacyAccept"));
}

TEST_P(PrefsStoreKinds, KeyHoldsOneKindAndWrongKindGivesDefault) {
    ASSERT_TRUE(mStore->SetInt("Key", 5));
    // The integer is not converted: a text read gives the default "d", not "5".
    EXPECT_EQ("d", mStore->GetString("Key", "d"));

    // A text that looks like a number is still a text.
    ASSERT_TRUE(mStore->SetString("Key", "123"));
    EXPECT_TRUE(mStore->HasKey("Key"));
    EXPECT_EQ(-1, mStore->GetInt("Key", -1));
    EXPECT_EQ("123", mStore->GetString("Key"));

    ASSERT_TRUE(mStore->SetInt("Key", 9));
    EXPECT_EQ(9, mStore->GetInt("Key"));
    EXPECT_EQ("d", mStore->GetString("Key", "d"));
}

TEST_P(PrefsStoreKinds, KeysWithQuotesAndSqlCharactersAreJustKeys) {
    // Keys chosen to collide if they were pasted into SQL, matched as patterns or cut at a nul.
    // For example, the three-byte key with a nul holds 8 and "a" holds 9; cut at the nul, both
    // would be one key holding 9.
    const std::string keys[] = {
        "'; DROP TABLE player_prefs; --",
        "\"quoted\"",
        "it's",
        "100%_match",
        "a\\b",
        "模块_Prefs",
        "",
        std::string("a\0b", 3),
        "a",
    };
    // The writes are finished before the first read, so a key that overwrote another is noticed.
    for (size_t i = 0; i < std::size(keys); ++i) {
        ASSERT_TRUE(mStore->SetInt(keys[i], static_cast<int>(i) + 1));
    }
    for (size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(static_cast<int>(i) + 1, mStore->GetInt(keys[i]));
    }
    // As a pattern "%" would match stored keys, and "a\" is a mere prefix of one; lookups must be
    // exact.
    EXPECT_FALSE(mStore->HasKey("%"));
    EXPECT_FALSE(mStore->HasKey("a\\"));
}

TEST_P(PrefsStoreKinds, DeleteKeyAndDeleteAll) {
    mStore->SetInt("GameVersion", 4);
    mStore->SetString("MWorld_Prefs", "{}");
    mStore->SetString("MPlayer_Prefs", "{}");

    EXPECT_TRUE(mStore->DeleteKey("MWorld_Prefs"));
    EXPECT_FALSE(mStore->HasKey("MWorld_Prefs"));
    EXPECT_TRUE(mStore->HasKey("MPlayer_Prefs"));
    // The result tells whether the operation worked, not whether the key was there.
    EXPECT_TRUE(mStore->DeleteKey("never stored"));

    EXPECT_TRUE(mStore->DeleteAll());
    EXPECT_FALSE(mStore->HasKey("GameVersion"));
    EXPECT_FALSE(mStore->HasKey("MPlayer_Prefs"));

    // The store goes on working after a wipe.
    EXPECT_TRUE(mStore->SetInt("GameVersion", 4));
    EXPECT_EQ(4, mStore->GetInt("GameVersion"));
}

TEST_P(PrefsStoreKinds, CopyToNewKeyKeepsTheValueAndNeverReplacesAnEarlierCopy) {
    using Kind = PrefsStore::ValueKind;
    EXPECT_EQ(Kind::Missing, mStore->KindOf("MPlayer_Prefs"));
    ASSERT_TRUE(mStore->SetInt("MPlayer_Prefs", INT_MIN));
    EXPECT_EQ(Kind::Integer, mStore->KindOf("MPlayer_Prefs"));
    // The returned name is the key actually used; the plain name is taken while it is free.
    EXPECT_EQ("Kept", mStore->CopyToNewKey("MPlayer_Prefs", "Kept"));

    // The text has a UTF-8 character cut short and a nul inside, so the copy has to be made byte
    // for byte, without checking or repairing the text.
    const std::string text("{\"Name\":\"\xE4\xB8\"}\0tail", 17);
    ASSERT_TRUE(mStore->SetString("MPlayer_Prefs", text));
    EXPECT_EQ(Kind::Text, mStore->KindOf("MPlayer_Prefs"));
    ASSERT_TRUE(mStore->SetString("Kept_3", "taken by something else"));
    // "Kept" is in use, so numbering starts at 2. The next copy finds 2 and 3 taken and becomes
    // "Kept_4", leaving the foreign value in "Kept_3" alone.
    EXPECT_EQ("Kept_2", mStore->CopyToNewKey("MPlayer_Prefs", "Kept"));
    EXPECT_EQ("Kept_4", mStore->CopyToNewKey("MPlayer_Prefs", "Kept"));

    // The first copy keeps both its kind and its value although the source key has since become a
    // text.
    EXPECT_EQ(Kind::Integer, mStore->KindOf("Kept"));
    EXPECT_EQ(INT_MIN, mStore->GetInt("Kept"));
    EXPECT_EQ(text, mStore->GetString("Kept_2"));
    EXPECT_EQ("taken by something else", mStore->GetString("Kept_3"));
    EXPECT_EQ(text, mStore->GetString("Kept_4"));

    // Nothing to copy: nothing written.
    EXPECT_EQ("", mStore->CopyToNewKey("never stored", "Other"));
    EXPECT_FALSE(mStore->HasKey("Other"));
}

TEST(PrefsStoreFile, ValuesSurviveReopening) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    {
        auto store = PrefsStore::OpenFile(file);
        store->SetInt("GameVersion", 4);
        store->SetString("MPlayer_Prefs", LargeText());
        store->SetString("MWorld_Prefs", "海上");
        // A deletion has to survive the reopening just as the writes do.
        store->DeleteKey("MWorld_Prefs");
    }
    auto store = PrefsStore::OpenFile(file);
    EXPECT_EQ(file, store->FilePath());
    EXPECT_EQ(4, store->GetInt("GameVersion"));
    EXPECT_EQ(LargeText(), store->GetString("MPlayer_Prefs"));
    EXPECT_FALSE(store->HasKey("MWorld_Prefs"));
}

TEST(PrefsStoreFile, UsesWriteAheadLogAndCreatesMissingFolders) {
    TempFolder folder;
    const auto file = folder / "a" / "b" / "prefs.db";
    auto store = PrefsStore::OpenFile(file);
    ASSERT_TRUE(store->IsOpen());
    store->SetInt("k", 1);

    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(statement));
    // The text belongs to the statement, so it is compared before the statement is finalized.
    EXPECT_STREQ("wal", reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST(PrefsStoreFile, AWriteIsDurableWhenTheProcessIsKilledRightAfter) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    // The temporary store closes at the end of this statement, so no SQLite connection is carried
    // through the fork, which SQLite does not allow.
    PrefsStore::OpenFile(file)->SetString("MPlayer_Prefs", "old");

    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        auto store = PrefsStore::OpenFile(file);
        store->SetString("MPlayer_Prefs", "new");
        store->SetInt("GameVersion", 5);
        // SIGKILL cannot be handled, so neither the store's destructor nor a closing checkpoint
        // runs; what the parent finds was written by the two calls themselves.
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    // If the child reached _exit instead, this fails, and the test does not pass on an ordinary
    // exit.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = PrefsStore::OpenFile(file);
    EXPECT_EQ("new", store->GetString("MPlayer_Prefs"));
    EXPECT_EQ(5, store->GetInt("GameVersion"));
}

// Past about 4 MB of log, the store's own connection copies it into the file while the
// writes go on; closing copies the rest, so that the file alone holds every value.
TEST(PrefsStoreFile, TheLogIsCopiedIntoTheFileBesideTheWritesAndWhollyOnClose) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    constexpr int kKeys = 120;  // about 6 MB of values, each in pages of its own
    auto store = PrefsStore::OpenFile(file);
    for (int i = 0; i < kKeys; ++i) {
        // The number at the end makes each value distinct, so a mixed-up key shows in the last
        // loop.
        ASSERT_TRUE(store->SetString("key" + std::to_string(i), LargeText() + std::to_string(i)));
    }
    // The copying runs beside the writes and may finish after them, so the test polls; the limit
    // of 30 seconds turns a copy that does not come into a failure instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (store->BackgroundCheckpoints() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(store->BackgroundCheckpoints(), 0);
    // The copy began with at least 4 MB of log, most of it pages of distinct values.
    EXPECT_GT(std::filesystem::file_size(file), 2u << 20);
    // SQLite removes the log when the last connection closes after a full checkpoint, so a missing
    // "-wal" file shows that closing copied the rest.
    store.reset();
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));

    // The database is copied without any companion file, so a value still missing from it could
    // not be read back.
    const auto alone = folder / "alone.db";
    std::filesystem::copy_file(file, alone);
    store = PrefsStore::OpenFile(alone);
    for (int i = 0; i < kKeys; ++i) {
        EXPECT_EQ(LargeText() + std::to_string(i), store->GetString("key" + std::to_string(i)))
            << i;
    }
}

TEST(PrefsStoreFile, AMemoryStoreHasNoCheckpoints) {
    auto store = PrefsStore::OpenMemory();
    // The same 6 MB or so that make a file store checkpoint; a memory database has no log file to
    // copy.
    for (int i = 0; i < 120; ++i) {
        ASSERT_TRUE(store->SetString("key" + std::to_string(i), LargeText()));
    }
    EXPECT_EQ(0, store->BackgroundCheckpoints());
}

TEST(PrefsStoreFile, AFileThatIsNoDatabaseIsKeptAsideAndReplaced) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    // Has no SQLite header at all, which gives the reason "file is not a database" expected in the
    // log line.
    const std::string garbage(8192, 'x');
    WriteFile(file, garbage);

    LogCapture log;
    auto store = PrefsStore::OpenFile(file);
    ASSERT_TRUE(store->IsOpen());
    const auto aside = folder / "prefs.db.damaged";
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Prefs: database '" + file.string() +
                                          "' is damaged (file is not a database); kept it as '" +
                                          aside.string() + "' and started an empty one"));
    EXPECT_EQ(1, log.Count(LogLevel::Error));
    // The kept file must be the user's bytes unchanged, not a repaired or rewritten version.
    EXPECT_EQ(garbage, ReadFile(aside));
    EXPECT_FALSE(store->HasKey("GameVersion"));
    EXPECT_TRUE(store->SetInt("GameVersion", 4));
    // The store has to let go of the path before the test puts another damaged file there.
    store.reset();

    // A second damaged file never replaces the first kept copy.
    WriteFile(file, "not a database either, and longer than a header of one hundred bytes......");
    store = PrefsStore::OpenFile(file);
    // With the plain name occupied, the next copy gets the suffix "-2", and the first one still
    // holds its bytes.
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.db.damaged-2"));
    EXPECT_EQ(garbage, ReadFile(aside));
}

TEST(PrefsStoreFile, ADatabaseWithDamagedPagesIsKeptAsideAndReplaced) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    {
        // The block closes the store, so the values are in the main file before it is read and
        // overwritten.
        auto store = PrefsStore::OpenFile(file);
        for (int i = 0; i < 200; ++i) {
            store->SetString("key" + std::to_string(i), LargeText());
        }
    }
    // Overwrite the table's pages but keep the file header intact.
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 40000u);
    // Starting at 4096 spares the header at the front of the file. It still looks like a database,
    // so the damage has to be noticed in the pages behind it.
    for (size_t i = 4096; i < 40000; ++i) {
        // Gives bytes that differ from their neighbours: 4096 gives 0xA5 and 4097 gives 0xBA.
        bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
    }
    WriteFile(file, bytes);

    LogCapture log;
    auto store = PrefsStore::OpenFile(file);
    ASSERT_TRUE(store->IsOpen());
    // One error line covers the whole recovery, and the new store must then be empty and writable.
    EXPECT_EQ(1, log.Count(LogLevel::Error));
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_NE(std::string::npos, log.Entries()[0].text.find("is damaged"));
    EXPECT_EQ(bytes, ReadFile(folder / "prefs.db.damaged"));
    EXPECT_FALSE(store->HasKey("key0"));
    EXPECT_TRUE(store->SetInt("key0", 1));
}

TEST(PrefsStoreFile, AnUnopenableFileGivesAnInertStoreAndOneLogLine) {
    TempFolder folder;
    // A folder cannot be created below a regular file, so the open fails and there is no damaged
    // database to set aside.
    WriteFile(folder / "blocker", "a file where a folder should be");
    const auto file = folder / "blocker" / "prefs.db";

    LogCapture log;
    auto store = PrefsStore::OpenFile(file);
    EXPECT_FALSE(store->IsOpen());
    ASSERT_EQ(1u, log.Entries().size());
    EXPECT_EQ(LogLevel::Error, log.Entries()[0].level);
    EXPECT_EQ(0u,
              log.Entries()[0].text.find("Prefs: cannot open database '" + file.string() + "': "));

    // Forgets the opening error, so the last check proves that calls on the closed store stay
    // silent: reads give the default, and writes and deletes give false.
    log.Clear();
    EXPECT_FALSE(store->HasKey("k"));
    EXPECT_EQ(3, store->GetInt("k", 3));
    EXPECT_EQ("d", store->GetString("k", "d"));
    EXPECT_FALSE(store->SetInt("k", 1));
    EXPECT_FALSE(store->SetString("k", "v"));
    EXPECT_FALSE(store->DeleteKey("k"));
    EXPECT_FALSE(store->DeleteAll());
    store->Save();
    EXPECT_TRUE(log.Entries().empty());
}

// Runs in a child process whose file size limit stands in for a full disk; the child
// reports the results and the log lines through a pipe.
std::string WritesWithFullDisk(const std::filesystem::path& file) {
    int fds[2];
    if (pipe(fds) != 0) {
        return "pipe failed";
    }
    const pid_t child = fork();
    if (child == 0) {
        // Each side closes the pipe end it does not use. The parent's closing of the write end
        // matters most: while it stayed open, the read loop would not see the end of the data.
        close(fds[0]);
        std::string report;
        {
            auto store = PrefsStore::OpenFile(file);
            store->SetInt("small", 1);
            // Capturing starts after the store was opened and first written, so the report holds
            // only lines from the limited phase.
            LogCapture log;
            // The default action of this signal ends the process; ignored, a write past the limit
            // fails with an error that the store can handle.
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            // The limit is the log's present size, so appending to the log fails at once. The hard
            // limit is kept, because an unprivileged process could not raise it again afterwards.
            const rlimit full{
                static_cast<rlim_t>(std::filesystem::file_size(file.string() + "-wal")),
                limit.rlim_max};
            setrlimit(RLIMIT_FSIZE, &full);
            // Each step adds one digit, so success reads "00111": two failed writes, the old value
            // readable, a write that works again, and its key present.
            report += store->SetString("big", LargeText()) ? "1" : "0";
            report += store->SetString("big2", LargeText()) ? "1" : "0";
            report += store->GetInt("small") == 1 ? "1" : "0";
            // Space is back, and the same open store must recover without being reopened.
            setrlimit(RLIMIT_FSIZE, &limit);
            report += store->SetString("big", LargeText()) ? "1" : "0";
            report += store->HasKey("big") ? "1" : "0";
            for (const LogEntry& e : log.Entries()) {
                report += "\n" + std::to_string(static_cast<int>(e.level)) + " " + e.text;
            }
        }
        [[maybe_unused]] auto written = write(fds[1], report.data(), report.size());
        close(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buffer[4096];
    // Reads until the child's end is closed, and does so before waiting for the child, which could
    // otherwise block on a full pipe.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return report;
}

TEST(PrefsStoreFile, AFullDiskFailsWritesWithOneLineAndKeepsTheOldValues) {
    TempFolder folder;
    const std::string report = WritesWithFullDisk(folder / "prefs.db");
    // Both large writes fail, the old value reads on, and writing works again afterwards.
    ASSERT_EQ(0u, report.find("00111\n")) << report;
    // Skips the five digits and the newline after them, leaving the log lines.
    const std::string lines = report.substr(6);
    const auto newline = lines.find('\n');
    ASSERT_NE(std::string::npos, newline) << report;
    const std::string first = lines.substr(0, newline);
    // The digit in front is the numeric log level. The failure of 'big2' gets no line of its own;
    // it is counted in the "after 2 failed" of the line that follows.
    EXPECT_EQ(0u, first.find("2 Prefs: cannot store 'big': ")) << report;
    EXPECT_EQ("0 Prefs: writes succeed again after 2 failed", lines.substr(newline + 1)) << report;
}

// A damaged database as a kill leaves it: an unrelated table's page is overwritten, and
// the last commit (the player's row) lives only in the write-ahead log beside the file.
void MakeDamagedWithLog(const std::filesystem::path& file) {
    // The database is built in a folder of its own, and its files are copied out while the
    // connection is open, since closing would move the log into the database and delete it.
    const std::filesystem::path work = file.parent_path() / "work";
    std::filesystem::create_directories(work);
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open((work / "prefs.db").c_str(), &db));
    auto exec = [&](const std::string& sql) {
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr)) << sql;
    };
    exec("PRAGMA journal_mode=WAL");
    // Turns off automatic checkpoints, so rows move into the database file only at the explicit
    // one below.
    exec("PRAGMA wal_autocheckpoint=0");
    exec("CREATE TABLE junk(n INTEGER PRIMARY KEY, t TEXT)");
    // 100 rows of 200 characters make about 20 KB, so the table spreads over several 4096-byte
    // pages and one can be ruined.
    for (int i = 0; i < 100; ++i) {
        exec("INSERT INTO junk(t) VALUES(printf('%.200c', 'j'))");
    }
    exec("CREATE TABLE player_prefs(key TEXT PRIMARY KEY NOT NULL, value)");
    // Moves everything so far into the database file and empties the log. The row inserted next is
    // therefore found in the log alone.
    exec("PRAGMA wal_checkpoint(TRUNCATE)");
    exec("INSERT INTO player_prefs VALUES('MPlayer_Prefs', 'level 37')");
    std::filesystem::copy_file(work / "prefs.db", file);
    std::filesystem::copy_file(work / "prefs.db-wal", file.string() + "-wal");
    sqlite3_close(db);
    std::filesystem::remove_all(work);

    // Page 3 holds junk rows only.
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // SQLite counts pages from 1, so with 4096-byte pages page 3 is bytes 8192 to 12287.
    for (size_t i = 2 * 4096; i < 3 * 4096; ++i) {
        bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
    }
    WriteFile(file, bytes);
}

// The value of `key` in every database kept aside in `folder`, each read from a copy
// together with its log.
std::vector<std::string> KeptValues(const std::filesystem::path& folder, const std::string& key) {
    std::vector<std::string> values;
    const std::filesystem::path scratch = folder / "scratch";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Logs are skipped as entries of their own, because each is picked up together with its
        // database below.
        if (name.rfind("prefs.db.damaged", 0) != 0 || name.find("-wal") != std::string::npos) {
            continue;
        }
        // Emptied for each entry, so that the log of one kept database is not applied to the next.
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
        // A copy is opened because opening and closing a database with a log can change both
        // files, and the kept ones should stay as found.
        std::filesystem::copy_file(entry.path(), scratch / "kept.db");
        if (std::filesystem::exists(entry.path().string() + "-wal")) {
            // SQLite finds a log by the database name plus "-wal", so the log is renamed along
            // with its database.
            std::filesystem::copy_file(entry.path().string() + "-wal", scratch / "kept.db-wal");
        }
        sqlite3* db = nullptr;
        sqlite3_open((scratch / "kept.db").c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        // A kept copy may be cut short or lack the table. It then adds no value instead of failing
        // the test; finalizing the null statement does nothing.
        if (sqlite3_prepare_v2(db, "SELECT value FROM player_prefs WHERE key=?1", -1, &statement,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                values.emplace_back(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            }
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    std::filesystem::remove_all(scratch);
    return values;
}

TEST(PrefsStoreFile, AKillAtAnyPointOfKeepingADamagedFileAsideLosesNothingCommitted) {
    size_t stepCount = 0;
    {
        TempFolder folder;
        MakeDamagedWithLog(folder / "prefs.db");
        // Proves the fixture first: the damaged database and its log, copied under the kept names,
        // must still yield the row. Otherwise a later failure could be the fixture's own.
        ASSERT_EQ(std::vector<std::string>{"level 37"}, [&] {
            std::filesystem::copy_file(folder / "prefs.db", folder / "prefs.db.damaged");
            std::filesystem::copy_file(folder / "prefs.db-wal", folder / "prefs.db.damaged-wal");
            return KeptValues(folder.Path(), "MPlayer_Prefs");
        }()) << "the fixture's row must be readable from the damaged pair";
        // The steps are asked for but not run here; their number sets the range of the loop below.
        stepCount = detail::KeepAsideSteps(folder / "prefs.db", folder / "prefs.db.damaged").size();
    }
    // Keeps the loop from passing on a list too short to test much.
    ASSERT_GE(stepCount, 3u);
    // Every state a kill can leave: after each step, and in the middle of each copy.
    for (size_t done = 0; done <= stepCount; ++done) {
        for (bool cutCopy : {false, true}) {
            SCOPED_TRACE(std::to_string(done) + " steps done" + (cutCopy ? ", next copy cut" : ""));
            TempFolder folder;
            const auto file = folder / "prefs.db";
            MakeDamagedWithLog(file);
            const auto steps = detail::KeepAsideSteps(file, folder / "prefs.db.damaged");
            ASSERT_EQ(stepCount, steps.size());
            // A cut needs a next step that is a copy. The end is tested first, as steps[done] does
            // not exist once the steps are all done: with 3 steps, done = 3 has only the uncut
            // case.
            if (cutCopy &&
                (done == steps.size() || steps[done].kind != detail::AsideStep::Kind::Copy)) {
                continue;
            }
            // Replays the first steps for real and stops, as a process killed between two steps
            // would.
            for (size_t i = 0; i < done; ++i) {
                std::error_code error;
                ASSERT_TRUE(detail::RunAsideStep(steps[i], error)) << error.message();
            }
            if (cutCopy) {
                // Half of the source under the target's name is what a copy interrupted midway
                // leaves.
                const std::string source = ReadFile(steps[done].from);
                WriteFile(steps[done].to, source.substr(0, source.size() / 2));
            }

            LogCapture log;
            // Plays the next start of the program, which must get a working store from whatever
            // state the files are in.
            auto store = PrefsStore::OpenFile(file);
            ASSERT_TRUE(store->IsOpen());
            EXPECT_TRUE(store->SetInt("GameVersion", 1));
            // Closed before the folder is searched, so no connection still holds the files.
            store.reset();
            // Looks for the row among the kept values instead of comparing the whole list, since
            // an interrupted run can leave more than one kept database, and one complete copy is
            // enough.
            EXPECT_THAT(KeptValues(folder.Path(), "MPlayer_Prefs"),
                        ::testing::Contains("level 37"));
        }
    }
}

}  // namespace
}  // namespace tw
