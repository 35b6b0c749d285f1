// Profiles compiled by kprofile: the checker accepts every file the
// compiler writes, odd-but-valid records included, and the dump of the
// sample profile is compared with a checked-in text.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "check.h"
#include "dump.h"
#include "expected_layout.h"
#include "hexdiff.h"
#include "profile.h"

using namespace klayout;

#ifdef KPROFILE_BINARY

namespace {

// Compiles the texts as input files 0.def, 1.def, ... in a fresh directory;
// returns the bytes of K.PRO (empty when none was written).
std::string Compile(const std::vector<std::string>& profiles, std::string* messages = nullptr) {
  // The process id and this counter together keep the directories of parallel test processes and
  // of repeated calls apart.
  static int serial = 0;
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = std::string(tmp != nullptr ? tmp : "/tmp") + "/kprodump_compiled_" +
                    std::to_string(getpid()) + "_" + std::to_string(serial++);
  mkdir(dir.c_str(), 0700);
  std::string args;
  for (size_t i = 0; i < profiles.size(); ++i) {
    std::string name = std::to_string(i) + ".def";
    std::ofstream(dir + "/" + name, std::ios::binary) << profiles[i];
    args += " " + name;
  }
  // The compiler runs inside the new directory, so the input names can stay relative and K.PRO and
  // the messages land there. Both output streams go to one file, which the tests show when a case
  // fails.
  std::string cmd = "cd " + dir + " && " + KPROFILE_BINARY + args + " >messages.txt 2>&1";
  // The exit status is not looked at: a run that wrote no K.PRO shows up as an empty result,
  // because ReadFile then leaves the string as it was.
  std::system(cmd.c_str());
  std::string out;
  testsupport::ReadFile(dir + "/K.PRO", &out);
  if (messages != nullptr) testsupport::ReadFile(dir + "/messages.txt", messages);
  // Comes after both reads, since it removes the files they need.
  std::system(("rm -rf " + dir).c_str());
  return out;
}

// Gives one line per problem, and the empty string when there are none. Comparing the result with
// "" therefore prints the whole list of problems when a test fails.
std::string ProblemText(const std::vector<kpro::Problem>& problems) {
  std::string out;
  for (const kpro::Problem& p : problems) {
    char at[16];
    // The buffer holds the longest form: "0x", eight hex digits, a colon, a blank and the
    // terminating zero take 13 bytes.
    std::snprintf(at, sizeof at, "0x%04x: ", p.offset);
    out += at + p.message + "\n";
  }
  return out;
}

// Collects the different record tags of a file, however often each occurs. The result of Load is
// ignored here; the caller has already run the checker on the same bytes and reported its
// problems.
std::set<int> Tags(const std::string& file) {
  kpro::Profile p;
  std::vector<kpro::Problem> problems;
  p.Load(file, &problems);
  std::set<int> tags;
  for (const kpro::Record& r : p.records()) tags.insert(r.tag);
  return tags;
}

// One row of the table below: a name for failure messages, the text of each input file in order,
// and the record tags that prove the settings reached the output.
struct Compiled {
  const char* name;
  std::vector<std::string> profiles;
  std::set<int> tags;  // tags the file must hold
};

TEST(CompiledProfiles, CheckerAcceptsWhatTheCompilerWrites) {
  // Each row aims at one group of settings and at its odd forms, such as doubled separators,
  // resets and lists interrupted by another record. Even the empty profile must yield a record
  // with tag 27. In the last row the second file begins with EXPAND_KEYWORD and no EXTENSION line
  // of its own, so its first lines continue section C from the first file.
  const Compiled cases[] = {
      {"no lines", {""}, {27}},
      {"an EXTENSION line whose only name is refused", {"EXTENSION = .*\n"}, {13, 27}},
      {"strings and synonyms, one given twice",
       {"STRING HELPFILE = h.hlp\nSYNONYM EDIT = e\nSTRING HELPFILE = other.hlp\nDEFAULT_EXT = c,h,Cpp\n"},
       {6, 17, 18}},
      {"global switches and settings",
       {"INSERT = ON\nSTATUS = OFF\nCMD_WINDOWSIZE = 12\nBIG_CURSOR = ON\nAUTO_BOOKMARKS = 5 20\n"
        "ESCAPE_CHAR = a\nBOOKMARKS = 0\n"},
       {14, 15}},
      {"brackets, with doubled, escaped and trailing separators",
       {"BRACKETS = (),[],{}\nBRACKETS = a,,b\nBRACKETS = (),\\,x\nBRACKETS = (),\nBRACKETS = ,\x10\x10x\n"}, {3}},
      {"colours", {"COLOUR DATA = WHITE ON BLUE\nCOLOUR MARK = REVERSE\nX-COLOUR BLUE = SteelBlue\n"}, {4, 21}},
      {"keys: global, per extension, shared chain, all-extensions",
       {"KEY F1 = HELP\nKEY A-W = KEYIN x\nEXTENSION = C\nKEY F2 = SAVE\nKEY c-a = Find Next\n"
        "EXTENSION = *\nKEY F3 = QUIT\nEXTENSION = H\nBASE_EXTENSION = C\nKEY F4 = FILE\n"},
       {11, 12, 13, 16, 17}},
      {"disks", {"DISK = C,D\nDISK_LINEND = CRLF\nDISK_EA = OFF\nDISK = E\nDISK_TABS = ON\n"}, {7}},
      {"layout and menus, reset and a new chain",
       {"EXTENSION = C\nTABS = 1 9 17,8\nMARGINS = 1 70 1 70\nSAVE_OPTIONS = /crlf /noea\n"
        "MENU = File\nMENUITEM = Open,OPENFILE\nMENUITEM = \"Save, as\",SAVEAS\nMENU = Edit,HELP\n"
        "EXTENSION = H\nMENU = File\nMENU = _RESET\nMENU = Other\nMENUITEM = Quit,QUIT\n"},
       {11, 13, 17, 23}},
      {"keyword runs: continued, closed by a comment, reset while open, inherited",
       {"EXTENSION = *\nHIGHLIGHT_KEYWORD = if, else\nHIGHLIGHT_KEYWORD = while\n"
        "EXTENSION = C\nHIGHLIGHT_KEYWORD = for,   do\n* a comment closes the run\nHIGHLIGHT_KEYWORD = case\n"
        "ALT_HIGHLIGHT_KW = int\nALT_HIGHLIGHT_KW = _RESET\nALT_HIGHLIGHT_KW = long\n"
        "EXTENSION = H\nHIGHLIGHT_KEYWORD = a,  b,c\nHIGHLIGHT_KEYWORD = _reset\nHIGHLIGHT_KEYWORD = z\n"},
       {5, 11, 13}},
      {"indent, undent, input keywords and macros",
       {"EXTENSION = C\nINDENT_KEYWORDS = begin, case\nINDENT_KEYWORDS = A,\nUNDENT_KEYWORDS = A,,B\n"
        "INPUT_KEYWORDS = if, else while\nINPUT_MACRO = macro one\nINPUT_KEYWORDS = a, b, \n"
        "INPUT_MACRO = macro two\nINPUT_MACRO = macro three\nUNDENT_KEYWORDS = _RESET\n"},
       {11, 17, 24, 25}},
      {"style words: separated runs, inherited copies, reset",
       {"EXTENSION = A\nSTYLEWORD = '{' INDENTNEXT\nEXTENSION = B\nSTYLEWORD = '}' UNDENTTHIS\n"
        "STYLEWORD = 'x' POP\nEXTENSION = *\nSTYLEWORD = 'a'\nEXTENSION = C\nSTYLEWORD = 'b' POP\n"
        "KEY F1 = x\nSTYLEWORD = 'c' PUSH|INDENTNEXT1\nEXTENSION = D\nSTYLEWORD = _RESET\n"
        "STYLEWORD = 'abcdefghijklmnopqrst'\n"},
       {11, 12, 17, 19}},
      {"translation and highlight tags",
       {"EXTENSION = C\nKEYWORD_TRANS = lower\nHIGHLIGHT_TAGS = A-Z,<\nHIGHLIGHT_TAGS = A-Z_\n"}, {11, 20}},
      {"expansions: text lines, a record between them, macro, inherited list",
       {"EXTENSION = *\nEXPAND_KEYWORD = if, iff\nEXPAND_REPLACE = if (\\c) then\nEXPAND_REPLACE = endif\n"
        "EXTENSION = C\nEXPAND_KEYWORD = while\nEXPAND_REPLACE = while ()\nSTRING EDIT = e\n"
        "EXPAND_REPLACE = wend\nEXPAND_KEYWORD = fn\\1x\nEXPAND_MACRO = expand_fn\nEXPAND_KEYWORD = none\n"
        "EXPAND_REPLACE = lost text\n"},
       {2, 9, 10, 11, 13, 17}},
      {"function and OpenFile identification, in and after the all-extensions section",
       {"EXTENSION = C\nEXTENSION = *\nFUNCTION_ID = '(' ANY, WORDNUM=2 NAME_LENGTH=8\n"
        "OPENFILE_ID = '#INCLUDE <\\F>' WORDNUM=LAST PATH='c:\\inc'\nEXTENSION = H\n"
        "FUNCTION_ID = 'X' REQUIRED_SET, WORDNUM=1 COLUMN=5-9 SIZE=3\n"
        "OPENFILE_ID = 'COPY \\F \\C' WORDNUM=2 PATHSEARCH='Include' DEFAULT_EXT=cpy NO_BLANKS\n"
        "FUNCTION_ID = _RESET\nFUNCTION_ID = 'Y' NONE, WORDNUM=3\n"},
       {2, 11, 13, 17}},
      {"comments, conditionals, field template and font",
       {"EXTENSION = C\nCOMMENT_FORMATTING = LEFT ALIGN_QUICK\nCOMMENT_COLUMN = 33,4\nCOMMENT_ESCAPE = '!'\n"
        "CONDITIONALS = #if,#else,#endif\nCONDITIONALS = a,b,c,\nFIELDTEMPLATE = 1 U 10 P\n"
        "FIELDTEMPLATE = 1 U10 P30 U\nFONT DATA = courier\nCOMMENT_PREFIX = /*\nQUICK_COMMENT = //\n"},
       {5, 11, 17, 26}},
      {"comment formatting only of modified lines",
       {"EXTENSION = C\nCOMMENT_FORMATTING = IF_MODIFIED\nEXTENSION = H\nCOMMENT_FORMATTING = NO_BLOCKS IF_MODIFIED\n"},
       {11, 13}},
      {"two input files continue one section",
       {"EXTENSION = C\nEXPAND_KEYWORD = a\nEXPAND_REPLACE = one\nFUNCTION_ID = '(' ANY, WORDNUM=1\n",
        "EXPAND_KEYWORD = b\nEXPAND_REPLACE = two\nEXTENSION = C H\nTABS = 4\n"},
       {2, 10, 11, 13}},
  };
  for (const Compiled& c : cases) {
    std::string messages;
    std::string file = Compile(c.profiles, &messages);
    // Without a file the later checks mean nothing, so this ends the whole test. The checks after
    // it let the remaining rows run and report as well.
    ASSERT_FALSE(file.empty()) << c.name << ": no K.PRO\n" << messages;
    EXPECT_EQ(ProblemText(kpro::CheckFile(file)), "") << c.name << "\n" << messages;
    std::set<int> tags = Tags(file);
    // Tests for presence only: further tags in the file are no failure, so a row need not list
    // every record the compiler adds.
    for (int tag : c.tags) EXPECT_TRUE(tags.count(tag)) << c.name << ": no record with tag " << tag;
  }
}

// The sample profile: valid, and its dump and the view of its extension C
// are the checked-in texts (KPRODUMP_UPDATE_GOLDEN=1 rewrites them after the
// sample changed).
TEST(CompiledProfiles, SampleProfileDump) {
  // Compiles the sample once and takes both texts from that one result, the record dump of the
  // whole file and the view of extension C. The file is checked first, so a faulty profile is
  // reported as such and not just as a changed dump.
  std::string sample;
  ASSERT_TRUE(testsupport::ReadFile(std::string(KPROFILE_EXAMPLES) + "/kprofile.def", &sample));
  std::string file = Compile({sample});
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(ProblemText(kpro::CheckFile(file)), "");
  kpro::Profile profile;
  std::vector<kpro::Problem> problems;
  ASSERT_TRUE(profile.Load(file, &problems));
  std::string extension;
  ASSERT_TRUE(kprodump::DumpExtension(profile, "C", &extension));
  // Pairs the name of each checked-in file with the text produced now.
  struct Golden {
    const char* name;
    std::string text;
  } goldens[] = {{"kprofile.dump", kprodump::DumpRecords(profile)}, {"kprofile-c.ext", extension}};
  for (const Golden& g : goldens) {
    std::string path = std::string(KPRODUMP_TESTDATA) + "/" + g.name;
    // With the variable set, the new text is written before the file is read back, so the
    // comparison below then compares the text with itself. The temporary stream closes at the end
    // of the statement, which puts the bytes in the file before ReadFile opens it.
    if (std::getenv("KPRODUMP_UPDATE_GOLDEN") != nullptr) std::ofstream(path, std::ios::binary) << g.text;
    std::string expected;
    // A missing file stops the test with its path, which tells the maintainer what to create.
    ASSERT_TRUE(testsupport::ReadFile(path, &expected)) << "missing " << path;
    EXPECT_TRUE(testsupport::BytesEqual(expected, g.text)) << g.name;
  }
}

// The key map in effect: defaults overridden globally (also from the
// all-extensions section and by a key given twice), in a base extension
// that another section copies, and in an extension of its own; each map
// is compared as a whole text.
TEST(CompiledProfiles, KeyMaps) {
  // F1 and F3 are bound at several levels, so the maps show which binding takes effect where. COPY
  // sets no key itself and gets its bindings through BASE_EXTENSION. OWN and OTHER share one
  // section, F2 and F3 are each given twice in the same place, and the last line puts a byte above
  // 127 into a binding.
  const std::string profile =
      "KEY F1 = SHOW_HELP\n"
      "KEY A-W = KEYIN x\n"
      "KEY F2 = first\n"
      "KEY F2 = second\n"
      "EXTENSION = *\n"
      "KEY S-F6 = from the all-extensions section\n"
      "EXTENSION = BASE\n"
      "KEY F3 = base three\n"
      "KEY C-K = \"base c-k\"\n"
      "EXTENSION = COPY\n"
      "BASE_EXTENSION = BASE\n"
      "TABS = 4\n"
      "EXTENSION = OWN OTHER\n"
      "KEY F1 = own help\n"
      "KEY F3 = own three\n"
      "KEY F3 = own three again\n"
      "KEY A-1 = KEYIN \xc4\n";
  std::string file = Compile({profile});
  ASSERT_FALSE(file.empty());
  kpro::Profile p;
  std::vector<kpro::Problem> problems;
  ASSERT_TRUE(p.Load(file, &problems));
  // A null extension asks for the global map. "copy" is in lower case although the profile says
  // COPY, so the lookup must ignore case, and "OTHER" reaches the shared section through its
  // second name.
  struct Map {
    const char* golden;
    const char* extension;
  } maps[] = {{"keys-global.txt", nullptr}, {"keys-base.txt", "BASE"}, {"keys-copy.txt", "copy"},
              {"keys-own.txt", "OTHER"}};
  for (const Map& m : maps) {
    std::string text;
    // Stops at the first map that cannot be produced, while a map that merely differs is reported
    // and the loop goes on to the next.
    ASSERT_TRUE(kprodump::DumpKeys(p, m.extension, &text)) << m.golden;
    std::string path = std::string(KPRODUMP_TESTDATA) + "/" + m.golden;
    if (std::getenv("KPRODUMP_UPDATE_GOLDEN") != nullptr) std::ofstream(path, std::ios::binary) << text;
    std::string expected;
    ASSERT_TRUE(testsupport::ReadFile(path, &expected)) << "missing " << path;
    EXPECT_TRUE(testsupport::BytesEqual(expected, text)) << m.golden;
  }
  // An unknown extension must be refused without output, so that a caller does not print part of a
  // map or take the global one for it.
  std::string none;
  EXPECT_FALSE(kprodump::DumpKeys(p, "NOSUCH", &none));
  EXPECT_EQ(none, "");
}

}  // namespace

#endif  // KPROFILE_BINARY
