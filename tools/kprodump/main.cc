// kprodump: reads a compiled profile (K.PRO) and prints its records, checks
// it, or shows the settings one extension gets.
#include <getopt.h>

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

// The command line: --check, --extension NAME (or --extension=NAME) and one
// FILE, options and FILE in any order, "--" ending the options.
struct Options {
  bool check = false;
  bool keys = false;
  const char* extension = nullptr;
  const char* path = nullptr;
};

enum OptionId { kOptCheck = 256, kOptExtension, kOptHelp, kOptKeys, kOptVersion };

const option kLongOptions[] = {
    {"check", no_argument, nullptr, kOptCheck},
    {"extension", required_argument, nullptr, kOptExtension},
    {"help", no_argument, nullptr, kOptHelp},
    {"keys", no_argument, nullptr, kOptKeys},
    {"version", no_argument, nullptr, kOptVersion},
    {nullptr, 0, nullptr, 0},
};

const char* LongOptionName(int id) {
  for (const option* o = kLongOptions; o->name != nullptr; ++o)
    if (o->val == id) return o->name;
  return "?";
}

// The message for the option getopt_long refused, argv[optind - 1]: a value
// given to an option that takes none, or an option it does not know.
int OptionError(char** argv) {
  if (optopt >= kOptCheck) {
    std::string message = std::string("--") + LongOptionName(optopt) + " takes no value";
    return UsageError(message.c_str(), "");
  }
  std::string given = argv[optind - 1];
  if (optopt != 0) given = std::string("-") + static_cast<char>(optopt);  // a short option
  return UsageError("unknown option ", given.substr(0, given.find('=')).c_str());
}

// Returns -1 when the command line asks for a run, or the exit status.
int ParseOptions(int argc, char** argv, Options* options) {
  opterr = 0;  // the messages are ours
  int id;
  while ((id = getopt_long(argc, argv, ":", kLongOptions, nullptr)) != -1) {
    switch (id) {
      case kOptHelp:
        std::fputs(kUsage, stdout);
        return 0;
      case kOptVersion:
        std::printf("kprodump %s\n", kToolVersion);
        return 0;
      case kOptCheck: options->check = true; break;
      case kOptKeys: options->keys = true; break;
      case kOptExtension: options->extension = optarg; break;
      case ':': return UsageError("--extension needs a NAME", "");
      default: return OptionError(argv);
    }
  }
  if (optind < argc) options->path = argv[optind++];
  if (optind < argc) return UsageError("more than one FILE: ", argv[optind]);
  if (options->path == nullptr) return UsageError("no FILE given", "");
  if (options->check && options->extension != nullptr)
    return UsageError("--check and --extension exclude each other", "");
  if (options->check && options->keys) return UsageError("--check and --keys exclude each other", "");
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (int status = ParseOptions(argc, argv, &options); status >= 0) return status;
  const char* path = options.path;
  const char* extension = options.extension;
  const bool keys = options.keys;

  std::string data;
  if (!ReadWhole(path, &data)) {
    std::fprintf(stderr, "kprodump: cannot read %s: %s\n", path, std::strerror(errno));
    return 2;
  }

  if (options.check) {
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
