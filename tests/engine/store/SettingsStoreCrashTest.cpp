// A writer process killed at random moments while it saves progress the way a level exit does: one
// group of values per commit. After every kill the file must open cleanly, hold one whole group,
// and hold at least the last group the writer saw committed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

using engine::SettingsStore;
namespace fs = std::filesystem;

namespace {

// One exit's worth of progress, every value derived from the same write number.
struct Group {
    int coins = 0;
    int done = 0;
    int diamonds = 0;
    std::string time;
    float range = 0;
};

std::string TimeText(int n) { return std::to_string(n % 60) + ":" + std::to_string(n % 1000); }

void Write(SettingsStore& store, int n) {
    store.SetInt("numberOfCoins", n);
    store.SetString("Tutorial_level_wintertime", TimeText(n));
    store.SetInt("levelOneDone", n % 2);
    store.SetInt("levelOneNumberOfDiamonds", n % 4);
    store.SetFloat("attackRange", 0.25f * static_cast<float>(n));
}

Group Read(const SettingsStore& store) {
    return {store.GetInt("numberOfCoins", -1), store.GetInt("levelOneDone", -1), store.GetInt("levelOneNumberOfDiamonds", -1),
            store.GetString("Tutorial_level_wintertime", "absent"), store.GetFloat("attackRange", -1)};
}

// The child: continue from what is stored, commit groups one after another and report each commit.
[[noreturn]] void Writer(const std::string& file, int report) {
    engine::Log log;
    log.SetSink({});
    SettingsStore store(file, &log);
    int n = store.GetInt("numberOfCoins", 0);
    for (;;) {
        ++n;
        SettingsStore::Transaction group(store);
        Write(store, n);
        if (!group.Commit()) _exit(3);
        std::int32_t acknowledged = n;
        if (write(report, &acknowledged, sizeof acknowledged) != sizeof acknowledged) _exit(4);
    }
}

std::string IntegrityCheck(const std::string& file) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] ? values[0] : "";
                return 0;
            },
            &result, nullptr);
    else
        result = sqlite3_errmsg(db);
    sqlite3_close(db);
    return result;
}

}  // namespace

TEST(SettingsStoreCrash, KilledWritersNeverTearOrLoseACommittedGroup) {
    // A killed process leaves the kernel's page cache whole (unlike a power cut, which is what the
    // store's synchronous writes are for), so a memory-backed folder tests the same thing without
    // waiting on the disk for every commit.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path folder = base / ("frostbound-crash-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string file = (folder / "progress.db").string();

    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
    // Most kills land within the first few commits (mid-open, mid-group, mid-fsync), some later.
    std::uniform_int_distribution<int> delayMicros(0, 6000);
    constexpr int kills = 240;
    int acknowledgedTotal = 0;
    int lastAcknowledged = 0;
    int killsAfterACommit = 0;
    const auto start = std::chrono::steady_clock::now();

    for (int round = 0; round < kills; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            Writer(file, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended on its own (status " << status << ") in round " << round;

        int roundAcks = 0;
        std::int32_t value;
        while (read(pipeEnds[0], &value, sizeof value) == sizeof value) {
            ASSERT_GT(value, lastAcknowledged) << "write numbers only grow";
            lastAcknowledged = value;
            ++roundAcks;
        }
        close(pipeEnds[0]);
        acknowledgedTotal += roundAcks;
        if (roundAcks > 0) ++killsAfterACommit;

        if (lastAcknowledged == 0 && !fs::exists(file)) continue;  // killed before it made the file
        // Opening is what recovers from a kill (a hot journal is rolled back), as the game's next start does.
        engine::Log log;
        log.SetSink({});
        Group got;
        {
            SettingsStore store(file, &log);
            got = Read(store);
        }
        ASSERT_EQ(log.WarningCount(), 0) << "round " << round << ": " << log.Lines().front().text;
        ASSERT_EQ(IntegrityCheck(file), "ok") << "round " << round;
        if (lastAcknowledged == 0 && got.coins == -1) continue;  // killed before anything was ever committed
        // The writer may have committed one more group than it got to report.
        ASSERT_GE(got.coins, lastAcknowledged) << "round " << round << " lost an acknowledged write";
        ASSERT_LE(got.coins, lastAcknowledged + 1) << "round " << round;
        const int n = got.coins;
        EXPECT_EQ(got.time, TimeText(n)) << "torn group in round " << round;
        EXPECT_EQ(got.done, n % 2) << "torn group in round " << round;
        EXPECT_EQ(got.diamonds, n % 4) << "torn group in round " << round;
        EXPECT_FLOAT_EQ(got.range, 0.25f * static_cast<float>(n)) << "torn group in round " << round;
        if (::testing::Test::HasFailure()) break;
        lastAcknowledged = n;  // the next writer continues from what is stored
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("kills", kills);
    RecordProperty("commits", acknowledgedTotal);
    std::printf("%d kills, %d acknowledged commits, %d kills after a commit, %.2f s\n", kills, acknowledgedTotal,
                killsAfterACommit, seconds);
    // Kills that only ever hit the writer's start-up would prove nothing about commits.
    EXPECT_GT(killsAfterACommit, kills / 4);
    EXPECT_GT(acknowledgedTotal, kills);
    fs::remove_all(folder);
}
