/*
 * Runs the compiler inside the test process: Compile writes the inputs to the scratch directory,
 * changes into it, captures what the run prints in a memory stream and reads K.PRO back. It then
 * clears the directory, so one CompileRun can serve many compilations in turn. The working
 * directory belongs to the whole process, so runs must not overlap in threads.
 */
#include "compile_run.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "compiler.h"
#include "driver.h"

namespace ktest {
namespace {

bool ReadWhole(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  *out = ss.str();
  return true;
}

std::string InputName(size_t i) { return "in" + std::to_string(i) + ".def"; }

}  // namespace

CompileRun::CompileRun() : dir_(scratch_.path().string()) {
  if (dir_.empty()) {
    std::perror("mkdtemp");
    std::abort();
  }
}

CompileRun::~CompileRun() = default;

CompileOutcome CompileRun::Compile(const std::vector<std::string_view>& profiles, const CompileFlags& flags) {
  CompileOutcome result;
  char previous[4096];
  if (getcwd(previous, sizeof previous) == nullptr || chdir(dir_.c_str()) != 0) {
    std::perror("compile run");
    std::abort();
  }
  // A file left from an earlier run would otherwise count as written by this one.
  unlink("K.PRO");
  RunOptions options;
  options.warnings = flags.warnings;
  options.locations = flags.locations;
  options.check = flags.check;
  options.strict = flags.strict;
  for (size_t i = 0; i < profiles.size(); ++i) {
    std::string name = InputName(i);
    std::ofstream(name, std::ios::binary | std::ios::trunc).write(profiles[i].data(),
                                                                   static_cast<std::streamsize>(profiles[i].size()));
    options.inputs.push_back(name);
  }

  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  {
    // The block destroys the compiler while its output stream is still open.
    Compiler c;
    c.out = out;
    result.status = RunCompiler(c, options);
  }
  // Closing brings buffer and size up to date, so they are read only afterwards; the buffer is
  // then ours to free.
  std::fclose(out);
  result.messages.assign(buffer, size);
  std::free(buffer);

  result.written = ReadWhole("K.PRO", &result.output);
  for (size_t i = 0; i < profiles.size(); ++i) {
    std::string contents;
    if (!ReadWhole(options.inputs[i], &contents) || contents != profiles[i]) result.inputsUnchanged = false;
  }
  if (DIR* d = opendir(dir_.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name == "." || name == ".." || name == "K.PRO") continue;
      bool input = false;
      for (size_t i = 0; i < profiles.size(); ++i) input = input || name == InputName(i);
      if (!input) {
        result.strayFiles = true;
        unlink((dir_ + "/" + name).c_str());
      }
    }
    closedir(d);
  }
  for (const std::string& path : options.inputs) unlink(path.c_str());
  if (chdir(previous) != 0) std::perror("compile run");
  return result;
}

// The pieces are views into input, which must outlive them. The last piece keeps any further
// separators: with limit 2, "a", "b" and "c" joined by 0x1e give "a" and the rest as one. There is
// at least one piece, even for empty input.
std::vector<std::string_view> SplitProfiles(std::string_view input, size_t limit) {
  std::vector<std::string_view> files;
  while (files.size() + 1 < limit) {
    size_t at = input.find(kFileSeparator);
    if (at == std::string_view::npos) break;
    files.push_back(input.substr(0, at));
    input.remove_prefix(at + 1);
  }
  files.push_back(input);
  return files;
}

}  // namespace ktest
