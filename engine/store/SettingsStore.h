// SettingsStore: saved progress as int, float and string values by key in one SQLite file. Every
// write is durable when it returns; writes that belong together commit as one transaction. A file
// that is not a readable database of our layout is moved aside (with a warning naming where) and
// play goes on from defaults. Keys and values are always bound parameters.
#pragma once

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

class SettingsStore {
public:
    /// Opens or creates the store at `path` (":memory:" keeps it in memory). Warnings go to `log`.
    explicit SettingsStore(std::string path, Log* log = nullptr);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The file in the user's data folder the game keeps its progress in.
    static std::string DefaultPath();
    const std::string& path() const { return path_; }

    /// The stored value, or `fallback` when the key is absent or holds another kind of value.
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    bool HasKey(const std::string& key) const;

    /// Stores a value, replacing any earlier one of whatever kind. False (and a warning) if it could not be saved.
    bool SetInt(const std::string& key, int value);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);
    bool DeleteKey(const std::string& key);

    /// Groups the writes made while it lives into one transaction: all of them land on Commit, none if
    /// it is dropped uncommitted. Groups do not nest; an inner one joins the outer.
    class Transaction {
    public:
        explicit Transaction(SettingsStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        bool Commit();

    private:
        SettingsStore& store;
        bool owner = false;
        bool done = false;
    };

private:
    struct Statements;
    enum class Kind { NONE, INTEGER, REAL, TEXT };

    void Open();
    int TryOpen(std::string& error);  // an SQLite result code
    void MoveAside(const std::string& reason);
    void Close();
    Kind Read(const std::string& key, sqlite3_stmt*& row) const;
    bool Exec(const char* sql);
    bool Finish(sqlite3_stmt* statement, const std::string& key);
    void Warn(const std::string& text) const;

    std::string path_;
    Log* log;
    sqlite3* db = nullptr;
    std::unique_ptr<Statements> statements;
    bool inTransaction = false;
};

}  // namespace engine
