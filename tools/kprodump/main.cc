// kprodump: reads a compiled profile (K.PRO) and prints its records, checks
// it, shows the settings one extension gets, prints what the editor takes
// from it or a profile that compiles into it, compares two of them, or shows
// its colour scheme.
#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "check.h"
#include "colours.h"
#include "diff.h"
#include "dump.h"
#include "effective.h"
#include "format.h"
#include "profile.h"
#include "source.h"

using namespace kformat;

namespace {

// Prints one view of a compiled profile per run. ParseOptions turns the command line into an
// Options or an exit status, and main then hands over to Diff, View or Keys, or deals with
// --check, a lone --extension and the plain record listing itself. Diff, View and Keys load their
// files through ReadChecked, so a file with problems yields those problems and no view; the plain
// listing prints its records even when the walk failed. The functions that run a mode return the
// exit status, with views going to standard output and messages to standard error.
constexpr const char* kToolVersion = kVersion;

constexpr char kUsage[] =
    "Usage: kprodump [--check | --extension NAME] FILE\n"
    "       kprodump --keys [--extension NAME] FILE\n"
    "       kprodump --effective FILE | --source FILE | --diff FILE1 FILE2\n"
    "       kprodump --colours [--extension NAME] [--colour=WHEN] FILE\n"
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
    "  --effective       print everything the editor takes from the file, in a\n"
    "                    fixed order (two files alike for the editor print alike)\n"
    "  --source          print a profile that kprofile compiles into a file\n"
    "                    with the same effective settings\n"
    "  --diff            print one line per setting that differs between two\n"
    "                    files; exit 0 when none does, 1 when some do\n"
    "  --colours         show every colour area and the menu bars in their\n"
    "                    colours (with --extension, that extension's bar only)\n"
    "  --colour=WHEN     colours for --colours: auto (on a terminal unless\n"
    "                    NO_COLOR is set), always or never\n"
    "  --help            show this help\n"
    "  --version         show the version\n"
    "\n"
    "Examples:\n"
    "  kprodump --check K.PRO\n"
    "  kprodump --extension C K.PRO\n"
    "  kprodump --effective K.PRO\n"
    "  kprodump --source K.PRO >recovered.def && kprofile recovered.def\n"
    "  kprodump --diff old/K.PRO K.PRO\n"
    "  kprodump --colours --extension TXT K.PRO\n"
    "\n"
    "Exit status: 0 success, 1 problems in the file (or no such extension, or\n"
    "--diff found differences), 2 a file cannot be read or the command line is\n"
    "wrong (--diff: also a file that does not check).\n";

// Message and arg are printed back to back, so a message that takes an arg ends in its own blank
// and the others pass "". The result is the exit status 2, which callers return as it is.
int UsageError(const char* message, const char* arg) {
  std::fprintf(stderr, "kprodump: %s%s\n", message, arg);
  std::fputs(kUsage, stderr);
  return 2;
}

// Appends to *out, so callers pass an empty string. After false, errno still tells why, and
// callers print it with strerror.
bool ReadWhole(const char* path, std::string* out) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
  // fread gives 0 both at the end of the file and on an error, and only ferror tells them apart.
  // On Linux a directory opens for reading and fails here, which is how "Is a directory" gets
  // reported.
  bool ok = !std::ferror(f);
  // fclose may change errno, so the value left by the read is kept across it.
  int saved = errno;
  std::fclose(f);
  errno = saved;
  return ok;
}

// Offsets are padded to four hex digits, so offset 16 prints as 0x0010. The lines go to standard
// error for --check too, whose standard output stays empty.
void PrintProblems(const char* path, const std::vector<kpro::Problem>& problems) {
  for (const kpro::Problem& p : problems)
    std::fprintf(stderr, "%s:0x%04x: %s\n", path, p.offset, p.message.c_str());
}

// The command line: a mode (--check, --effective, --source, --diff,
// --colours), --extension NAME (or --extension=NAME), --colour=WHEN and one
// FILE (two for --diff), options and files in any order, "--" ending the
// options.
struct Options {
  bool check = false;
  bool keys = false;
  bool effective = false;
  bool source = false;
  bool diff = false;
  bool colours = false;
  // Starts as a valid WHEN, so the test at the end of ParseOptions also passes when --colour is
  // not given.
  const char* colourWhen = "auto";
  // This and the paths point into argv and are not owned; nullptr means not given.
  const char* extension = nullptr;
  const char* path = nullptr;
  const char* path2 = nullptr;
};

// The ids start above every character value, so they cannot collide with the ':' and '?' that
// getopt_long returns, and OptionError can tell a long option from a short one by optopt alone.
enum OptionId {
  kOptCheck = 256, kOptExtension, kOptHelp, kOptKeys, kOptVersion,
  kOptEffective, kOptSource, kOptDiff, kOptColours, kOptColour,
};

// The null flag field makes getopt_long return the id itself. The all-zero entry must stay last,
// since both getopt_long and LongOptionName stop there.
const option kLongOptions[] = {
    {"check", no_argument, nullptr, kOptCheck},
    {"extension", required_argument, nullptr, kOptExtension},
    {"help", no_argument, nullptr, kOptHelp},
    {"keys", no_argument, nullptr, kOptKeys},
    {"version", no_argument, nullptr, kOptVersion},
    {"effective", no_argument, nullptr, kOptEffective},
    {"source", no_argument, nullptr, kOptSource},
    {"diff", no_argument, nullptr, kOptDiff},
    {"colours", no_argument, nullptr, kOptColours},
    {"colour", required_argument, nullptr, kOptColour},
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
  // For a known long option given an unwanted value, optopt holds its id: "--effective=yes"
  // arrives as kOptEffective and is answered with "--effective takes no value".
  if (optopt >= kOptCheck) {
    std::string message = std::string("--") + LongOptionName(optopt) + " takes no value";
    return UsageError(message.c_str(), "");
  }
  std::string given = argv[optind - 1];
  // A refused letter may stand inside a group such as "-xy", so it is named from optopt and not
  // from the whole argument.
  if (optopt != 0) given = std::string("-") + static_cast<char>(optopt);  // a short option
  // Cuts a value off the name, so "--foo=1" is reported as "--foo"; without '=' find gives npos
  // and substr keeps everything.
  return UsageError("unknown option ", given.substr(0, given.find('=')).c_str());
}

// Returns -1 when the command line asks for a run, or the exit status.
int ParseOptions(int argc, char** argv, Options* options) {
  opterr = 0;  // the messages are ours
  int id;
  // The leading ':' makes a missing argument come back as ':' and not as '?', which gives it a
  // message of its own. GNU getopt_long moves the files behind the options, so after the loop they
  // stand from optind on.
  while ((id = getopt_long(argc, argv, ":", kLongOptions, nullptr)) != -1) {
    switch (id) {
      // Help and version end the parse at once, so neither needs a FILE and whatever follows them
      // is not looked at.
      case kOptHelp:
        std::fputs(kUsage, stdout);
        return 0;
      case kOptVersion:
        std::printf("kprodump %s\n", kToolVersion);
        return 0;
      case kOptCheck: options->check = true; break;
      case kOptKeys: options->keys = true; break;
      case kOptExtension: options->extension = optarg; break;
      case kOptEffective: options->effective = true; break;
      case kOptSource: options->source = true; break;
      case kOptDiff: options->diff = true; break;
      case kOptColours: options->colours = true; break;
      case kOptColour: options->colourWhen = optarg; break;
      case ':':
        // Just two options require an argument, so one that is not --colour must be --extension.
        return UsageError(optopt == kOptColour ? "--colour needs WHEN (auto, always or never)" : "--extension needs a NAME", "");
      default: return OptionError(argv);
    }
  }
  if (optind < argc) options->path = argv[optind++];
  // A second file is taken for --diff alone; in other modes it stays at optind and the next test
  // refuses it by name.
  if (options->diff && optind < argc) options->path2 = argv[optind++];
  if (optind < argc) return UsageError("more than one FILE: ", argv[optind]);
  if (options->path == nullptr) return UsageError("no FILE given", "");
  if (options->diff && options->path2 == nullptr) return UsageError("--diff needs two FILEs", "");
  if (options->check && options->extension != nullptr)
    return UsageError("--check and --extension exclude each other", "");
  // One mode at most; --extension goes alone or with --keys or --colours.
  struct Mode {
    bool on;
    const char* name;
  };
  // The table order sets the order of the names in the message: "--diff --check a b" gives
  // "--check and --diff exclude each other".
  const Mode modes[] = {{options->check, "--check"},   {options->keys, "--keys"},
                        {options->effective, "--effective"},
                        {options->source, "--source"}, {options->diff, "--diff"},
                        {options->colours, "--colours"}};
  const char* chosen = nullptr;
  for (const Mode& m : modes) {
    if (!m.on) continue;
    if (chosen != nullptr) return UsageError((std::string(chosen) + " and " + m.name + " exclude each other").c_str(), "");
    chosen = m.name;
  }
  if (chosen != nullptr && !options->colours && !options->keys && options->extension != nullptr)
    return UsageError((std::string(chosen) + " and --extension exclude each other").c_str(), "");
  // Held as a string so that the comparisons look at the text and not at pointers. The test runs
  // in every mode, so a wrong WHEN is refused even without --colours.
  std::string when = options->colourWhen;
  if (when != "auto" && when != "always" && when != "never")
    return UsageError("--colour takes auto, always or never, not ", options->colourWhen);
  return -1;
}

// Reads and checks a file for the views that need a valid file; false (the
// problems printed) when it does not check.
bool ReadChecked(const char* path, std::string* data, kpro::Profile* profile, int* status) {
  if (!ReadWhole(path, data)) {
    std::fprintf(stderr, "kprodump: cannot read %s: %s\n", path, std::strerror(errno));
    *status = 2;
    return false;
  }
  // The check comes before Load, so a caller that gets true holds a profile from a file without
  // reported problems. *status is set only on failure: 2 for an unreadable file, 1 for one with
  // problems.
  std::vector<kpro::Problem> problems = kpro::CheckFile(*data);
  if (!problems.empty()) {
    PrintProblems(path, problems);
    *status = 1;
    return false;
  }
  std::vector<kpro::Problem> walk;
  profile->Load(*data, &walk);
  return true;
}

// Colours on a terminal unless NO_COLOR is set, or as --colour says.
bool UseColours(const char* when) {
  // An explicit WHEN wins over both NO_COLOR and the terminal. ParseOptions lets three words
  // through, so what is left below is auto.
  if (std::strcmp(when, "always") == 0) return true;
  if (std::strcmp(when, "never") == 0) return false;
  const char* noColour = std::getenv("NO_COLOR");
  // An empty NO_COLOR counts as not set.
  return isatty(STDOUT_FILENO) && (noColour == nullptr || noColour[0] == '\0');
}

int Diff(const Options& options) {
  std::string a, b;
  kpro::Profile pa, pb;
  int status = 0;
  // Both files are read before either result is tested, so the problems of both are printed in one
  // run.
  bool readA = ReadChecked(options.path, &a, &pa, &status);
  bool readB = ReadChecked(options.path2, &b, &pb, &status);
  // A file that cannot be read, or does not check, cannot be compared: 2, as
  // cmp and diff answer trouble (1 means differences).
  if (!readA || !readB) return 2;
  std::vector<std::string> lines = kprodump::DiffEffective(kprodump::EffectiveOf(pa), kprodump::EffectiveOf(pb));
  for (const std::string& l : lines) std::printf("%s\n", l.c_str());
  return lines.empty() ? 0 : 1;
}

// Expects one of --effective, --source and --colours to be set, as main ensures; the last branch
// takes --colours without testing for it.
int View(const Options& options) {
  std::string data;
  kpro::Profile profile;
  int status = 0;
  if (!ReadChecked(options.path, &data, &profile, &status)) return status;
  std::string out;
  if (options.effective) {
    out = kprodump::Effective(profile);
  } else if (options.source) {
    kprodump::Source source = kprodump::PrintSource(profile);
    out = source.text;
    // Values that no line can give do not fail the run. The note goes to standard error, so a
    // redirected source holds only the profile text, and the status stays 0.
    if (!source.unreachable.empty())
      std::fprintf(stderr, "kprodump: %s: %zu value%s no profile line gives; see the \"%s\" lines\n", options.path,
                   source.unreachable.size(), source.unreachable.size() == 1 ? "" : "s", kprodump::kUnreachableMark);
  } else if (!kprodump::ColoursView(profile, options.extension, UseColours(options.colourWhen), &out)) {
    std::fprintf(stderr, "kprodump: %s: no extension %s\n", options.path, options.extension);
    return 1;
  }
  std::fputs(out.c_str(), stdout);
  return 0;
}

// The key map, of a file that checks: one that does not gives its problems,
// as --check does, and no map.
int Keys(const Options& options) {
  std::string data;
  kpro::Profile profile;
  int status = 0;
  if (!ReadChecked(options.path, &data, &profile, &status)) return status;
  std::string out;
  // The text is collected in out and written after success, so an unknown extension leaves
  // standard output empty and exits with 1. The extension may be nullptr here, when --keys is
  // given alone.
  if (!kprodump::DumpKeys(profile, options.extension, &out)) {
    std::fprintf(stderr, "kprodump: %s: no extension %s\n", options.path, options.extension);
    return 1;
  }
  std::fputs(out.c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // Zero counts as an end too, since --help and --version return it; -1 alone lets the run go on.
  if (int status = ParseOptions(argc, argv, &options); status >= 0) return status;
  // ParseOptions lets at most one mode through, so the order of these tests does not decide
  // between modes.
  if (options.diff) return Diff(options);
  if (options.effective || options.source || options.colours) return View(options);
  if (options.keys) return Keys(options);
  const char* path = options.path;
  const char* extension = options.extension;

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
  if (extension != nullptr) {
    std::string out;
    // Settings of one extension are shown only after a complete walk; otherwise the problems are
    // printed in their place.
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
  // Unlike the branch above, this prints the records of the profile even after a failed walk, then
  // the problems, and lets the status tell the two cases apart.
  std::fputs(kprodump::DumpRecords(profile).c_str(), stdout);
  PrintProblems(path, problems);
  return walked ? 0 : 1;
}
