// A drop of many files: the time from the dropped folder to the manifest text the page receives
// (listing through descriptors, one token a file, the JSON reply). Prints figures; asserts nothing.
//
// VELMO_BENCH_DROP_FILES sets the number of files (default 100,000), 1,000 to a folder; they are
// generated in the temporary folder once and removed afterwards.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "lib/bridge/dispatcher.hpp"
#include "lib/bridge/drop_reply.hpp"
#include "lib/drop/drop_manifest.hpp"
#include "platform/random.hpp"

namespace {

namespace fs = std::filesystem;

fs::path g_root;
long g_files = 0;

long file_count() {
  if (const char* text = std::getenv("VELMO_BENCH_DROP_FILES")) return std::strtol(text, nullptr, 10);
  return 100'000;
}

void generate(const fs::path& root, long count) {
  for (long i = 0; i < count; ++i) {
    const fs::path folder = root / ("folder-" + std::to_string(i / 1000));
    if (i % 1000 == 0) fs::create_directories(folder);
    std::ofstream(folder / ("note-" + std::to_string(i) + ".txt")) << "a short note, number " << i << "\n";
  }
}

void BM_drop_manifest(benchmark::State& state) {
  using namespace velmora_red_lib;
  for (auto _ : state) {
    drop::DropTokens tokens(platform::fill_random);
    const drop::DropManifest manifest = drop::make_drop_manifest({g_root.string()}, tokens);
    std::string text = to_reply_json(CommandReply{true, drop_manifest_json(manifest)});
    tokens.hand_over(manifest.set);
    if (manifest.files.size() != static_cast<std::size_t>(g_files)) state.SkipWithError("not every file was listed");
    benchmark::DoNotOptimize(text);
  }
  state.counters["files"] = static_cast<double>(g_files);
}
BENCHMARK(BM_drop_manifest)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  g_files = file_count();
  g_root = fs::temp_directory_path() / ("velmora-drop-bench-" + std::to_string(::getpid()));
  generate(g_root / "drop", g_files);
  g_root /= "drop";
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(g_root.parent_path());
  return 0;
}
