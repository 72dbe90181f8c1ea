// A saved-progress file as the input: the store opens it (moving it aside when it is not ours),
// every key the game reads is read, and a level exit's writes must land. The store reports its
// troubles as warnings, so here nothing but a loaded store is a normal outcome.
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/progress/ProgressKeys.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

namespace {

[[noreturn]] void Fault(const char* what, const engine::Log& log) {
    std::fprintf(stderr, "store fuzz: %s\n", what);
    for (const engine::LogLine& line : log.Lines()) std::fprintf(stderr, "  log: %s\n", line.text.c_str());
    std::abort();
}

}  // namespace

bool OpenStoreBytes(std::string_view bytes) {
    namespace fs = std::filesystem;
    const fs::path folder = ScratchRoot() / "store";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    WriteAsset("store/progress.db", bytes);
    engine::Log log;
    log.SetSink(nullptr);
    {
        engine::SettingsStore store((folder / "progress.db").string(), &log);
        for (const ProgressKeys::Key& key : ProgressKeys::ALL) {
            (void)store.HasKey(key.name);
            switch (key.kind) {
            case ProgressKeys::Kind::INT: (void)store.GetInt(key.name, -1); break;
            case ProgressKeys::Kind::FLOAT: (void)store.GetFloat(key.name, -1); break;
            case ProgressKeys::Kind::STRING: (void)store.GetString(key.name, "none"); break;
            }
        }
        engine::SettingsStore::Transaction exit(store);
        const bool saved = store.SetInt("numberOfCoins", 12345) && store.SetString("CaveLeveltime", "01:02");
        if (!saved || !exit.Commit()) Fault("a write to the store opened from the file failed", log);
        if (store.GetInt("numberOfCoins") != 12345 || store.GetString("CaveLeveltime") != "01:02")
            Fault("a write to the store opened from the file did not read back", log);
    }
    // Opened again, the progress just saved is there.
    engine::SettingsStore again((folder / "progress.db").string(), &log);
    if (again.GetInt("numberOfCoins") != 12345) Fault("progress saved to the store was lost on reopening", log);
    return log.WarningCount() == 0;
}

}  // namespace fuzz
