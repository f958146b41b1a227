// Storage benchmarks: a first run (install of the packaged database), an upgrade from an
// unstamped player database (every content-copy step), the start's integrity check and
// cached feature lookups.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/device.h"
#include "platform/log.h"
#include "platform/orm.h"
#include "storage/DatabaseManager.h"
#include "storage/PackagedDatabaseBuilder.h"
#include "storage/PlayerStateWrite.h"
#include "storage/ProcessRecords.h"

namespace q3d {
namespace {

namespace fs = std::filesystem;

// A set-up step that fails would time something else than what the benchmark names.
void need(const DbResult& r, const char* what) {
    if (r) return;
    std::fprintf(stderr, "StorageBench: %s failed: %s\n", what, r.error.c_str());
    std::exit(1);
}

// 10,000 level rows (5,000 per mode) from content/, topped up to 30 configuration rows.
// Removed when the program ends.
struct TempFolder {
    fs::path path;
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& packagedFolder() {
    static const TempFolder folder{[] {
        const fs::path dir = fs::temp_directory_path() / ("q3d_bench_assets_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        need(PackagedDatabaseBuilder::build(fs::path(Q3D_SOURCE_DIR) / "content", dir / "db.sqlite"),
             "building the packaged database");
        Database db;
        need(db.open(dir / "db.sqlite"), "opening the packaged database");
        for (int type = 1000; db.query<FeaturesConfig>("SELECT * FROM FeaturesConfig").size() < 30; ++type) {
            FeaturesConfig row;
            row.type = type;
            row.status = 100;
            need(db.insert(row), "adding a configuration row");
        }
        return dir;
    }()};
    return folder.path;
}

void freshDataFolder(const fs::path& data) {
    fs::remove_all(data);
    if (!device().setDataPath(data)) {
        std::fprintf(stderr, "StorageBench: the data folder %s cannot be written\n", data.c_str());
        std::exit(1);
    }
    device().setAssetsPath(packagedFolder());
    DatabaseManager::destroyInstance();
    resetProcessRecords();
}

void reportPeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Arg -1: a first run (nothing in the data folder). Arg v >= 0: a player's database stamped
// v is there already, so the upgrade copies content from step v on.
void BM_StartUp(benchmark::State& state) {
    log::setEnabled(false);
    const fs::path data = fs::temp_directory_path() / ("q3d_bench_data_" + std::to_string(::getpid()));
    const auto playerVersion = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        freshDataFolder(data);
        if (playerVersion >= 0) {
            fs::copy_file(packagedFolder() / "db.sqlite", data / "db.sqlite");
            Database player;
            need(player.open(data / "db.sqlite"), "opening the player's database");
            need(player.setUserVersion(playerVersion), "stamping the player's database");
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(DatabaseManager::instance().UpgradeDB());
    }
    reportPeakMemory(state);
    DatabaseManager::destroyInstance();
    fs::remove_all(data);
}
BENCHMARK(BM_StartUp)->Arg(-1)->Arg(0)->Unit(benchmark::kMillisecond);

// The integrity check every start runs on the player's database, alone.
void BM_QuickCheck(benchmark::State& state) {
    log::setEnabled(false);
    Database db;
    need(db.open(packagedFolder() / "db.sqlite", true), "opening the packaged database");
    for (auto _ : state) benchmark::DoNotOptimize(db.quickCheck());
}
BENCHMARK(BM_QuickCheck)->Unit(benchmark::kMillisecond);

void BM_GetFeaturesConfigCached(benchmark::State& state) {
    log::setEnabled(false);
    const fs::path data = fs::temp_directory_path() / ("q3d_bench_data_" + std::to_string(::getpid()));
    freshDataFolder(data);
    auto& db = DatabaseManager::instance();
    db.GetFeaturesConfig(0);  // loads the cache
    int type = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.GetFeaturesConfig(type));
        type = type == 600 ? 0 : 600;
    }
    state.SetItemsProcessed(state.iterations());
    DatabaseManager::destroyInstance();
    fs::remove_all(data);
}
BENCHMARK(BM_GetFeaturesConfigCached);

}  // namespace
}  // namespace q3d
