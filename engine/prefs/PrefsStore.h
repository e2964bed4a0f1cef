#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

namespace detail {
struct PrefsDatabase;

// One file operation of keeping a damaged database aside. A kill may stop the sequence
// after any step; every state it can leave loses nothing committed on the next open.
struct AsideStep {
    enum class Kind { Copy, Rename, Remove };
    Kind kind;
    std::filesystem::path from;
    std::filesystem::path to;  // empty for Remove
};
// The steps that move `file` and its write-ahead log to `aside`, in order.
std::vector<AsideStep> KeepAsideSteps(const std::filesystem::path& file,
                                      const std::filesystem::path& aside);
// Runs one step; false (with `error` set) when it fails. A missing file to remove is done.
bool RunAsideStep(const AsideStep& step, std::error_code& error);
}  // namespace detail

// Key-value storage of integers and texts on SQLite. A key holds one value: setting the
// other kind replaces it, and reading the wrong kind gives the default. Every write is
// committed before it returns (write-ahead log, autocommit), so a crash or kill leaves
// either the old or the new value. A file's log is copied into it (checkpointed) on a
// thread of its own, not inside the writes, and wholly when the store closes; a write waits
// for a copy only when writes have outpaced the copies for about 16 MB of log. Errors are
// logged; reads then give the default and writes report false.
class PrefsStore {
  public:
    static constexpr const char* kFileName = "prefs.db";

    // What a key holds. A file written by this store holds only integers and texts, but
    // a value of any kind may be found in it.
    enum class ValueKind { Missing, Integer, Real, Text, Bytes, Null };

    // Opens or creates the database file. A file that is not a readable database is kept
    // aside under a new name, with its write-ahead log, and replaced by an empty one. Never
    // null: when the file cannot be opened at all, the store is closed (IsOpen() false)
    // and inert.
    static std::unique_ptr<PrefsStore> OpenFile(const std::filesystem::path& file);
    // A private store that lives as long as the object.
    static std::unique_ptr<PrefsStore> OpenMemory();

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool IsOpen() const;
    // Checkpoints finished off the writer's thread so far; always 0 for a memory store.
    int BackgroundCheckpoints() const;
    // Empty for an in-memory store.
    const std::filesystem::path& FilePath() const { return mFile; }

    bool HasKey(std::string_view key);
    // Missing also when the key cannot be read (logged).
    ValueKind KindOf(std::string_view key);
    int GetInt(std::string_view key, int defaultValue = 0);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    // Copies the value of `key`, byte for byte and of its own kind, to the first key of
    // `base`, `base`_2, `base`_3, ... that does not exist yet: a kept copy is never
    // replaced. The key written, or empty when `key` is missing or the write failed.
    std::string CopyToNewKey(std::string_view key, std::string_view base);
    // True when the key is gone afterwards (also when it was never there).
    bool DeleteKey(std::string_view key);
    // Removes every preference key; other tables that share the file are untouched.
    bool DeleteAll();
    // Nothing to do: every write is already durable.
    void Save() {}

  private:
    PrefsStore(std::filesystem::path file, std::unique_ptr<detail::PrefsDatabase> db);

    template <class Bind>
    bool Change(std::string_view what, std::string_view key, bool hasKey, Bind&& bind);
    // key is null for a change of every key.
    void ReportWrite(std::string_view what, const std::string_view* key, int code);

    std::filesystem::path mFile;
    std::unique_ptr<detail::PrefsDatabase> mDb;
    std::mutex mMutex;
    int mFailingCode = 0;  // result code of the current run of failed writes, 0 when none
    int mFailedWrites = 0;
    int mCheckpointResult = 0;  // the checkpointer's failure last logged, 0 when none
};

}  // namespace tw
