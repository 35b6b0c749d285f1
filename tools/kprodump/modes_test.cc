// The views that take a file that checks: --effective, --source, --diff,
// --colours and --keys, as a user runs them (the real binary, on files
// kprofile wrote), their checked-in texts for the sample, and what they do
// with a damaged file or a wrong command line.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "compile_run.h"
#include "hexdiff.h"
#include "source.h"
#include "test_profile.h"

#ifdef KPROFILE_BINARY

namespace {

struct Result {
  int status = -1;
  std::string out, err;
};

std::string TempDir() {
  static std::string dir = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string d = std::string(tmp != nullptr ? tmp : "/tmp") + "/kprodump_modes_" + std::to_string(getpid());
    mkdir(d.c_str(), 0700);
    return d;
  }();
  return dir;
}

std::string ReadText(const std::string& path) {
  std::string s;
  testsupport::ReadFile(path, &s);
  return s;
}

// Writes the compiled form of the profile texts (one input file each) to
// `name` in the temporary directory and returns its path.
std::string Compiled(const std::string& name, const std::vector<std::string>& profiles) {
  static ktest::CompileRun run;
  std::vector<std::string_view> files(profiles.begin(), profiles.end());
  ktest::CompileOutcome r = run.Compile(files);
  EXPECT_TRUE(r.written) << name;
  std::string path = TempDir() + "/" + name;
  std::ofstream(path, std::ios::binary) << r.output;
  return path;
}

std::string WriteFile(const std::string& name, const std::string& data) {
  std::string path = TempDir() + "/" + name;
  std::ofstream(path, std::ios::binary) << data;
  return path;
}

// Runs the tool with `args` (and `env` before it, as "NAME=value ...").
Result Kprodump(const std::string& args, const std::string& env = "") {
  Result r;
  std::string out = TempDir() + "/out", err = TempDir() + "/err";
  std::string cmd = "env -u NO_COLOR " + env + " " + KPRODUMP_BINARY + " " + args + " >" + out + " 2>" + err;
  int raw = std::system(cmd.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadText(out);
  r.err = ReadText(err);
  return r;
}

// Runs the tool with its standard output and error on a pseudo-terminal;
// `noColour` is NO_COLOR's value, or nullptr for none.
Result OnTerminal(const std::vector<std::string>& args, const char* noColour) {
  Result r;
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) return r;
  if (pid == 0) {
    if (noColour != nullptr) {
      setenv("NO_COLOR", noColour, 1);
    } else {
      unsetenv("NO_COLOR");
    }
    std::vector<char*> argv{const_cast<char*>(KPRODUMP_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(KPRODUMP_BINARY, argv.data());
    _exit(127);
  }
  char buf[4096];
  for (;;) {
    ssize_t n = read(master, buf, sizeof buf);
    if (n > 0) {
      r.out.append(buf, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // the child closed its side (EIO on Linux)
    }
  }
  close(master);
  int raw = 0;
  waitpid(pid, &raw, 0);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  // The terminal ends its lines with CR LF.
  std::string text;
  for (char c : r.out)
    if (c != '\r') text += c;
  r.out = text;
  return r;
}

// Compares with a checked-in text; KPRODUMP_UPDATE_GOLDEN=1 rewrites it.
void ExpectGolden(const std::string& name, const std::string& actual) {
  std::string path = std::string(KPRODUMP_TESTDATA) + "/" + name;
  if (std::getenv("KPRODUMP_UPDATE_GOLDEN") != nullptr) std::ofstream(path, std::ios::binary) << actual;
  std::string expected;
  ASSERT_TRUE(testsupport::ReadFile(path, &expected)) << "missing " << path;
  EXPECT_TRUE(testsupport::BytesEqual(expected, actual)) << name;
}

std::string Sample() {
  std::string sample;
  EXPECT_TRUE(testsupport::ReadFile(std::string(KPROFILE_EXAMPLES) + "/kprofile.def", &sample));
  return sample;
}

// The sample profile's effective view and source are the checked-in texts,
// and the source compiles, with nothing to report, into a file that has the
// same effective view.
TEST(Modes, SampleEffectiveViewAndSource) {
  std::string pro = Compiled("sample.pro", {Sample()});
  Result effective = Kprodump("--effective " + pro);
  Result source = Kprodump("--source " + pro);
  EXPECT_EQ(effective.status, 0);
  EXPECT_EQ(effective.err, "");
  EXPECT_EQ(source.status, 0);
  EXPECT_EQ(source.err, "");
  ExpectGolden("kprofile.effective", effective.out);
  ExpectGolden("kprofile.source", source.out);

  ktest::CompileRun run;
  ktest::CompileOutcome again = run.Compile({source.out});
  ASSERT_TRUE(again.written);
  EXPECT_EQ(again.messages.find("rror"), std::string::npos) << again.messages;
  std::string pro2 = WriteFile("again.pro", again.output);
  EXPECT_EQ(Kprodump("--effective " + pro2).out, effective.out);
  Result same = Kprodump("--diff " + pro + " " + pro2);
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.out + same.err, "");
}

// Profiles the editor takes alike, however they are written, print alike.
TEST(Modes, FilesTheEditorTakesAlikePrintAlike) {
  const std::string a =
      "INSERT = ON\nCOLOUR DATA = RED ON BLUE\nKEY F1 = HELP\nEXTENSION = *\nTABS = 4\nEXTENSION = C H\n"
      "WRAP = OFF\nHIGHLIGHT_KEYWORD = if, else\nMENU = File\nMENUITEM = Open,OPENFILE\n";
  const std::string b =
      "KEY F1 = SAVE\nCOLOUR DATA = WHITE ON BLUE\nKEY F1 = HELP\nEXTENSION = *\nTABS = 1,4\nEXTENSION = C\n"
      "WRAP = off\nHIGHLIGHT_KEYWORD = if\nHIGHLIGHT_KEYWORD = else\nMENU = \"File\"\nMENUITEM = 'Open',OPENFILE\n"
      "EXTENSION = H\nBASE_EXTENSION = C\nEXTENSION = C\nINSERT = on\nCOLOUR DATA = RED ON BLUE\n";
  Result ra = Kprodump("--effective " + Compiled("alike-a.pro", {a}));
  Result rb = Kprodump("--effective " + Compiled("alike-b.pro", {b}));
  EXPECT_EQ(ra.status, 0);
  EXPECT_EQ(ra.out, rb.out);
  // No switch word is one of clear bits, no settings record one of defaults,
  // no disk table one without drives; a key bound twice has its last command.
  const std::string c = "EXTENSION = C\nKEY F2 = X\nKEY F1 = Y\n";
  const std::string d = "INSERT = OFF\nCMD_WINDOWSIZE = 10\nDISK = ,\nEXTENSION = C\nKEY F1 = Z\nKEY F1 = Y\nKEY F2 = X\n";
  Result rc = Kprodump("--effective " + Compiled("alike-c.pro", {c}));
  Result rd = Kprodump("--effective " + Compiled("alike-d.pro", {d}));
  EXPECT_EQ(rc.out, rd.out);
  EXPECT_NE(rc.out.find("keys:\n  F1 = \"Y\"\n  F2 = \"X\"\nmenus:"), std::string::npos) << rc.out;
}

// One line per setting that differs: a global setting, an extension
// setting, a key, a list, a name only one file has.
TEST(Modes, DiffNamesEachSettingThatDiffers) {
  const std::string globals = "INSERT = ON\nKEY F1 = HELP\n";
  const std::string sections =
      "EXTENSION = C\nTABS = 4\nHIGHLIGHT_KEYWORD = if, else\nKEY F2 = SPLIT\nEXTENSION = TXT\nWRAP = OFF\n";
  const std::string base = globals + sections;
  struct Case {
    const char* what;
    std::string other;
    std::vector<std::string> lines;
  } cases[] = {
      {"the same file", base, {}},
      {"a global setting", base + "INSERT = OFF\n", {"[global] INSERT: ON -> not ON"}},
      {"an extension setting", base + "EXTENSION = C\nTABS = 8\n", {"[C] tabs: 1, increment 4 -> 1, increment 8"}},
      {"a key", "INSERT = ON\nKEY F1 = QUIT\n" + sections + "EXTENSION = C\nKEY F3 = X\n",
       {"[global] KEY F1: \"HELP\" -> \"QUIT\"", "[C] KEY F3: (none) -> \"X\""}},
      {"a list", base + "EXTENSION = C\nHIGHLIGHT_KEYWORD = while\n",
       {"[C] highlight keywords: \"if\" \"else\" -> \"if\" \"else\" \"while\""}},
      {"a name only in one file", base + "EXTENSION = H\n",
       {"[global] extension names: \"C\" \"TXT\" -> \"C\" \"TXT\" \"H\"", "[H] extension: (none) -> pattern flag 0"}},
  };
  std::string a = Compiled("diff-a.pro", {base});
  for (const Case& c : cases) {
    std::string b = Compiled("diff-b.pro", {c.other});
    Result r = Kprodump("--diff " + a + " " + b);
    std::string expected;
    for (const std::string& l : c.lines) expected += l + "\n";
    EXPECT_EQ(r.out, expected) << c.what;
    EXPECT_EQ(r.status, c.lines.empty() ? 0 : 1) << c.what;
    EXPECT_EQ(r.err, "") << c.what;
  }
  // The other way round, the values swap sides.
  Result back = Kprodump("--diff " + Compiled("diff-b.pro", {base + "INSERT = OFF\n"}) + " " + a);
  EXPECT_EQ(back.out, "[global] INSERT: not ON -> ON\n");
}

std::string StripAnsi(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\x1b' && i + 1 < s.size() && s[i + 1] == '[') {
      i = s.find('m', i);
      if (i == std::string::npos) break;
      continue;
    }
    out += s[i];
  }
  return out;
}

// The colour scheme of the sample: as plain text when standard output is
// no terminal (or NO_COLOR is set), drawn in ANSI colours on a terminal or
// with --colour=always.
TEST(Modes, ColoursOfTheSample) {
  std::string pro = Compiled("colours.pro", {Sample()});
  Result plain = Kprodump("--colours " + pro);
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err, "");
  ExpectGolden("kprofile.colours", plain.out);
  EXPECT_EQ(plain.out.find('\x1b'), std::string::npos);

  Result terminal = OnTerminal({"--colours", "--extension", "TXT", pro}, nullptr);
  EXPECT_EQ(terminal.status, 0);
  ExpectGolden("kprofile-txt.colours-ansi", terminal.out);
  // DATA in white on blue, the open title in red on light grey, its items in black on cyan.
  // Area names stand in cells one blank wider than the longest name, SUBMENU_EMPHASIS.
  EXPECT_NE(terminal.out.find("  \x1b[0;97;44m DATA" + std::string(13, ' ') + "\x1b[0m WHITE ON BLUE\n"),
            std::string::npos);
  EXPECT_NE(terminal.out.find("\x1b[0;31;47m Text \x1b[0;30;47m  Help "), std::string::npos);
  EXPECT_NE(terminal.out.find("\x1b[0;30;46m  Reflow paragraph       \x1b[0m\n"), std::string::npos);
  EXPECT_NE(terminal.out.find("\x1b[0;7m SHADOW_CURSOR"), std::string::npos);  // REVERSE

  Result always = Kprodump("--colours --colour=always --extension txt " + pro);
  EXPECT_EQ(always.out, terminal.out);
  Result noColour = OnTerminal({"--colours", "--extension", "TXT", pro}, "1");
  Result never = OnTerminal({"--colour", "never", "--colours", "--extension", "TXT", pro}, nullptr);
  Result plainTxt = Kprodump("--colours --extension TXT " + pro);
  EXPECT_EQ(noColour.out, plainTxt.out);
  EXPECT_EQ(never.out, plainTxt.out);
  // An empty NO_COLOR does not count.
  EXPECT_EQ(OnTerminal({"--colours", "--extension", "TXT", pro}, "").out, terminal.out);
  // The same picture without the colours, but for the blanks that end the bar.
  EXPECT_NE(StripAnsi(terminal.out).find("    Text   Help  "), std::string::npos);
  EXPECT_NE(plainTxt.out.find("    Text   Help\n     Reflow paragraph\n"), std::string::npos);
}

// A bright background has its own ANSI code (DARK GREY is 100, not 40); a
// menu without items is drawn as its title alone, with no SUBMENU legend.
TEST(Modes, ColoursOfADarkGreyBackgroundAndAMenuWithoutItems) {
  std::string pro = Compiled("grey.pro", {"COLOUR DATA = BLACK ON DARK GREY\nEXTENSION = C\nMENU = Empty\n"});
  Result ansi = Kprodump("--colours --colour=always --extension C " + pro);
  EXPECT_EQ(ansi.status, 0);
  EXPECT_NE(ansi.out.find("  \x1b[0;30;100m DATA" + std::string(13, ' ') + "\x1b[0m BLACK ON DARK GREY\n"),
            std::string::npos)
      << ansi.out;
  Result plain = Kprodump("--colours --extension C " + pro);
  EXPECT_EQ(plain.status, 0);
  std::string bar = plain.out.substr(plain.out.find("menu bar of C:"));
  EXPECT_EQ(bar,
            "menu bar of C:\n    Empty\n  MENU ((not given)): the bar and its titles\n"
            "  MENU_EMPHASIS ((not given)): the open title \" Empty \"\n");
}

// Every view of a file that does not check reports its problems as --check
// does and prints nothing else; --source never prints a profile for it.
TEST(Modes, DamagedFilesAndWrongCommandLines) {
  kpro::testing::Layout at;
  std::string fixture = kpro::testing::ValidProfile(&at);
  std::string damaged = fixture;
  damaged[at.styleWord + 22] = 1;  // a style word flag no word names
  std::string bad = WriteFile("bad.pro", damaged);
  std::string good = WriteFile("good.pro", fixture);
  std::string problem = bad + ":0x" + [&] {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04x", at.styleWord + 20);
    return std::string(hex);
  }() + ": style word flags have unknown bits\n";
  EXPECT_EQ(Kprodump("--check " + bad).err, problem);
  // A one-KEY profile whose key code (bytes 16-19) no key has: the key map
  // of such a file would show a key the editor never binds.
  std::string oneKey = ReadText(Compiled("onekey.pro", {"KEY F2 = RENAME\n"}));
  ASSERT_GE(oneKey.size(), 20u);
  oneKey.replace(16, 4, std::string("\xff\xff\xff\x7f", 4));
  std::string badKey = WriteFile("badkey.pro", oneKey);
  std::string keyProblem = badKey + ":0x0010: unknown key code 2147483647\n";
  EXPECT_EQ(Kprodump("--check " + badKey).err, keyProblem);
  struct Case {
    std::string args;
    int status;
    std::string out, err;
  } cases[] = {
      {"--effective " + bad, 1, "", problem},
      {"--source " + bad, 1, "", problem},
      {"--colours " + bad, 1, "", problem},
      {"--colours --colour=always --extension C " + bad, 1, "", problem},
      {"--keys " + bad, 1, "", problem},
      {"--keys --extension C " + bad, 1, "", problem},
      {"--keys " + badKey, 1, "", keyProblem},
      {"--diff " + good + " " + bad, 2, "", problem},
      {"--diff " + bad + " " + bad, 2, "", problem + problem},
      {"--diff " + good + " /nonexistent/K.PRO", 2, "",
       "kprodump: cannot read /nonexistent/K.PRO: No such file or directory\n"},
      // A file that cannot be read: 2 for every view, as for --diff.
      {"--effective /nonexistent/K.PRO", 2, "", "kprodump: cannot read /nonexistent/K.PRO: No such file or directory\n"},
      {"--source /nonexistent/K.PRO", 2, "", "kprodump: cannot read /nonexistent/K.PRO: No such file or directory\n"},
      {"--colours /nonexistent/K.PRO", 2, "", "kprodump: cannot read /nonexistent/K.PRO: No such file or directory\n"},
      {"--colours --extension C /", 2, "", "kprodump: cannot read /: Is a directory\n"},
      {"--colours --extension PAS " + good, 1, "", "kprodump: " + good + ": no extension PAS\n"},
      {"--diff " + good, 2, "", "kprodump: --diff needs two FILEs\n"},
      {"--effective " + good + " " + good, 2, "", "kprodump: more than one FILE: " + good + "\n"},
      {"--effective --source " + good, 2, "", "kprodump: --effective and --source exclude each other\n"},
      {"--diff --check a b", 2, "", "kprodump: --check and --diff exclude each other\n"},
      {"--source --extension C " + good, 2, "", "kprodump: --source and --extension exclude each other\n"},
      {"--colours --colour=sometimes " + good, 2, "",
       "kprodump: --colour takes auto, always or never, not sometimes\n"},
      {"--colours --colour", 2, "", "kprodump: --colour needs WHEN (auto, always or never)\n"},
      {"--effective=yes " + good, 2, "", "kprodump: --effective takes no value\n"},
  };
  for (const Case& c : cases) {
    Result r = Kprodump(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(r.out, c.out) << c.args;
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.args;
  }
}

TEST(Modes, HelpShowsEveryModeWithAnExample) {
  Result help = Kprodump("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* mode : {"--check", "--extension", "--effective", "--source", "--diff", "--colours"}) {
    EXPECT_NE(help.out.find(std::string("  ") + mode), std::string::npos) << mode;
    EXPECT_NE(help.out.find(std::string("  kprodump ") + mode), std::string::npos) << mode << ": no example";
  }
}

// A value no profile line gives (the fixture's undent keywords are
// "removed", -1, which no line writes): the source names it in a comment
// where it belongs, says so on standard error, and still prints the rest.
TEST(Modes, SourceNamesWhatNoLineGives) {
  kpro::testing::Layout at;
  std::string file = WriteFile("fixture.pro", kpro::testing::ValidProfile(&at));
  Result r = Kprodump("--source " + file);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "kprodump: " + file + ": 1 value no profile line gives; see the \"" +
                       kprodump::kUnreachableMark + "\" lines\n");
  EXPECT_NE(r.out.find("\nINDENT_KEYWORDS = BEGIN, CASE\n" + std::string(kprodump::kUnreachableMark) +
                       "UNDENT_KEYWORDS removed (-1): _RESET gives none (0)\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\nEXTENSION = C *.H\n"), std::string::npos) << r.out;
}

}  // namespace

#endif  // KPROFILE_BINARY
