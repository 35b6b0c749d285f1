/*
 * Turns the program's arguments into a CommandLine: the settings and input names of a run, the
 * action to take and, for a wrong command line, the error text. One getopt_long pass fills the
 * settings. A wrong option ends the pass at once, while requests for help, the version or the
 * keyword list are noted and weighed against each other after it. Nothing is printed here, and no
 * default input is filled in. getopt keeps its position in globals, so two threads must not parse
 * at the same time.
 */
#include "options.h"

#include <getopt.h>

#include <cstring>

// Nothing ties this text to the parser. A new option also needs its row in kLongOptions, its case
// in the switch and, with a short form, its letter in both option strings of ParseCommandLine.
const char kUsageText[] =
    "Usage: kprofile [OPTION]... [FILE]...\n"
    "Compile editor profiles into K.PRO, the compiled profile the editor loads.\n"
    "Without FILE, kprofile.def in the current directory is read; several files\n"
    "continue one compiled profile, in order.\n"
    "\n"
    "  -c, --check          compile and report as usual, but write no file\n"
    "  -o, --output=FILE    write FILE instead of K.PRO in the current directory\n"
    "  -l, --locations      start each message about a line with FILE:LINE:\n"
    "  -W, --warnings       also warn about lines that compile but probably not\n"
    "                       as meant, and hint at the name a rejected one is near\n"
    "      --strict         with --check: exit 1 when there was a warning (implies -W)\n"
    "      --list-keywords[=FORMAT]\n"
    "                       print the reference of the profile language and exit;\n"
    "                       FORMAT is text (the default), man or markdown\n"
    "  -h, --help           show this help and exit\n"
    "  -V, --version        show the version and exit\n"
    "  --                   end of options: every later argument is a file\n"
    "\n"
    "Examples:\n"
    "  kprofile                        compile kprofile.def into K.PRO\n"
    "  kprofile base.def my.def        compile two files into one K.PRO\n"
    "  kprofile -o build/K.PRO my.def  write the compiled profile elsewhere\n"
    "  kprofile --check -l *.def       check a profile set from an editor\n"
    "  kprofile -c -W --strict my.def  fail a build on warnings too\n"
    "  kprofile --list-keywords        every keyword, its values and an example\n"
    "  kprofile -- -odd-name.def       compile a file whose name starts with -\n"
    "\n"
    "Exit status: 0 success; 1 lines were reported (--check only; with --strict\n"
    "also warnings); 2 a wrong command line; 255 an input file could not be read\n"
    "(nothing is written then) or the output could not be written.\n";

namespace {

// Long options without a short form.
constexpr int kStrict = 256;
// Codes from 256 up cannot collide with an option letter.
constexpr int kListKeywords = 257;

// With a null flag, getopt_long returns the last field, so a long option reaches the same case as
// its letter. The row of zeros ends the table for getopt_long and for LongName.
const option kLongOptions[] = {
    {"check", no_argument, nullptr, 'c'},
    {"output", required_argument, nullptr, 'o'},
    {"locations", no_argument, nullptr, 'l'},
    {"warnings", no_argument, nullptr, 'W'},
    {"strict", no_argument, nullptr, kStrict},
    {"list-keywords", optional_argument, nullptr, kListKeywords},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// "--name" of the long option whose short form is c.
std::string LongName(int c) {
  for (const option* o = kLongOptions; o->name != nullptr; ++o) {
    if (o->val == c) return std::string("--") + o->name;
  }
  return std::string("-") + static_cast<char>(c);
}

// The option as the user wrote it: its long name when argument was a long
// option, else -c.
std::string Spelled(int c, const char* argument) {
  // An abbreviated long option is reported by its full name: --out without a value gives --output.
  if (argument != nullptr && std::strncmp(argument, "--", 2) == 0) return LongName(c);
  return std::string("-") + static_cast<char>(c);
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine result;
  bool help = false;
  bool version = false;
  bool list = false;
  opterr = 0;   // the messages are ours
  // In glibc 0, unlike 1, also resets getopt's hidden state, such as a place inside grouped
  // letters.
  optind = 0;   // a fresh scan, also when called more than once
  for (;;) {
    // The leading colon makes a missing value come back as ':' instead of '?', so the two errors
    // get different texts.
    int c = getopt_long(argc, argv, ":co:lWhV", kLongOptions, nullptr);
    if (c == -1) break;
    const char* element = optind > 0 && optind <= argc ? argv[optind - 1] : nullptr;
    switch (c) {
      case 'c':
        result.run.check = true;
        break;
      case 'o':
        if (optarg[0] == '\0') {
          result.action = CommandLine::kUsageError;
          result.error = "the output file name is empty";
          return result;
        }
        result.run.output = optarg;
        break;
      case 'l':
        result.run.locations = true;
        break;
      case 'W':
        result.run.warnings = true;
        break;
      case kStrict:
        result.run.strict = true;
        break;
      case kListKeywords:
        list = true;
        // An optional value counts only when attached with =. In "--list-keywords man" the format
        // is text and man becomes an input name.
        result.format = optarg != nullptr ? optarg : "text";
        if (result.format != "text" && result.format != "man" && result.format != "markdown") {
          result.action = CommandLine::kUsageError;
          result.error = "unknown reference format " + result.format + " (text, man or markdown)";
          return result;
        }
        break;
      case 'h':
        help = true;
        break;
      case 'V':
        version = true;
        break;
      case ':':
        result.action = CommandLine::kUsageError;
        result.error = "option " + Spelled(optopt, element) + " needs a file name";
        return result;
      default:  // '?'
        result.action = CommandLine::kUsageError;
        // For --check=yes optopt is 'c', which gives "option --check takes no value". The test for
        // > 0 matters because strchr would also find a 0, at the string's end.
        if (optopt == kStrict || (optopt > 0 && optopt < 256 && std::strchr("colWhV", optopt) != nullptr)) {
          // Only a long option can be known and still wrong: it was given a value.
          result.error = "option " + LongName(optopt) + " takes no value";
        } else if (optopt != 0) {
          result.error = std::string("unknown option -") + static_cast<char>(optopt);
        } else {
          // For an unknown long option optopt is 0, so the name comes from the argument, cut at
          // its =: --bogus=1 is reported as --bogus.
          std::string text = element != nullptr ? element : "--";
          result.error = "unknown option " + text.substr(0, text.find('='));
        }
        return result;
    }
  }
  // Help wins over the version, and both over the list. --strict is checked last, so it may stand
  // before or after --check, and "--strict -h" still shows the help.
  if (help) {
    result.action = CommandLine::kHelp;
  } else if (version) {
    result.action = CommandLine::kVersion;
  } else if (list) {
    result.action = CommandLine::kListKeywords;
  } else if (result.run.strict && !result.run.check) {
    result.action = CommandLine::kUsageError;
    result.error = "--strict works only with --check";
  }
  // The scan leaves optind at the first argument that is not an option; the names from there on
  // keep their order.
  for (int i = optind; i < argc; ++i) result.run.inputs.emplace_back(argv[i]);
  return result;
}
