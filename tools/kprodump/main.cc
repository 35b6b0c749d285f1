// kprodump: reads a compiled profile (K.PRO) and prints its records, checks
// it, or shows the settings one extension gets.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "check.h"
#include "dump.h"
#include "format.h"
#include "profile.h"

using namespace kformat;

namespace {

constexpr const char* kToolVersion = kVersion;

constexpr char kUsage[] =
    "Usage: kprodump [--check | --extension NAME] FILE\n"
    "       kprodump --keys [--extension NAME] FILE\n"
    "       kprodump --help | --version\n"
    "\n"
    "Prints the records of a compiled profile (K.PRO) in file order.\n"
    "\n"
    "  --check           check the file; print one line per problem and exit 1\n"
    "                    when there is any, exit 0 when the file is valid\n"
    "  --extension NAME  show the settings that files of extension NAME get\n"
    "  --keys            show the key map in effect: each key with a binding, the\n"
    "                    command it runs and where that comes from (default,\n"
    "                    global, the extension, a base extension); with\n"
    "                    --extension NAME the map of files of extension NAME\n"
    "  --help            show this help\n"
    "  --version         show the version\n"
    "\n"
    "Exit status: 0 success, 1 problems in the file (or no such extension),\n"
    "2 the file cannot be read or the command line is wrong.\n";

int UsageError(const char* message, const char* arg) {
  std::fprintf(stderr, "kprodump: %s%s\n", message, arg);
  std::fputs(kUsage, stderr);
  return 2;
}

bool ReadWhole(const char* path, std::string* out) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
  bool ok = !std::ferror(f);
  int saved = errno;
  std::fclose(f);
  errno = saved;
  return ok;
}

void PrintProblems(const char* path, const std::vector<kpro::Problem>& problems) {
  for (const kpro::Problem& p : problems)
    std::fprintf(stderr, "%s:0x%04x: %s\n", path, p.offset, p.message.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  bool keys = false;
  const char* extension = nullptr;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--version") {
      std::printf("kprodump %s\n", kToolVersion);
      return 0;
    } else if (arg == "--check") {
      check = true;
    } else if (arg == "--keys") {
      keys = true;
    } else if (arg == "--extension") {
      if (i + 1 >= argc) return UsageError("--extension needs a NAME", "");
      extension = argv[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      return UsageError("unknown option ", argv[i]);
    } else if (path != nullptr) {
      return UsageError("more than one FILE: ", argv[i]);
    } else {
      path = argv[i];
    }
  }
  if (path == nullptr) return UsageError("no FILE given", "");
  if (check && extension != nullptr) return UsageError("--check and --extension exclude each other", "");
  if (check && keys) return UsageError("--check and --keys exclude each other", "");

  std::string data;
  if (!ReadWhole(path, &data)) {
    std::fprintf(stderr, "kprodump: cannot read %s: %s\n", path, std::strerror(errno));
    return 2;
  }

  if (check) {
    std::vector<kpro::Problem> problems = kpro::CheckFile(data);
    PrintProblems(path, problems);
    return problems.empty() ? 0 : 1;
  }

  kpro::Profile profile;
  std::vector<kpro::Problem> problems;
  bool walked = profile.Load(data, &problems);
  if (keys) {
    std::string out;
    if (!walked) {
      PrintProblems(path, problems);
      return 1;
    }
    if (!kprodump::DumpKeys(profile, extension, &out)) {
      std::fprintf(stderr, "kprodump: %s: no extension %s\n", path, extension);
      return 1;
    }
    std::fputs(out.c_str(), stdout);
    return 0;
  }
  if (extension != nullptr) {
    std::string out;
    if (!walked) {
      PrintProblems(path, problems);
      return 1;
    }
    if (!kprodump::DumpExtension(profile, extension, &out)) {
      std::fprintf(stderr, "kprodump: %s: no extension %s\n", path, extension);
      return 1;
    }
    std::fputs(out.c_str(), stdout);
    return 0;
  }
  std::fputs(kprodump::DumpRecords(profile).c_str(), stdout);
  PrintProblems(path, problems);
  return walked ? 0 : 1;
}
