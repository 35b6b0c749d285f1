// Compiler throughput on generated profiles: MB/s and lines/s of a whole
// in-process compilation (reading, compiling, writing K.PRO), and the peak
// resident memory of one kprofile run on the same input.
//
// Counters: bytes_per_second (input bytes), lines/s, in_MB (input size),
// kpro_MB (output size), peak_MB (ru_maxrss of a separate kprofile run),
// bound_MB (3 x kpro_MB + 8, the memory the run may use), messages (lines
// the profile made the compiler print; a generated profile prints none).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "compiler.h"
#include "driver.h"
#include "profile_gen.h"
#include "spawn.h"

namespace {

struct Input {
  std::string dir;
  std::string path;
  size_t bytes = 0;
  size_t lines = 0;
};

Input Prepare(const kbench::Shape& shape, size_t n) {
  Input in;
  in.dir = kbench::MakeScratchDir(shape.name);
  in.path = in.dir + "/in.def";
  std::string text = shape.generate(n);
  in.bytes = text.size();
  in.lines = kbench::CountLines(text);
  kbench::WriteFile(in.path, text);
  return in;
}

int CompileOnce(const Input& in, std::FILE* messages) {
  Compiler c;
  c.out = messages;
  RunOptions options;
  options.inputs = {in.path};
  options.output = in.dir + "/K.PRO";
  return RunCompiler(c, options);
}

// Lines a run printed besides the banner, the reading lines and the final
// message: what the profile's lines provoked.
size_t ProfileMessages(const std::string& text) {
  size_t count = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line.rfind("K Editor profile conversion utility", 0) == 0 ||
        line.rfind("  Reading input profile ", 0) == 0 ||
        line.find(" has been successfully ") != std::string::npos) {
      continue;
    }
    if (count < 5) std::fprintf(stderr, "kbench: the profile provoked: %s\n", line.c_str());
    ++count;
  }
  return count;
}

void BM_Compile(benchmark::State& state, const kbench::Shape* shape) {
  size_t n = static_cast<size_t>(state.range(0));
  Input in = Prepare(*shape, n);

  // One checked run first: its messages, its output size and, in a separate
  // kprofile process, its peak memory.
  std::string messagesPath = in.dir + "/messages.txt";
  std::FILE* messages = std::fopen(messagesPath.c_str(), "w");
  int status = CompileOnce(in, messages);
  std::fclose(messages);
  std::string text, kpro;
  kbench::ReadFile(messagesPath, &text);
  kbench::ReadFile(in.dir + "/K.PRO", &kpro);
  if (status != 0) state.SkipWithError("the compilation failed");
  kbench::ChildRun child = kbench::RunChild(KBENCH_GEN_BINARY, {KPROFILE_BINARY, in.path}, in.dir);

  std::FILE* null = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    benchmark::DoNotOptimize(CompileOnce(in, null));
  }
  std::fclose(null);

  const double mb = 1024.0 * 1024.0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.bytes));
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(in.lines),
                                                 benchmark::Counter::kIsIterationInvariantRate);
  state.counters["in_MB"] = static_cast<double>(in.bytes) / mb;
  state.counters["kpro_MB"] = static_cast<double>(kpro.size()) / mb;
  state.counters["peak_MB"] = child.ok ? static_cast<double>(child.peakKilobytes) / 1024.0 : -1;
  state.counters["bound_MB"] = 3.0 * static_cast<double>(kpro.size()) / mb + 8.0;
  state.counters["messages"] = static_cast<double>(ProfileMessages(text));
  state.SetLabel(std::to_string(in.lines) + " lines");
  kbench::RemoveTree(in.dir);
}

void RegisterAll() {
  for (const kbench::Shape& shape : kbench::ProfileShapes()) {
    std::vector<int64_t> sizes{static_cast<int64_t>(shape.benchSize)};
    if (std::string(shape.name) == "realistic") sizes = {10000, 100000, 1000000};
    for (int64_t n : sizes) {
      benchmark::RegisterBenchmark((std::string("compile/") + shape.name).c_str(), BM_Compile,
                                   &shape)
          ->Arg(n)
          ->Unit(benchmark::kMillisecond)
          ->MeasureProcessCPUTime()
          ->UseRealTime();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
