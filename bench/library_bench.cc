// Library services on the stand-in editor: the time of one UtilEntry call
// on a large file, ring or search path, and the peak resident memory of a
// separate process that prepares the same state and makes the call once.
//
//   kbench_library [benchmark flags]        the timing benchmarks
//   kbench_library --once SHAPE N           prepare, call once, exit
//   kbench_library --once SHAPE N --setup   prepare only (the memory baseline)
// With KBENCH_SHOW_CALLS set, --once prints the last calls of the library.
//
// The time includes the stand-in editor's own work inside its entries
// (it records every call as text), so it is an upper bound for the library.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "library_shapes.h"
#include "spawn.h"

namespace {

std::string g_self;

void BM_Library(benchmark::State& state, const kbench::LibraryShape* shape) {
  size_t n = static_cast<size_t>(state.range(0));
  std::unique_ptr<kbench::LibraryCase> c = shape->make();
  c->Prepare(n);
  size_t sinceClear = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(c->Call());
    if (c->Consumes()) {
      state.PauseTiming();
      c->Prepare(n);
      state.ResumeTiming();
    } else if (++sinceClear == 256) {
      state.PauseTiming();
      c->host().ClearCalls();
      sinceClear = 0;
      state.ResumeTiming();
    }
  }
  c.reset();

  std::string size = std::to_string(n);
  kbench::ChildRun full = kbench::RunChild(KBENCH_GEN_BINARY, {g_self, "--once", shape->name, size}, "");
  kbench::ChildRun setup = kbench::RunChild(KBENCH_GEN_BINARY, {g_self, "--once", shape->name, size, "--setup"}, "");
  state.counters["items/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_MB"] = full.ok ? static_cast<double>(full.peakKilobytes) / 1024.0 : -1;
  state.counters["setup_MB"] = setup.ok ? static_cast<double>(setup.peakKilobytes) / 1024.0 : -1;
  state.SetLabel(size + " " + shape->sizeUnit);
}

int Once(const char* name, const char* size, bool setupOnly) {
  const kbench::LibraryShape* shape = kbench::FindLibraryShape(name);
  if (shape == nullptr) {
    std::fprintf(stderr, "kbench_library: unknown shape %s\n", name);
    return 2;
  }
  std::unique_ptr<kbench::LibraryCase> c = shape->make();
  c->Prepare(std::strtoull(size, nullptr, 10));
  if (setupOnly) return 0;
  int32_t result = c->Call();
  if (std::getenv("KBENCH_SHOW_CALLS") != nullptr) {
    // The last calls the library made, to see that the workload did its job.
    const std::vector<std::string>& calls = c->host().calls();
    size_t from = calls.size() > 5 ? calls.size() - 5 : 0;
    std::fprintf(stderr, "%zu calls, result %d; the last ones:\n", calls.size(), result);
    for (size_t i = from; i < calls.size(); ++i) std::fprintf(stderr, "  %s\n", calls[i].c_str());
  }
  return result == 1 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--once") == 0) {
    return Once(argv[2], argv[3], argc >= 5 && std::strcmp(argv[4], "--setup") == 0);
  }
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const kbench::LibraryShape& s : kbench::LibraryShapes()) {
      std::printf("%s\t%zu\t%zu\t%s\t%s\n", s.name, s.benchSize, s.ratioSize, s.sizeUnit, s.what);
    }
    return 0;
  }
  char self[4096];
  ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
  g_self = len > 0 ? std::string(self, static_cast<size_t>(len)) : argv[0];

  for (const kbench::LibraryShape& shape : kbench::LibraryShapes()) {
    benchmark::RegisterBenchmark((std::string("library/") + shape.name).c_str(), BM_Library,
                                 &shape)
        ->Arg(static_cast<int64_t>(shape.benchSize))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
