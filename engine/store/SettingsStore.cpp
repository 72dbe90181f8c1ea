#include "engine/store/SettingsStore.h"

#include <SDL.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

struct SettingsStore::Statements {
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    ~Statements() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
    }
};

SettingsStore::SettingsStore(std::string path, Log* log) : path_(std::move(path)), log(log) { Open(); }

SettingsStore::~SettingsStore() { Close(); }

std::string SettingsStore::DefaultPath() {
    char* folder = SDL_GetPrefPath("Frostbound", "Frostbound");
    if (!folder) return "settings.db";
    std::string path = std::string(folder) + "settings.db";
    SDL_free(folder);
    return path;
}

void SettingsStore::Warn(const std::string& text) const {
    if (log)
        log->Warning(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

namespace {

// A file that opened yet is not a database we can use. A database header SQLite cannot take (a
// newer schema format, a cut-off header) ends setting up with a plain error: kept in place, it would
// refuse every save of every run from then on.
bool Unreadable(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR || code == SQLITE_FORMAT; }

// The settings table's columns as "name TYPE" (PK marks the key), e.g. "key TEXT PK, value".
std::string Layout(sqlite3* db) {
    std::string layout;
    sqlite3_exec(
        db, "SELECT name, upper(type), pk FROM pragma_table_info('settings') ORDER BY cid",
        [](void* out, int, char** values, char**) {
            auto& text = *static_cast<std::string*>(out);
            if (!text.empty()) text += ", ";
            text += values[0] ? values[0] : "";
            if (values[1] && *values[1]) text += std::string(" ") + values[1];
            if (values[2] && std::string(values[2]) != "0") text += " PK";
            return 0;
        },
        &layout, nullptr);
    return layout;
}

bool Writable(const std::string& path) {
    std::error_code failed;
    const fs::perms perms = fs::status(path, failed).permissions();
    return !failed && (perms & fs::perms::owner_write) != fs::perms::none;
}

// What our own CREATE TABLE makes. Any other layout opens and prepares just as well, yet loses
// progress: a typed value column converts what is written (an int read back as a real is absent),
// an integer key refuses every write.
constexpr const char* kLayout = "key TEXT PK, value";

}  // namespace

int SettingsStore::TryOpen(std::string& error) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        int code = db ? sqlite3_errcode(db) : SQLITE_NOMEM;
        Close();
        return code;
    }
    sqlite3_busy_timeout(db, 2000);
    // Reading the schema reads the header; only then does SQLite know whether it may write the file.
    if (int code = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr); code != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        Close();
        return code;
    }
    // A header asking for a newer way of writing opens read-only: every save would fail. A file we
    // may not write is another matter (not ours to move); that one stays as it is.
    if (sqlite3_db_readonly(db, "main") == 1 && Writable(path_)) {
        error = "SQLite can only read it (its header asks for a newer file format)";
        Close();
        return SQLITE_CORRUPT;
    }
    // FULL sync: a write has reached the disk when the call returns.
    const char* setup =
        "PRAGMA synchronous = FULL;"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    char* message = nullptr;
    if (int code = sqlite3_exec(db, setup, nullptr, nullptr, &message); code != SQLITE_OK) {
        error = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        Close();
        return code;
    }
    // A damaged page is found now rather than as lost progress later. The full check, not the quick
    // one: keys out of order pass the quick check, and a key written there is not found again.
    // Our file holds a few dozen values, so it costs nothing.
    std::string check;
    sqlite3_exec(
        db, "PRAGMA integrity_check", [](void* out, int, char** values, char**) {
            if (values[0]) *static_cast<std::string*>(out) += values[0];
            return 0;
        },
        &check, nullptr);
    if (check != "ok") {
        error = "integrity check failed: " + (check.empty() ? std::string(sqlite3_errmsg(db)) : check);
        Close();
        return SQLITE_CORRUPT;
    }
    if (std::string layout = Layout(db); layout != kLayout) {
        error = "its settings table has the columns (" + layout + "), not (" + kLayout + ")";
        Close();
        return SQLITE_CORRUPT;
    }
    statements = std::make_unique<Statements>();
    // The value column has no declared type, so each value keeps the kind it was written with.
    bool prepared =
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &statements->select, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, &statements->upsert, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "DELETE FROM settings WHERE key = ?1", -1, &statements->remove, nullptr) == SQLITE_OK;
    if (!prepared) {
        // The file is a database, but not one of ours.
        error = sqlite3_errmsg(db);
        Close();
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

void SettingsStore::Open() {
    if (path_ != ":memory:") {
        std::error_code ignored;
        fs::path parent = fs::path(path_).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ignored);
    }
    std::string error;
    int code = TryOpen(error);
    if (code == SQLITE_OK) return;
    if (Unreadable(code) && path_ != ":memory:" && fs::exists(path_)) {
        MoveAside(error);
        if (TryOpen(error) == SQLITE_OK) return;
    }
    // Nowhere to save: play on with progress kept for this run only.
    Warn("store: cannot open '" + path_ + "' (" + error + "); progress will not be saved this run");
    std::string memoryError;
    std::string wanted = std::move(path_);
    path_ = ":memory:";
    TryOpen(memoryError);
    path_ = std::move(wanted);
}

void SettingsStore::MoveAside(const std::string& reason) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string aside = path_ + ".unreadable-" + std::to_string(stamp);
    for (int n = 1; fs::exists(aside); ++n) aside = path_ + ".unreadable-" + std::to_string(stamp) + "-" + std::to_string(n);
    std::error_code failed;
    fs::rename(path_, aside, failed);
    if (failed) {
        Warn("store: '" + path_ + "' is not a readable settings database (" + reason + ") and could not be moved aside: " +
             failed.message());
        return;
    }
    // A journal left beside the bad file belongs to it, not to the new one.
    std::error_code ignored;
    if (fs::exists(path_ + "-journal")) fs::rename(path_ + "-journal", aside + "-journal", ignored);
    Warn("store: '" + path_ + "' is not a readable settings database (" + reason + "); moved it to '" + aside +
         "' and starting from defaults");
}

void SettingsStore::Close() {
    statements.reset();
    if (db) sqlite3_close(db);
    db = nullptr;
}

SettingsStore::Kind SettingsStore::Read(const std::string& key, sqlite3_stmt*& row) const {
    row = nullptr;
    if (!statements) return Kind::NONE;
    sqlite3_stmt* s = statements->select;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) != SQLITE_ROW) return Kind::NONE;
    row = s;
    switch (sqlite3_column_type(s, 0)) {
        case SQLITE_INTEGER: return Kind::INTEGER;
        case SQLITE_FLOAT: return Kind::REAL;
        case SQLITE_TEXT: return Kind::TEXT;
        default: return Kind::NONE;
    }
}

int SettingsStore::GetInt(const std::string& key, int fallback) const {
    sqlite3_stmt* row;
    int value = fallback;
    // Read whole and narrowed with a check: a stored 2^32 must not come back as 0.
    if (Read(key, row) == Kind::INTEGER) {
        const sqlite3_int64 stored = sqlite3_column_int64(row, 0);
        if (stored >= std::numeric_limits<int>::min() && stored <= std::numeric_limits<int>::max()) value = static_cast<int>(stored);
    }
    if (row) sqlite3_reset(row);
    return value;
}

float SettingsStore::GetFloat(const std::string& key, float fallback) const {
    sqlite3_stmt* row;
    float value = Read(key, row) == Kind::REAL ? static_cast<float>(sqlite3_column_double(row, 0)) : fallback;
    if (row) sqlite3_reset(row);
    return value;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    sqlite3_stmt* row;
    std::string value = fallback;
    if (Read(key, row) == Kind::TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        value.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    }
    if (row) sqlite3_reset(row);
    return value;
}

bool SettingsStore::HasKey(const std::string& key) const {
    sqlite3_stmt* row;
    bool found = Read(key, row) != Kind::NONE;
    if (row) sqlite3_reset(row);
    return found;
}

bool SettingsStore::Finish(sqlite3_stmt* s, const std::string& key) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc == SQLITE_DONE) return true;
    Warn("store: cannot save '" + key + "': " + sqlite3_errmsg(db));
    return false;
}

bool SettingsStore::SetInt(const std::string& key, int value) {
    if (!statements) return false;
    sqlite3_stmt* s = statements->upsert;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 2, value);
    return Finish(s, key);
}

bool SettingsStore::SetFloat(const std::string& key, float value) {
    if (!statements) return false;
    sqlite3_stmt* s = statements->upsert;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(s, 2, static_cast<double>(value));
    return Finish(s, key);
}

bool SettingsStore::SetString(const std::string& key, const std::string& value) {
    if (!statements) return false;
    sqlite3_stmt* s = statements->upsert;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return Finish(s, key);
}

bool SettingsStore::DeleteKey(const std::string& key) {
    if (!statements) return false;
    sqlite3_stmt* s = statements->remove;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return Finish(s, key);
}

bool SettingsStore::Exec(const char* sql) {
    if (!db) return false;
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    Warn(std::string("store: ") + sql + " failed: " + (message ? message : sqlite3_errmsg(db)));
    sqlite3_free(message);
    return false;
}

SettingsStore::Transaction::Transaction(SettingsStore& store) : store(store) {
    if (store.inTransaction) return;
    owner = store.Exec("BEGIN IMMEDIATE");
    store.inTransaction = owner;
}

bool SettingsStore::Transaction::Commit() {
    if (!owner || done) return !owner;
    done = true;
    store.inTransaction = false;
    if (store.Exec("COMMIT")) return true;
    store.Exec("ROLLBACK");
    return false;
}

SettingsStore::Transaction::~Transaction() {
    if (!owner || done) return;
    store.inTransaction = false;
    store.Exec("ROLLBACK");
}

}  // namespace engine
