#include "compile_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "compiler.h"
#include "driver.h"
#include "scratch_dir.h"

namespace testing_kprofile {


CompileResult Compile(const std::vector<std::string>& profiles, const CompileFlags& flags) {
  CompileResult result;
  std::string dir = ktest::ProcessScratch().NewFolder("compile");
  if (dir.empty()) return result;
  char previous[4096];
  if (getcwd(previous, sizeof previous) == nullptr) return result;
  if (chdir(dir.c_str()) != 0) return result;

  RunOptions options;
  options.warnings = flags.warnings;
  options.locations = flags.locations;
  options.check = flags.check;
  options.strict = flags.strict;
  for (size_t i = 0; i < profiles.size(); ++i) {
    std::string name = "in" + std::to_string(i) + ".def";
    std::ofstream(name, std::ios::binary) << profiles[i];
    options.inputs.push_back(name);
  }
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  {
    Compiler c;
    c.out = out;
    result.status = RunCompiler(c, options);
  }
  std::fclose(out);
  result.messages.assign(buffer, size);
  std::free(buffer);

  std::ifstream in("K.PRO", std::ios::binary);
  if (in) {
    std::ostringstream ss;
    ss << in.rdbuf();
    result.output = ss.str();
    result.written = true;
  }
  if (chdir(previous) != 0) return result;
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return result;
}

std::string LineMessages(const std::string& messages) {
  std::istringstream in(messages);
  std::string line, kept;
  while (std::getline(in, line)) {
    if (line.empty() || line.rfind("K Editor profile conversion utility", 0) == 0 ||
        line.rfind("  Reading input profile ", 0) == 0 ||
        (line.size() > 30 && line.find(" has been successfully processed") != std::string::npos &&
         line.rfind("  ", 0) == 0) ||
        line == "K.PRO has been successfully created") {
      continue;
    }
    kept += line + "\n";
  }
  return kept;
}

}  // namespace testing_kprofile
