// One save of a store: the file's text, write, fsync, rename and the directory's fsync, on the
// machine's real disk. For the court as it is played, for the once-a-second time of the save
// file, and for a preference file at its size limit (the slowest a save can be). Each is measured
// twice: "OnTheFrame" is the whole save done where it is asked for (as a flush does, and as every
// save was done before the stores had a writer), "OffTheFrame" is what the frame pays for the
// periodic save now: the tick that renders the text and hands it to the engine's writer, which
// writes it on its own thread (waited for outside the measured time). Reports the mean and the
// worst in milliseconds (a frame is 16.7) and the heap allocations per save (the goal is none
// once the store has written its file once).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/SaveFile.h"
#include "engine/persist/StoreWriter.h"
#include "tests/support/TempDir.h"

namespace {

using FreshData = engine::test::TempDir;

enum class Where { OnTheFrame, OffTheFrame };

// A fixed count: off the frame the measured part is microseconds, but each save still costs the
// disk its fsyncs, so a run timed by the measured part alone would take the disk for minutes.
constexpr int kSaves = 300;

// Runs `change` then a save per iteration and reports the measured part's figures.
template <typename Store, typename Change>
void measureSaves(benchmark::State& state, Store& store, Where where, Change change) {
  engine::StoreWriter writer;
  if (where == Where::OffTheFrame) store.setWriter(&writer);
  change(0);
  if (!store.flush()) throw std::runtime_error("the first save failed");
  double worst = 0.0, total = 0.0;
  long long saves = 0;
  long long allocations = 0;
  for (auto _ : state) {
    change(++saves);
    const long long before = bench::allocations.load();
    const auto start = std::chrono::steady_clock::now();
    // A second of real time between ticks, so that each tick saves.
    if (where == Where::OffTheFrame)
      store.tick(double(saves) * engine::StoreFile::kWriteIntervalSeconds);
    else if (!store.flush())
      throw std::runtime_error("a save failed");
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    allocations += bench::allocations.load() - before;
    // The writer's part, outside the measured time: the flush waits for it and finds the
    // change written.
    if (where == Where::OffTheFrame &&
        (!store.flush() || store.writeCount() != std::uint64_t(saves) + 1))
      throw std::runtime_error("a save off the frame failed");
    state.SetIterationTime(ms / 1000.0);
    worst = std::max(worst, ms);
    total += ms;
  }
  state.counters["mean_ms"] = total / double(std::max(saves, 1LL));
  state.counters["worst_ms"] = worst;
  state.counters["allocs_per_save"] = double(allocations) / double(std::max(saves, 1LL));
  state.counters["file_kib"] = double(std::filesystem::file_size(store.file())) / 1024.0;
  store.setWriter(nullptr);
}

// The keys a played court holds: a slot level each, three upgrade tracks, the wallet, the reward
// track, the switches.
void BM_SaveCourt(benchmark::State& state, Where where) {
  FreshData data;
  engine::PrefStore prefs(data.path() / "prefs.json");
  for (int slot = 0; slot < 30; ++slot) prefs.setInt("-" + std::to_string(1000 + slot), slot % 8);
  for (const char* track : {"[SpeedInc]118132", "[IncomeInc]107280", "[PlayerInc]152702"})
    prefs.setInt(track, 12);
  prefs.setFloat("FillAmountKey", 0.4f);
  for (const char* key : {"IndexKey", "RewardPaidKey", "Level", "dunkCount", "isTutorialPlayed"})
    prefs.setInt(key, 1);
  measureSaves(state, prefs, where, [&](long long i) { prefs.setFloat("Money", float(i) * 1.5f); });
}
BENCHMARK_CAPTURE(BM_SaveCourt, OnTheFrame, Where::OnTheFrame)
    ->UseManualTime()
    ->Iterations(kSaves)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveCourt, OffTheFrame, Where::OffTheFrame)
    ->UseManualTime()
    ->Iterations(kSaves)
    ->Unit(benchmark::kMillisecond);

void BM_SaveLastSeenTime(benchmark::State& state, Where where) {
  FreshData data;
  engine::SaveFile save(data.path() / "save.json");
  const auto start = engine::SaveFile::Clock::now();
  measureSaves(state, save, where, [&](long long i) {
    save.saveDateTime("OfflineEarning", start + std::chrono::seconds(i));
  });
}
BENCHMARK_CAPTURE(BM_SaveLastSeenTime, OnTheFrame, Where::OnTheFrame)
    ->UseManualTime()
    ->Iterations(kSaves)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveLastSeenTime, OffTheFrame, Where::OffTheFrame)
    ->UseManualTime()
    ->Iterations(kSaves)
    ->Unit(benchmark::kMillisecond);

// As many entries at the entry limit as the file takes.
void BM_SaveAtTheSizeLimit(benchmark::State& state, Where where) {
  FreshData data;
  engine::PrefStore prefs(data.path() / "prefs.json");
  const std::string value(engine::StoreFile::kMaxEntryBytes - 64, 'v');
  for (int i = 0;; ++i) {
    const std::size_t before = prefs.storedBytes();
    prefs.setString("entry" + std::to_string(i), value);  // the one that does not fit says so
    if (prefs.storedBytes() == before) break;
  }
  measureSaves(state, prefs, where, [&](long long i) { prefs.setInt("n", int(i)); });
}
BENCHMARK_CAPTURE(BM_SaveAtTheSizeLimit, OnTheFrame, Where::OnTheFrame)
    ->UseManualTime()
    ->Iterations(kSaves)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveAtTheSizeLimit, OffTheFrame, Where::OffTheFrame)
    ->UseManualTime()
    ->Iterations(kSaves)
    ->Unit(benchmark::kMillisecond);

}  // namespace
