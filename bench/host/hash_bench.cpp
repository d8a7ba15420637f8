// Hashing a model-sized file: hash_model_file against the system's sha256sum on the same bytes.
// Prints the figures and their ratio; asserts nothing.
//
// VELMO_BENCH_HASH_BYTES sets the file size (default 2 GiB); the file is generated in the
// temporary folder and removed afterwards.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "lib/model/model_gate.hpp"

namespace {

namespace fs = std::filesystem;

// Set once in main before the benchmarks run; both of them read this file.
fs::path g_file;
// Filled by BM_hash_model_file and compared by BM_sha256sum; while it is empty, as when a filter
// leaves the first benchmark out, the comparison is skipped.
std::string g_digest;

std::uint64_t file_bytes() {
  // Takes a plain decimal count of bytes: strtoull stops at the first character that is not a
  // digit, so "512M" means 512 bytes.
  if (const char* text = std::getenv("VELMO_BENCH_HASH_BYTES")) return std::strtoull(text, nullptr, 10);
  return 2ull << 30;
}

// Deterministic, incompressible-looking bytes (xorshift64*), written in 1 MiB pieces.
void generate(const fs::path& path, std::uint64_t bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // 131,072 words of 8 bytes make the 1 MiB piece.
  std::vector<std::uint64_t> block(1 << 17);
  // The fixed seed gives the same bytes on every run; it must not be zero, since xorshift never
  // leaves zero.
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  for (std::uint64_t written = 0; written < bytes;) {
    for (auto& word : block) {
      state ^= state >> 12;
      state ^= state << 25;
      state ^= state >> 27;
      word = state * 0x2545F4914F6CDD1Dull;
    }
    // Cuts the last piece to size: for 1,500,000 bytes the writes are 1,048,576 and then 451,424.
    const auto count = static_cast<std::streamsize>(std::min<std::uint64_t>(bytes - written, block.size() * 8));
    out.write(reinterpret_cast<const char*>(block.data()), count);
    written += static_cast<std::uint64_t>(count);
  }
}

void BM_hash_model_file(benchmark::State& state) {
  for (auto _ : state) {
    auto digest = velmora_red_lib::hash_model_file(g_file);
    if (!digest) {
      state.SkipWithError(digest.error().c_str());
      return;
    }
    g_digest = digest.value();
    benchmark::DoNotOptimize(g_digest);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(g_file)));
}

void BM_sha256sum(benchmark::State& state) {
  const std::string command = "sha256sum '" + g_file.string() + "'";
  for (auto _ : state) {
    FILE* pipe = popen(command.c_str(), "r");
    char line[160] = {};
    const bool got = pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr;
    // pclose runs whenever the pipe was opened, even if no line came, so the child process is
    // always collected.
    if (pipe == nullptr || pclose(pipe) != 0 || !got) {
      state.SkipWithError("sha256sum did not run");
      return;
    }
    std::string digest(line, 64);
    // sha256sum prints lower-case hex, while the comparison with g_digest needs upper case.
    for (auto& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!g_digest.empty() && digest != g_digest) state.SkipWithError("sha256sum and hash_model_file disagree");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(g_file)));
}

// Registration order matters: this one runs first and leaves the digest the next one checks. Real
// time is used because sha256sum works in a child process, whose CPU time the benchmark would not
// count.
BENCHMARK(BM_hash_model_file)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_sha256sum)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Keeps each benchmark's mean real time so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      // A failed run leaves no entry, which is how main learns that no ratio can be given.
      if (!run.error_occurred) seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::uint64_t bytes = file_bytes();
  g_file = fs::temp_directory_path() / ("velmora-hash-bench-" + std::to_string(getpid()) + ".bin");
  std::cout << "generating " << bytes << " bytes ..." << std::endl;
  generate(g_file, bytes);
  (void)velmora_red_lib::hash_model_file(g_file);  // both contenders then read from the page cache

  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Removed only after both benchmarks, which still ask for the file's size once their loops end.
  fs::remove(g_file);

  // These keys repeat the registered name with its iteration and real-time suffixes; changing the
  // registration without them makes the ratio unavailable.
  const auto ours = reporter.seconds.find("BM_hash_model_file/iterations:3/real_time");
  const auto theirs = reporter.seconds.find("BM_sha256sum/iterations:3/real_time");
  if (ours != reporter.seconds.end() && theirs != reporter.seconds.end() && theirs->second > 0) {
    std::printf("hash_model_file / sha256sum = %.3f\xC3\x97 (target \xE2\x89\xA4 1.1\xC3\x97)\n",
                ours->second / theirs->second);
  } else {
    std::printf("ratio unavailable: a benchmark did not complete\n");
  }
  benchmark::Shutdown();
  return 0;
}
