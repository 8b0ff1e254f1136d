// What a listing costs: the platform work of one folder of n entries over
// the virtual DOS (a directory stream and a status call per entry, as the
// plain mode makes them), and the expansion of the built-in template for one
// entry. The folder benchmark reports its complexity in n and the host
// folder reads per listing, which stay at one: each folder is read once and
// its name map serves every status call that follows.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "format/entry.h"
#include "format/expand.h"
#include "format/prepared.h"
#include "platform/dos/host/vdos.h"
#include "platform/services.h"

namespace {

namespace fs = std::filesystem;

// A host folder of n files with names of both kinds: valid 8.3 names and
// long ones that need aliases. Kept for the whole run.
std::string MakeFolder(int n) {
  const fs::path root = fs::temp_directory_path() / ("orlix-bench-" + std::to_string(getpid()) +
                                                     "-" + std::to_string(n));
  fs::create_directories(root);
  for (int i = 0; i < n; ++i) {
    const std::string name =
        i % 2 ? "F" + std::to_string(i) + ".TXT" : "a long name " + std::to_string(i) + ".text";
    std::ofstream(root / name) << i;
  }
  return root.string();
}

void BM_ListFolder(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string folder = MakeFolder(n);
  setenv("ORLIX_DRIVE_C", folder.c_str(), 1);
  uint64_t reads = 0;
  for (auto _ : state) {
    orlix::vdos::Reset();  // a fresh listing: nothing cached from the last one
    orlix::rt::DirStream stream;
    if (!stream.Open("C:\\")) state.SkipWithError("the folder cannot be listed");
    orlix::rt::FileStatus status;
    std::string path;
    while (const char* name = stream.Read()) {
      path = "C:\\";
      path += name;
      if (orlix::rt::Stat(path.c_str(), status) != 0) state.SkipWithError("stat failed");
    }
    reads = orlix::vdos::FolderReads();
  }
  state.counters["folder_reads"] = static_cast<double>(reads);
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
  fs::remove_all(folder);
}
BENCHMARK(BM_ListFolder)->RangeMultiplier(4)->Range(64, 16384)->Complexity();

void BM_ExpandDefaultTemplate(benchmark::State& state) {
  orlix::EntryRecord& e = orlix::CurrentEntry;
  e.Name = "README.TXT";
  e.Status = {0x8000, 1234, 762966244};
  orlix::WorkArea line;
  for (auto _ : state) {
    orlix::ExpandTemplate(orlix::DefaultTemplate, line, 0);
    benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(BM_ExpandDefaultTemplate);

// The same line from the template read once, as DisplayEntry expands it.
void BM_ExpandDefaultTemplatePrepared(benchmark::State& state) {
  orlix::EntryRecord& e = orlix::CurrentEntry;
  e.Name = "README.TXT";
  e.Status = {0x8000, 1234, 762966244};
  orlix::WorkArea line;
  orlix::PrepareTemplate(orlix::DefaultTemplate);
  for (auto _ : state) {
    orlix::ExpandPrepared(orlix::DefaultTemplate, line);
    benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(BM_ExpandDefaultTemplatePrepared);

}  // namespace

BENCHMARK_MAIN();
