#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <system_error>
#include <thread>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/prefs/detail/WalCheckpointer.h"

namespace tw {

namespace detail {
struct PrefsDatabase {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* copy = nullptr;
    // A file's log is copied into it from a second connection on the checkpointer's thread.
    sqlite3* checkpointDb = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer;
    // Why the checkpoints run inside the writes instead, when the thread could not start.
    std::string checkpointProblem;

    ~PrefsDatabase() {
        if (checkpointer) {
            sqlite3_wal_hook(db, nullptr, nullptr);
            checkpointer.reset();
            // A normal close copies the whole log into the file and empties it.
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        }
        sqlite3_close_v2(checkpointDb);
        for (sqlite3_stmt* s : {get, upsert, remove, removeAll, copy}) {
            sqlite3_finalize(s);
        }
        sqlite3_close_v2(db);
    }
};

std::vector<AsideStep> KeepAsideSteps(const std::filesystem::path& file,
                                      const std::filesystem::path& aside) {
    using Kind = AsideStep::Kind;
    const std::filesystem::path wal = file.string() + "-wal";
    const std::filesystem::path keptWal = aside.string() + "-wal";
    std::vector<AsideStep> steps;
    std::error_code error;
    if (std::filesystem::exists(wal, error)) {
        // The next open empties a log whose database is gone, so the log is copied before
        // the database moves; until then the two stay together and a kill leaves the
        // damaged pair to be kept aside again. The copy gets its name only once complete.
        const std::filesystem::path part = keptWal.string() + ".part";
        steps.push_back({Kind::Copy, wal, part});
        steps.push_back({Kind::Rename, part, keptWal});
        steps.push_back({Kind::Rename, file, aside});
        steps.push_back({Kind::Remove, wal, {}});
    } else {
        steps.push_back({Kind::Rename, file, aside});
    }
    // The shared-memory index is rebuilt from the log on open.
    steps.push_back({Kind::Remove, file.string() + "-shm", {}});
    return steps;
}

bool RunAsideStep(const AsideStep& step, std::error_code& error) {
    error.clear();
    switch (step.kind) {
        case AsideStep::Kind::Copy:
            // A partial copy left by a kill is replaced.
            std::filesystem::copy_file(step.from, step.to,
                                       std::filesystem::copy_options::overwrite_existing, error);
            break;
        case AsideStep::Kind::Rename:
            std::filesystem::rename(step.from, step.to, error);
            break;
        case AsideStep::Kind::Remove:
            std::filesystem::remove(step.from, error);
            break;
    }
    return !error;
}

}  // namespace detail

namespace {

using detail::PrefsDatabase;

// A value column without a declared type keeps each value's own kind, so one key can
// hold either an integer or a text and the stored kind can be told apart.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS player_prefs(key TEXT PRIMARY KEY NOT NULL, value)";
// A restarting checkpoint holds writers off while it copies the log and syncs the file, which
// on a loaded disk took longer than a quarter second; a write refused then is a lost save.
constexpr int kBusyTimeoutMs = 5000;
// SQLite's own threshold for its automatic checkpoint, about 4 MB of log.
constexpr int kCheckpointPages = 1000;
// About 16 MB: only writes that outpace the checkpoints make the log this long.
constexpr int kRestartPages = 4 * kCheckpointPages;
constexpr int kCheckpointBusyTimeoutMs = 1000;

struct OpenFailure {
    int code = SQLITE_OK;
    std::string message;
};

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// sqlite3_bind_text binds NULL for a null pointer; an empty view must stay an empty text.
const char* TextData(std::string_view text) {
    return text.data() != nullptr ? text.data() : "";
}

// Resets a cached statement when the call that uses it ends, however it ends.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : mStatement(statement) {}
    ~StatementUse() {
        sqlite3_reset(mStatement);
        sqlite3_clear_bindings(mStatement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* operator*() const { return mStatement; }

  private:
    sqlite3_stmt* mStatement;
};

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs the cheap structural check; a file that fails it is treated as damaged.
int QuickCheck(sqlite3* db, std::string& problem) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        std::string result = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
        if (result != "ok") {
            problem = result;
            rc = SQLITE_CORRUPT;
        }
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

// Waits for a lock in steps of a tenth of a millisecond, for kBusyTimeoutMs in all: what a
// write waits for (another connection's write, a checkpoint that restarts the log) lasts well
// under a millisecond, and SQLite's own timeout sleeps a whole one first.
int WaitBriefly(void*, int attempts) {
    constexpr int kStepUs = 100;
    if (attempts >= kBusyTimeoutMs * 1000 / kStepUs)
        return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(kStepUs));
    return 1;
}

int OnWalCommit(void* checkpointer, sqlite3*, const char*, int pages) {
    static_cast<detail::WalCheckpointer*>(checkpointer)->OnCommit(pages);
    return SQLITE_OK;
}

// Moves the checkpoints of a file's log out of the commits: the writer's automatic
// checkpoint is turned off and a second connection checkpoints on a thread of its own. When
// that cannot be set up, the automatic checkpoint stays on and `problem` says why.
void StartCheckpoints(PrefsDatabase& database, const std::string& target) {
    sqlite3* ckpt = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(target.c_str(), &ckpt, flags, nullptr);
    if (rc == SQLITE_OK)
        rc = Exec(ckpt, "PRAGMA synchronous=NORMAL");
    // One read of the header makes the connection see the file in WAL mode.
    if (rc == SQLITE_OK)
        rc = Exec(ckpt, "PRAGMA schema_version");
    if (rc == SQLITE_OK)
        rc = Exec(database.db, "PRAGMA wal_autocheckpoint=0");
    if (rc != SQLITE_OK) {
        database.checkpointProblem = ckpt ? sqlite3_errmsg(ckpt) : sqlite3_errstr(rc);
        sqlite3_close_v2(ckpt);
        return;
    }
    database.checkpointDb = ckpt;
    // Only a restarting checkpoint waits: for the write in progress to end.
    sqlite3_busy_timeout(ckpt, kCheckpointBusyTimeoutMs);
    database.checkpointer = std::make_unique<detail::WalCheckpointer>(
        [ckpt](detail::WalCheckpointer::Mode mode) {
            const int how = mode == detail::WalCheckpointer::Mode::Restart
                                ? SQLITE_CHECKPOINT_RESTART
                                : SQLITE_CHECKPOINT_PASSIVE;
            const int result = sqlite3_wal_checkpoint_v2(ckpt, nullptr, how, nullptr, nullptr);
            // Busy: another checkpoint ran, or the log was in use; the next request retries.
            return result == SQLITE_BUSY ? SQLITE_OK : result;
        },
        kCheckpointPages, kRestartPages);
    // Replaces the automatic checkpoint's own hook, which the pragma above removed.
    sqlite3_wal_hook(database.db, OnWalCommit, database.checkpointer.get());
}

std::unique_ptr<PrefsDatabase> OpenDatabase(const std::string& target, bool inMemory,
                                            OpenFailure& failure) {
    auto result = std::make_unique<PrefsDatabase>();
    auto fail = [&](int code, std::string message) -> std::unique_ptr<PrefsDatabase> {
        failure.code = code;
        failure.message = message.empty() ? sqlite3_errstr(code) : std::move(message);
        return nullptr;
    };
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(target.c_str(), &result->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        return fail(rc, result->db ? sqlite3_errmsg(result->db) : "");
    }
    sqlite3* db = result->db;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_handler(db, WaitBriefly, nullptr);

    if (!inMemory) {
        if ((rc = Exec(db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) {
            return fail(rc, "");
        }
        std::string problem;
        if ((rc = QuickCheck(db, problem)) != SQLITE_OK) {
            return fail(rc, problem);
        }
    }
    if ((rc = Exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) {
        return fail(rc, "");
    }
    if ((rc = Exec(db, kSchema)) != SQLITE_OK) {
        return fail(rc, sqlite3_errmsg(db));
    }

    const struct {
        sqlite3_stmt** slot;
        const char* sql;
    } statements[] = {
        {&result->get, "SELECT value FROM player_prefs WHERE key=?1"},
        {&result->upsert,
         "INSERT INTO player_prefs(key, value) VALUES(?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET value=excluded.value"},
        {&result->remove, "DELETE FROM player_prefs WHERE key=?1"},
        {&result->removeAll, "DELETE FROM player_prefs"},
        // No conflict clause: an existing target key fails the insert and is left alone.
        {&result->copy,
         "INSERT INTO player_prefs(key, value) SELECT ?2, value FROM player_prefs WHERE key=?1"},
    };
    for (const auto& s : statements) {
        rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr);
        if (rc != SQLITE_OK) {
            return fail(rc, sqlite3_errmsg(db));
        }
    }
    if (!inMemory) {
        StartCheckpoints(*result, target);
    }
    return result;
}

// The first free name beside the file, so that an older kept-aside copy is never replaced.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::error_code error;
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += n == 1 ? std::string(".damaged") : Format(".damaged-{0}", n);
        if (!std::filesystem::exists(candidate, error) &&
            !std::filesystem::exists(candidate.string() + "-wal", error)) {
            return candidate;
        }
    }
}

bool KeepAside(const std::filesystem::path& file, std::filesystem::path& aside) {
    aside = AsideName(file);
    for (const detail::AsideStep& step : detail::KeepAsideSteps(file, aside)) {
        std::error_code error;
        if (!detail::RunAsideStep(step, error)) {
            Log::Error(Format("Prefs: cannot keep the damaged database '{0}' aside: {1}",
                              file.string(), error.message()));
            return false;
        }
    }
    return true;
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file, std::unique_ptr<detail::PrefsDatabase> db)
    : mFile(std::move(file)), mDb(std::move(db)) {}

PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::filesystem::path& file) {
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }

    OpenFailure failure;
    std::unique_ptr<PrefsDatabase> db = OpenDatabase(file.string(), false, failure);
    if (!db && IsDamage(failure.code)) {
        std::filesystem::path aside;
        if (KeepAside(file, aside)) {
            Log::Error(
                Format("Prefs: database '{0}' is damaged ({1}); kept it as '{2}' and "
                       "started an empty one",
                       file.string(), failure.message, aside.string()));
            failure = {};
            db = OpenDatabase(file.string(), false, failure);
        }
    }
    if (!db && failure.code != SQLITE_OK) {
        Log::Error(
            Format("Prefs: cannot open database '{0}': {1}", file.string(), failure.message));
    }
    if (db && !db->checkpointProblem.empty()) {
        Log::Warning(Format("Prefs: the log of '{0}' is copied into it inside the writes: {1}",
                            file.string(), db->checkpointProblem));
    }
    return std::unique_ptr<PrefsStore>(new PrefsStore(file, std::move(db)));
}

std::unique_ptr<PrefsStore> PrefsStore::OpenMemory() {
    OpenFailure failure;
    std::unique_ptr<PrefsDatabase> db = OpenDatabase(":memory:", true, failure);
    if (!db) {
        Log::Error(Format("Prefs: cannot open a memory database: {0}", failure.message));
    }
    return std::unique_ptr<PrefsStore>(new PrefsStore({}, std::move(db)));
}

bool PrefsStore::IsOpen() const {
    return mDb != nullptr;
}

int PrefsStore::BackgroundCheckpoints() const {
    return mDb && mDb->checkpointer ? mDb->checkpointer->Runs() : 0;
}

bool PrefsStore::HasKey(std::string_view key) {
    std::lock_guard lock(mMutex);
    if (!mDb) {
        return false;
    }
    StatementUse use(mDb->get);
    BindKey(*use, key);
    const int rc = sqlite3_step(*use);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error(Format("Prefs: cannot read '{0}': {1}", key, sqlite3_errstr(rc)));
    }
    return rc == SQLITE_ROW;
}

PrefsStore::ValueKind PrefsStore::KindOf(std::string_view key) {
    std::lock_guard lock(mMutex);
    if (!mDb) {
        return ValueKind::Missing;
    }
    StatementUse use(mDb->get);
    BindKey(*use, key);
    const int rc = sqlite3_step(*use);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) {
            Log::Error(Format("Prefs: cannot read '{0}': {1}", key, sqlite3_errstr(rc)));
        }
        return ValueKind::Missing;
    }
    switch (sqlite3_column_type(*use, 0)) {
        case SQLITE_INTEGER:
            return ValueKind::Integer;
        case SQLITE_FLOAT:
            return ValueKind::Real;
        case SQLITE_TEXT:
            return ValueKind::Text;
        case SQLITE_BLOB:
            return ValueKind::Bytes;
        default:
            return ValueKind::Null;
    }
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(mMutex);
    if (!mDb) {
        return defaultValue;
    }
    StatementUse use(mDb->get);
    BindKey(*use, key);
    const int rc = sqlite3_step(*use);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) {
            Log::Error(Format("Prefs: cannot read '{0}': {1}", key, sqlite3_errstr(rc)));
        }
        return defaultValue;
    }
    if (sqlite3_column_type(*use, 0) != SQLITE_INTEGER) {
        return defaultValue;
    }
    // Only this store writes the file, but a value out of range must not wrap.
    const sqlite3_int64 value = sqlite3_column_int64(*use, 0);
    if (value < INT_MIN || value > INT_MAX) {
        return defaultValue;
    }
    return static_cast<int>(value);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(mMutex);
    if (!mDb) {
        return std::string(defaultValue);
    }
    StatementUse use(mDb->get);
    BindKey(*use, key);
    const int rc = sqlite3_step(*use);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) {
            Log::Error(Format("Prefs: cannot read '{0}': {1}", key, sqlite3_errstr(rc)));
        }
        return std::string(defaultValue);
    }
    if (sqlite3_column_type(*use, 0) != SQLITE_TEXT) {
        return std::string(defaultValue);
    }
    const auto* text = static_cast<const char*>(sqlite3_column_blob(*use, 0));
    const int size = sqlite3_column_bytes(*use, 0);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

template <class Bind>
bool PrefsStore::Change(std::string_view what, std::string_view key, bool hasKey, Bind&& bind) {
    std::lock_guard lock(mMutex);
    if (!mDb) {
        return false;
    }
    sqlite3_stmt* statement = bind(*mDb);
    StatementUse use(statement);
    if (hasKey) {
        BindKey(statement, key);
    }
    const int rc = sqlite3_step(statement);
    ReportWrite(what, hasKey ? &key : nullptr, rc == SQLITE_DONE ? SQLITE_OK : rc);
    return rc == SQLITE_DONE;
}

bool PrefsStore::SetInt(std::string_view key, int value) {
    return Change("store", key, true, [&](PrefsDatabase& db) {
        sqlite3_bind_int64(db.upsert, 2, value);
        return db.upsert;
    });
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    return Change("store", key, true, [&](PrefsDatabase& db) {
        sqlite3_bind_text(db.upsert, 2, TextData(value), static_cast<int>(value.size()),
                          SQLITE_STATIC);
        return db.upsert;
    });
}

std::string PrefsStore::CopyToNewKey(std::string_view key, std::string_view base) {
    std::lock_guard lock(mMutex);
    if (!mDb) {
        return {};
    }
    for (int n = 1;; ++n) {
        const std::string target = n == 1 ? std::string(base) : Format("{0}_{1}", base, n);
        StatementUse use(mDb->copy);
        BindKey(*use, key);
        sqlite3_bind_text(*use, 2, target.data(), static_cast<int>(target.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(*use);
        if (rc == SQLITE_CONSTRAINT_PRIMARYKEY) {
            continue;  // an earlier copy holds this key
        }
        const std::string_view written = target;
        ReportWrite("store", &written, rc == SQLITE_DONE ? SQLITE_OK : rc);
        if (rc != SQLITE_DONE || sqlite3_changes(mDb->db) == 0) {
            return {};
        }
        return target;
    }
}

bool PrefsStore::DeleteKey(std::string_view key) {
    return Change("delete", key, true, [](PrefsDatabase& db) { return db.remove; });
}

bool PrefsStore::DeleteAll() {
    return Change("delete", {}, false, [](PrefsDatabase& db) { return db.removeAll; });
}

void PrefsStore::ReportWrite(std::string_view what, const std::string_view* key, int code) {
    // The checkpointer's thread cannot log; its failures are told here, once per new code.
    const int checkpoint = mDb->checkpointer ? mDb->checkpointer->LastResult() : SQLITE_OK;
    if (checkpoint != mCheckpointResult) {
        mCheckpointResult = checkpoint;
        if (checkpoint != SQLITE_OK) {
            Log::Error(Format("Prefs: cannot copy the log of '{0}' into it: {1}", mFile.string(),
                              sqlite3_errstr(checkpoint)));
        }
    }
    // A full disk fails every write the same way; one line per run of failures is enough.
    if (code == SQLITE_OK) {
        if (mFailedWrites > 0) {
            Log::Info(Format("Prefs: writes succeed again after {0} failed", mFailedWrites));
        }
        mFailingCode = 0;
        mFailedWrites = 0;
        return;
    }
    ++mFailedWrites;
    if (code == mFailingCode) {
        return;
    }
    mFailingCode = code;
    if (key == nullptr) {
        Log::Error(Format("Prefs: cannot {0} every key: {1}", what, sqlite3_errstr(code)));
    } else {
        Log::Error(Format("Prefs: cannot {0} '{1}': {2}", what, *key, sqlite3_errstr(code)));
    }
}

}  // namespace tw
