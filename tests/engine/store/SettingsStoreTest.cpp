/*
 * Checks the settings store against real SQLite databases: typed reads and writes, grouped
 * commits, and what happens when the file or its folder cannot be used. Most tests work in a
 * temporary folder and open a second store on the same file, since only that shows what has been
 * committed to it. Where the store has to set a file aside, the test takes the new path from the
 * log warning and looks for the file there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

using engine::SettingsStore;
namespace fs = std::filesystem;

namespace {

// A folder of its own for the running test, removed with its contents at the end. Declare it
// before the stores that use it: locals are destroyed in reverse order, so the stores close their
// files before the folder goes.
struct TempFolder {
    fs::path path;
    TempFolder() {
        // The name comes from the current test, so this can only be constructed while a test is
        // running.
        path = fs::temp_directory_path() / ("frostbound-store-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut off may have left a folder of the same name, and an old database in
        // it would spoil the defaults the tests expect.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    std::string File(const char* name) const { return (path / name).string(); }
};

}  // namespace

TEST(SettingsStore, TypedValuesWithCallerDefaults) {
    // SQLite keeps this database in memory and drops it with the connection, so no folder is
    // needed.
    SettingsStore store(":memory:");
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins", 5), 5);
    store.SetInt("coins", 12);
    store.SetFloat("range", 0.25f);
    store.SetString("best", "01:02.50");
    EXPECT_TRUE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins", 5), 12);
    EXPECT_FLOAT_EQ(store.GetFloat("range", 1), 0.25f);
    EXPECT_EQ(store.GetString("best", "none"), "01:02.50");
    // A key holding another kind of value reads as absent to that kind.
    EXPECT_FLOAT_EQ(store.GetFloat("coins", -1), -1);
    EXPECT_EQ(store.GetString("coins", "x"), "x");
    EXPECT_EQ(store.GetInt("range", 9), 9);
    EXPECT_EQ(store.GetInt("best", 9), 9);
    store.SetString("coins", "many");
    EXPECT_EQ(store.GetInt("coins", 0), 0) << "a write replaces the value whatever its kind";
    EXPECT_EQ(store.GetString("coins"), "many");

    // Serves as a key with a quote and SQL in it. It must be stored as plain text; pasted into a
    // statement, it could end the string early and drop the table.
    const std::string hostile = "x'); DROP TABLE settings; --";
    store.SetString(hostile, "it's \"quoted\"");
    EXPECT_EQ(store.GetString(hostile), "it's \"quoted\"");
    EXPECT_EQ(store.GetInt("coins", 1), 1);
    EXPECT_TRUE(store.HasKey("range")) << "the table survived";
}

TEST(SettingsStore, WritesAreOnDiskWhenTheCallReturns) {
    TempFolder folder;
    const std::string file = folder.File("progress.db");
    SettingsStore writer(file);
    writer.SetInt("levelDone", 1);
    SettingsStore reader(file);  // a second connection sees only what reached the file
    // The writer is still open here, so the value cannot have come from a save made while closing.
    EXPECT_EQ(reader.GetInt("levelDone", 0), 1);
}

TEST(SettingsStore, GroupedWritesCommitTogetherOrNotAtAll) {
    TempFolder folder;
    const std::string file = folder.File("progress.db");
    SettingsStore store(file);
    {
        SettingsStore::Transaction group(store);
        store.SetInt("numberOfCoins", 30);
        store.SetFloat("bestTime", 61.5f);
        // Its Commit returns true yet writes nothing to the file by itself; the outer group
        // decides for both.
        SettingsStore::Transaction inner(store);  // joins the outer group
        store.SetInt("levelDone", 1);
        EXPECT_TRUE(inner.Commit());
        // The temporary store is a connection of its own and closes at the end of the statement.
        // Reading through the first store would not show whether the value was committed.
        EXPECT_EQ(SettingsStore(file).GetInt("levelDone", 0), 0) << "nothing lands before the group commits";
        EXPECT_TRUE(group.Commit());
    }
    EXPECT_EQ(SettingsStore(file).GetInt("levelDone", 0), 1);
    {
        // Leaves the block without Commit, so its destructor has to undo the 999.
        SettingsStore::Transaction abandoned(store);
        store.SetInt("numberOfCoins", 999);
    }
    // Asks the connection that made the abandoned write, then the file; both must be back at the
    // 30 of the committed group.
    EXPECT_EQ(store.GetInt("numberOfCoins", 0), 30);
    EXPECT_EQ(SettingsStore(file).GetInt("numberOfCoins", 0), 30);
}

TEST(SettingsStore, UnreadableFileIsMovedAsideAndPlayStartsFromDefaults) {
    // Not a database at all, and a database header cut short (which SQLite opens, then cannot use).
    const char header[] = "SQLite format 3\0\x10\0\x01\x01\0\x40\x20\x20" "berOfCoin((c\x06\0`b(OfCois(";
    // The length is passed because the header holds zero bytes, at which a plain C string would
    // end; the minus one drops only the closing terminator.
    for (const std::string& bytes : {std::string(4096, 'x'), std::string(header, sizeof header - 1)}) {
        SCOPED_TRACE(bytes.size());
        // Both rounds get the same folder name, but this one is removed at the end of its round,
        // so the next starts empty.
        TempFolder folder;
        const std::string file = folder.File("progress.db");
        {
            // The inner block closes the stream, which puts the bytes on disk before the store
            // opens the file.
            std::ofstream garbage(file, std::ios::binary);
            garbage << bytes;
        }
        engine::Log log;
        log.SetSink(nullptr);
        SettingsStore store(file, &log);
        EXPECT_EQ(store.GetInt("numberOfCoins", 0), 0);
        EXPECT_TRUE(store.SetInt("numberOfCoins", 3));
        // Must stop the test on failure, as the next line takes the first log line without
        // checking that there is one.
        ASSERT_EQ(log.WarningCount(), 1);
        const std::string& warning = log.Lines()[0].text;
        std::smatch moved;
        ASSERT_TRUE(std::regex_search(warning, moved, std::regex("moved it to '([^']+)'"))) << warning;
        EXPECT_EQ(warning.rfind("store: ", 0), 0u);
        EXPECT_TRUE(fs::exists(moved[1].str())) << "the old file is kept where the warning says";
        // An unchanged size shows that the old file was moved and not replaced by a fresh
        // database.
        EXPECT_EQ(fs::file_size(moved[1].str()), bytes.size());
        EXPECT_EQ(SettingsStore(file).GetInt("numberOfCoins", 0), 3);
    }
}

// A database of another layout would open and take writes, then lose them (or refuse them all):
// it is set aside like an unreadable file. A layout that differs only in spelling is ours.
TEST(SettingsStore, FileOfAnotherLayoutIsMovedAside) {
    struct Case {
        const char* create;
        bool ours;
    };
    // SQLite turns a 3 put in a REAL column into 3.0, which no longer reads as an int. An INTEGER
    // PRIMARY KEY refuses text keys, and a NOT NULL column without a default refuses inserts that
    // leave it out. The last layout differs in letter case and in NOT NULL on the key, and must be
    // accepted.
    for (Case c : {Case{"CREATE TABLE settings (key TEXT PRIMARY KEY, value REAL)", false},
                   Case{"CREATE TABLE settings (key INTEGER PRIMARY KEY, value)", false},
                   Case{"CREATE TABLE settings (key TEXT PRIMARY KEY, value, note TEXT NOT NULL)", false},
                   Case{"CREATE TABLE settings (key text primary key not null, value)", true}}) {
        TempFolder folder;
        const std::string file = folder.File("progress.db");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.create, nullptr, nullptr, nullptr), SQLITE_OK) << c.create;
        // The result is not checked because this insert fails for the second and third layouts.
        // Only the row in the accepted layout is read back later.
        sqlite3_exec(db, "INSERT INTO settings (key, value) VALUES ('maxMana', 5)", nullptr, nullptr, nullptr);
        sqlite3_close(db);

        engine::Log log;
        log.SetSink(nullptr);
        {
            SettingsStore store(file, &log);
            EXPECT_TRUE(store.SetInt("numberOfCoins", 3)) << c.create;
            EXPECT_EQ(store.GetInt("numberOfCoins", -1), 3) << c.create;
        }
        // The first store is closed by now, so the 3 can only come from the file.
        EXPECT_EQ(SettingsStore(file).GetInt("numberOfCoins", -1), 3) << c.create << ": kept on disk";
        if (c.ours) {
            EXPECT_EQ(log.WarningCount(), 0) << c.create;
            // The old row is still there, so the table was used as it stood and not created anew.
            EXPECT_EQ(SettingsStore(file).GetInt("maxMana", -1), 5) << c.create;
            continue;
        }
        ASSERT_EQ(log.WarningCount(), 1) << c.create;
        std::smatch moved;
        const std::string& warning = log.Lines()[0].text;
        ASSERT_TRUE(std::regex_search(warning, moved, std::regex("store: .*settings table.*moved it to '([^']+)'"))) << warning;
        EXPECT_TRUE(fs::exists(moved[1].str())) << warning;
    }
}

TEST(SettingsStore, FolderThatCannotBeCreatedKeepsProgressForTheRun) {
    TempFolder folder;
    // An ordinary file stands where the folder should be. Unlike missing permissions, this stops
    // even a privileged user from creating it.
    const std::string blocker = folder.File("not-a-folder");
    std::ofstream(blocker) << "file";
    engine::Log log;
    log.SetSink(nullptr);
    SettingsStore store(blocker + "/progress.db", &log);
    EXPECT_TRUE(log.Contains("store: cannot open"));
    store.SetInt("coins", 4);
    // With no file to write to, the store must still hold the value for as long as it lives.
    EXPECT_EQ(store.GetInt("coins", 0), 4);
}
