// The source view's round trip over every profile we have: the sample, the
// profile texts of the test suite, and the benchmark shapes.  Each is
// compiled, its source printed and compiled again; the second file must
// give the first one's effective view, and kprofile must read the source
// without a message (but for the MENU lines it fails on purpose).
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "profile_gen.h"
#include "profile_texts.h"
#include "roundtrip.h"

namespace {

// The values the sources name as given by no profile line: none.
const std::set<std::string> kExpectedUnreachable = {};

// Gives the file's bytes unchanged, since binary mode keeps line ends from being translated on
// platforms that do so. A path that cannot be opened gives an empty string and no error, just like
// an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The files of a directory of the source tree whose names end with `suffix`, sorted.
std::vector<std::string> Files(const std::string& dir, const std::string& suffix) {
  std::vector<std::string> out;
  // `dir` is taken below K_SOURCE_DIR, and the paths returned carry that prefix, so ReadFile takes
  // them as they are. Subdirectories are not searched.
  std::string path = std::string(K_SOURCE_DIR) + "/" + dir;
  // A directory that cannot be opened gives an empty list rather than a failure. The callers
  // therefore check that they found enough: SampleProfile asserts that its list is not empty, and
  // EveryProfileOfTheTestSuite expects more than 300 texts.
  if (DIR* d = opendir(path.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      // The length test comes first because the subtraction would wrap for a name shorter than the
      // suffix. It also leaves out a name that is nothing but the suffix. For "a_test.cc" and
      // "_test.cc", 9 > 8 holds and the comparison starts at index 1.
      if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        out.push_back(path + "/" + name);
    }
    closedir(d);
  }
  // readdir promises no order. Sorting keeps the numbers of the profile texts, and which text is
  // paired with which, the same from one machine to the next.
  std::sort(out.begin(), out.end());
  return out;
}

// One profile to check. The name leads each failure message, so it must be enough to find the
// input again; the files are handed to RunRoundTrip together, in this order, as the input files of
// one compilation.
struct Input {
  std::string name;
  std::vector<std::string> files;
};

// Checks the round trip of each input; returns how many compiled.
size_t ExpectRoundTrips(const std::vector<Input>& inputs) {
  ktest::CompileRun run;
  size_t compiled = 0;
  for (const Input& in : inputs) {
    // The views borrow the strings held in `in`, which belong to the caller's vector and so
    // outlive the call below.
    std::vector<std::string_view> files(in.files.begin(), in.files.end());
    kprodump::RoundTrip t = kprodump::RunRoundTrip(run, files);
    // Without a first compiled file there is nothing to print or compare. The input is reported
    // and left out of the count, so the caller's comparison with the number of inputs fails too.
    if (!t.compiled) {
      ADD_FAILURE() << in.name << ": the compiled profile does not check";
      continue;
    }
    // Counted as soon as the first compilation checks. A later failure of the same input shows up
    // through its own expectation, not through the returned count.
    ++compiled;
    // kExpectedUnreachable is empty, so a single entry here fails the input. A value that really
    // has no profile line would have to be added to that set by its exact text.
    for (const std::string& u : t.source.unreachable)
      EXPECT_TRUE(kExpectedUnreachable.count(u)) << in.name << ": no profile line gives " << u;
    // The effective views are compared only when both compilations gave a file. Otherwise the
    // printed source is the useful evidence, so it goes into the message and the remaining checks
    // are skipped.
    if (!t.recompiled) {
      ADD_FAILURE() << in.name << ": the source does not compile into a file that checks\n" << t.source.text;
      continue;
    }
    // Comparing inside EXPECT_TRUE keeps both whole views out of the failure output. The streamed
    // part, with its call of FirstDifference, is evaluated only when the comparison fails.
    EXPECT_TRUE(t.effective == t.effectiveAgain)
        << in.name << ": " << kprodump::FirstDifference(t.effective, t.effectiveAgain) << "\n--- source ---\n"
        << t.source.text;
    // messages[0] is read only on failure, which here means that the list is not empty, so the
    // index is valid whenever it is evaluated.
    EXPECT_TRUE(t.messages.empty()) << in.name << ": kprofile says " << t.messages[0] << "\n--- source ---\n"
                                    << t.source.text;
  }
  return compiled;
}

// Values that take care to write back, each in a small profile: names and
// sections that the sections' order cannot give, values that need quotes,
// escapes or a protected "/*", lists the reading rules cut, markers of an
// expansion line shared by its keywords, and the lines kprofile only takes
// in a certain order.
TEST(SourceRoundTrip, ValuesThatNeedCare) {
  // Builds the names N10. to N45., 36 of them at five characters each with the blank. With the 11
  // characters of "EXTENSION =" the line comes to 11 + 180 = 191, one below the 192 of
  // reading::kLongestLine; another name would push it over.
  std::string manyNames = "EXTENSION =";
  for (int i = 10; i < 46; ++i) manyNames += " N" + std::to_string(i) + ".";
  // Thirty-one stops, 1 to 31. The text serves as the second input file of the tab stop case,
  // where it names extension C again after the first file gave it "5,3".
  std::string manyStops = "EXTENSION = C\nTABS =";
  for (int i = 1; i <= 31; ++i) manyStops += " " + std::to_string(i);
  // Commas matter in these lists. Adjacent string literals join into one file, while a comma
  // between them starts another input file of the same case, as in the last entry. A stray or
  // missing comma changes what is tested without a compile error.
  const std::vector<Input> cases = {
      {"an expansion whose markers only a keyword set again later gave",
       {"EXTENSION = C\nEXPAND_KEYWORD = a\\1, b\nEXPAND_KEYWORD = y, a\\1\n"}},
      {"names interleaved between sections, a name moved",
       {"EXTENSION = A B\nTABS = 4\nEXTENSION = C\nWRAP = OFF\nEXTENSION = D A\nMARGINS = 1 2 3 4\n"}},
      {"the all-extensions section between others: inherited and spread",
       {"EXTENSION = C\nEXTENSION = *\nHELPFILE = all.hlp\nWRAP = OFF\nEXTENSION = H\nWRAP = ON\n"}},
      {"a string only the all-extensions record has",
       {"EXTENSION = D\nHELPFILE = d\nEXTENSION = C\nEXTENSION = *\nBASE_EXTENSION = D\n"}},
      {"pattern flags of every form", {"EXTENSION = MAKEFILE.* *.C X. Y.* *.* .\n"}},
      {"names that fill a line, written longer", {manyNames + "\nTABS = 3\n"}},
      {"switches off, on, and off then on",
       {"EXTENSION = C\nWRAP = ON\nWRAP = OFF\nSPLIT_ALIGN_PAREN = OFF\nSPLIT_ALIGN_PAREN = ON\nSHADOW = ON\n"}},
      {"tab stops of every form",
       {"EXTENSION = A\nTABS = ,4\nEXTENSION = B\nTABS = 1,0\nEXTENSION = C\nTABS = 5,3\nEXTENSION = D\n"
        "TABS = 10 20\nEXTENSION = E\nTABS = -5\nEXTENSION = F\nTABS = 1,-7\n",
        manyStops + "\n"}},
      {"menus: a failing MENU line, a reset, quoted labels and commands",
       {"EXTENSION = C\nMENU = File\nMENUITEM = Open a file,OPENFILE\nMENU\nMENUITEM = A much longer item,X\n"
        "MENU = '  Spaced ',  'cmd, with comma'\nMENUITEM = _reset,x\nMENUITEM = \"it's, here\" , \"'q'\"\n"
        "MENU = Trailing ,CMD\nEXTENSION = H\nMENU = _RESET\nEXTENSION = M\nMENU = Only\nMENU\n"}},
      {"highlight keywords with quotes, commas, blanks and a protected comment",
       {"EXTENSION = C\nHIGHLIGHT_KEYWORD = ' lead, a,,b, c ,d\nHIGHLIGHT_KEYWORD = \"a/*b\", c\"\n"
        "ALT_HIGHLIGHT_KW = _reset,\nEXTENSION = H\nHIGHLIGHT_KEYWORD = x\n* a comment closes the run\n"
        "HIGHLIGHT_KEYWORD = 'quoted start, \"q\n"}},
      {"strings with quotes, backslashes, blanks and a protected comment",
       {"STRING HELPFILE = '  it\\'s \"quoted\"'\nSYNONYM EDIT = \\\\server\\\nSTRING PATHS = ''\n"
        "EXTENSION = C\nSTATUSTEXT = \"a/*b\"\nEOF_TEXT = 'x\"/*'\"\nTOF_TEXT =   trailing  \nPFLINE = '\\\\'\n"}},
      {"keys: empty, quoted, with blanks, shortened and not",
       {"KEY F1 =\nKEY F2 = '  two'\nKEY F3 = KEYIN x\nKEY F4 = keyin  y\nKEY = = KEYIN =\nEXTENSION = C\n"
        "KEY F5 = KEYIN z\nKEY F5 = again\nKEY S-' = \"\\\"\"\n"}},
      {"global characters that need quotes, and a NUL",
       {"LINEND_CHAR = ' '\nESCAPE_CHAR = \"'\"\nNULL_CHAR = ''\nBOOKMARKS = -1\nFN_COMPLETION = -2147483648\n"}},
      {"a settings record and a switch word holding their defaults only", {"INSERT = OFF\nCMD_WINDOWSIZE = 10\n"}},
      {"colours given twice, X colours with a protected comment",
       {"COLOUR DATA = WHITE ON REVERSE\nCOLOUR DATA = YELLOW ON BLACK\nX-COLOUR LIGHT GREY = \"a /* b\" c \n"
        "X-COLOUR BLUE = x\nX-COLOUR BLUE = y\nCOLOUR PROTECTED = BLUEISH ON RED\n",
        // Only a double quote before the '=' keeps this text's "/*" from starting a comment.
        "X-COLOUR LIGHT GREY a\"=  /* b\" c \n"}},
      {"brackets and default extensions with separators",
       {"BRACKETS = (),\\,x,\\;\nDEFAULT_EXT = ' c,,h'\nDEFAULT_EXT = a\\'b\nBRACKETS = x\\\n"},
       },
      {"an empty bracket list", {"BRACKETS = ()\nBRACKETS = ,\n"}},
      {"disks: a drive that needs no quote after the first, flags of each kind",
       {"DISK = A, '\nDISK_LINEND = CR\nDISK = B\nDISK_TABS = ON\nDISK_EA = OFF\nDISK = C\nDISK_LINEND = ASIS\n"}},
      {"an empty disk table", {"DISK = ,\n"}},
      {"a long macro line inside a text, which only the macro keyword fits on a line",
       {"EXTENSION = C\nEXPAND_KEYWORD = m\nEXPAND_MACRO = " + std::string(175, 'x') + "\nEXPAND_REPLACE = after\n"}},
      {"an OPENFILE_ID lead past its field whose end the third text is",
       // Too long for a line that writes the two texts apart.
       {"EXTENSION = C\nOPENFILE_ID = 'L\\" + std::string(90, 'A') + "BCDEFGHIJKLMNOP\\C' WORDNUM=2\n"}},
      {"indent items and input keywords",
       {"EXTENSION = C\nINDENT_KEYWORDS = ,a,,b\nUNDENT_KEYWORDS = ''\nINPUT_KEYWORDS = _reset,\n"
        "INPUT_MACRO = '  m'\nINPUT_KEYWORDS = ,\nINPUT_KEYWORDS = 'q, \"r\n",
        // Apart by single blanks they fit a line; by ", " they would not.
        "EXTENSION = C\nINPUT_KEYWORDS =" + [] {
          // Each word takes three characters with its blank, so 58 of them and the 16 of
          // "INPUT_KEYWORDS =" make 190, within the 192 a line may have. Written with ", " between
          // them they would need 17 + 116 + 114 = 247. The remainder by 10 keeps every word at two
          // characters, at the price of repeated words.
          std::string words;
          for (int i = 0; i < 58; ++i) words += " k" + std::to_string(i % 10);
          return words;
        }() + "\n"}},
      {"style words: long, empty, quoted quotes",
       {"EXTENSION = C\nSTYLEWORD = 'abcdefghijklmnopqrst' POP\nSTYLEWORD = ''\nSTYLEWORD = \"it's\" PUSH\n"
        "STYLEWORD = 'q\\'' INDENTNEXT1|UNDENTDBL\n"}},
      {"highlight tags: the letters mark, escapes, an empty list",
       {"EXTENSION = A\nHIGHLIGHT_TAGS = xA-Z,<,a\\,b\nEXTENSION = B\nHIGHLIGHT_TAGS = A-Z_x,y\nEXTENSION = C\n"
        "HIGHLIGHT_TAGS = ,\nEXTENSION = D\nHIGHLIGHT_TAGS = A-Z\n"}},
      {"expansions: markers shared by a line, renamed keywords, a hidden macro line",
       {"EXTENSION = C\nEXPAND_KEYWORD = a\\1, b\nEXPAND_REPLACE = one\nEXPAND_KEYWORD = a\\1\nEXPAND_REPLACE = two\n"
        "EXPAND_KEYWORD = x, y\nEXPAND_KEYWORD = y, x\nEXPAND_REPLACE = \\\\c and \\c and \\c\n"
        "EXPAND_KEYWORD = m\nEXPAND_REPLACE = shown\nSTRING EDIT = e\nEXPAND_MACRO = hidden\n"
        "EXPAND_KEYWORD = q\\,r\nEXPAND_MACRO = '  mac'\nEXPAND_KEYWORD = \\2x, z\nEXPAND_KEYWORD = n\n"
        "EXPAND_REPLACE = MACRO not one\nEXPAND_KEYWORD = k\nEXPAND_REPLACE = a\\\x08b\n"}},
      {"function identification: flags, columns and settings",
       {"EXTENSION = C\nFUNCTION_ID = '(' NONE, WORDNUM=2 COLUMN=-5\n"
        "FUNCTION_ID = 'A,B' REQUIRED_SET|ANY; COLUMN=5-\n"
        "FUNCTION_ID = \"it's\" MATCH, COLUMN=-3&-4 MAXLINES=0 STARTLINE=-1 NAME_OFFSET=0 NAME_LENGTH=0\n"
        "FUNCTION_ID = 'x' CANCEL, COLUMN=0&7 COLUMN=3-4\nFUNCTION_ID = 'y' OPTIONAL, COLUMN=-2&-1 COLUMN=1-1\n"}},
      {"OpenFile identification: escapes, long texts, paths",
       {"EXTENSION = C\nOPENFILE_ID = 'ABCDEFGHIJKLMNOPQRSTU\\F12345678901234567890' WORDNUM=LAST\n"
        "OPENFILE_ID = 'X\\RY\\C' WORDNUM=1 NO_BLANKS\n"
        "OPENFILE_ID = 'L\\F  \\C' WORDNUM=2 PATH='a b;c' DEFAULT_EXT=\"e x\"\n"
        "OPENFILE_ID = 'P\\Q\\F\\C' WORDNUM=-3 PATHSEARCH='Mixed\\'Case'\nOPENFILE_ID = 'T\\CU\\C' WORDNUM=0\n"
        "OPENFILE_ID = '\\F                   ' WORDNUM=1\nOPENFILE_ID = 'Z\\R' WORDNUM=1 DEFAULT_EXT=LONGEREXT\n"}},
      {"comments: escapes that need quotes, many flags, conditionals, templates",
       {"EXTENSION = C\nCOMMENT_ESCAPE = \"'\"\nCOMMENT_FORMATTING = CPP_CONDITIONAL KEEP_BLANKS CONVERT_QUICK "
        "CONVERT_ALLQUICK UPPERCASE COLSTART NO_BLOCKS IF_MODIFIED KEEP_TRAILSPACE\nCOMMENT_COLUMN = 3\n"
        "CONDITIONALS = ' a,b,c'\nCONDITIONALS = #if,#else,#endif,\nFIELDTEMPLATE = ''\nEXTENSION = H\n"
        "COMMENT_ESCAPE = \\\nFIELDTEMPLATE = 65535 P 1 U\nFONT DATA = 'Mono /* 8'\nCOMMENT_COLUMN = -1, -2\n"
        "EXTENSION = I\nCOMMENT_ESCAPE = '\"'\n"}},
      {"global strings and synonyms that fit a line only under their slot keyword alone",
       {"EDIT = " + std::string(185, 'e') + "\nPATHS = " + std::string(184, 'p') + "\nQUIT = " + std::string(185, 'q') +
        "\nSHELL_PROMPT = " + std::string(177, 's') + "\n"}},
      {"extension strings that fit a line only against the '='",
       {"EXTENSION = C\nTOF_TEXT= " + std::string(182, 't') + "\nSTATUSTEXT= " + std::string(180, 's') +
        "\nQUICK_COMMENT= " + std::string(177, 'q') + "\n"}},
      {"values holding a double quote, written in single quotes",
       {"EXTENSION = C\nOPENFILE_ID = 'COPY \\F\"' WORDNUM=2 PATHSEARCH='X Y'\nSTYLEWORD = 'b\"egin' PUSH\n"
        "OPENFILE_ID = '#include \"\\F\"' WORDNUM=2\n"}},
      {"two input files: a section continued, a menu in each",
       {"EXTENSION = C\nMENU = A\nMENUITEM = x,y\nEXPAND_KEYWORD = e\nHIGHLIGHT_KEYWORD = k\n",
        "MENUITEM = z,w\nMENU = B\nEXPAND_REPLACE = t\nHIGHLIGHT_KEYWORD = l\n"}},
  };
  // Each case has to give a file that checks, including those with lines that fail on purpose.
  EXPECT_EQ(ExpectRoundTrips(cases), cases.size());
}

// Random profiles of lines whose values mix the characters and words the
// reading rules turn on: quotes, backslashes, commas, blanks, "/*", field
// markers, escapes, _RESET.  The seed is fixed, so each run sees the same
// profiles.
std::string RandomProfile(uint32_t* seed) {
  // Draws a number from 0 to n - 1 and advances the caller's seed, so the sequence runs on from
  // one profile into the next. The unsigned product wraps at 32 bits by definition. n must not be
  // 0.
  auto next = [seed](uint32_t n) {
    *seed = *seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat quickly, the lowest one simply alternating, so the
    // bottom eight are dropped before the remainder is taken. From seed 0 the state becomes 12345,
    // the shift gives 48, and next(6) returns 0.
    return (*seed >> 8) % n;
  };
  // The blank and the comma are listed twice and so come up twice as often as other pieces.
  // Neighbours combine into further cases, such as a backslash followed by a comma. No piece may
  // hold a newline, or a value would spill into a line of its own.
  static const char* const kPieces[] = {
      "a",  "Bc", " ",   " ",   ",",   ",",   ";",  "'",  "\"", "\\", "/*", "*",  "\\1", "\\2",
      "\\c", "\\F", "\\C", "\\R", "_RESET", "A-Z", "=",  "|",  "7",  "-3", "x y", "ON", "OFF", ".",
      "\\\\", "''", "\"\"", "MACRO ", "  ", "*/",
  };
  // One to six pieces joined without a separator. n is drawn once, in the loop's initializer,
  // before any piece is.
  auto value = [&]() {
    std::string v;
    for (uint32_t i = 0, n = 1 + next(6); i < n; ++i) v += kPieces[next(sizeof kPieces / sizeof kPieces[0])];
    return v;
  };
  // Global keywords and those of an extension section are mixed, and EXTENSION itself is among
  // them, so a profile may open further sections midway. A keyword listed twice is drawn twice as
  // often.
  static const char* const kKeywords[] = {
      "STRING HELPFILE", "SYNONYM EDIT", "KEY F1", "KEY A-W", "COLOUR DATA", "X-COLOUR BLUE", "BRACKETS",
      "DEFAULT_EXT", "LINEND_CHAR", "DISK", "DISK_LINEND", "INSERT", "EXTENSION", "HELPFILE", "STATUSTEXT",
      "WRAP", "TABS", "MARGINS", "SAVE_OPTIONS", "MENU", "MENUITEM", "HIGHLIGHT_KEYWORD", "HIGHLIGHT_KEYWORD",
      "ALT_HIGHLIGHT_KW", "HIGHLIGHT_TAGS", "INDENT_KEYWORDS", "UNDENT_KEYWORDS", "INPUT_KEYWORDS",
      "INPUT_MACRO", "STYLEWORD", "EXPAND_KEYWORD", "EXPAND_REPLACE", "EXPAND_REPLACE", "EXPAND_MACRO",
      "FUNCTION_ID", "OPENFILE_ID", "COMMENT_ESCAPE", "COMMENT_FORMATTING", "CONDITIONALS", "FIELDTEMPLATE",
      "FONT DATA", "CODE_INDENT", "KEYWORD_TRANS", "BASE_EXTENSION", "FILE_PATTERN", "PFLINE", "COMMENT_COLUMN",
      "AUTO_BOOKMARKS", "CURSOR_INSERT", "DISK_TABS", "DISK_EA", "UNDO_LIMIT", "SPLIT_ALIGN_PAREN", "NULL_CHAR",
  };
  // Starting with an EXTENSION line puts one ahead of the section keywords that may follow.
  std::string profile = "EXTENSION = " + value() + "\n";
  // Gives 10 to 39 further lines.
  for (uint32_t i = 0, n = 10 + next(30); i < n; ++i) {
    std::string keyword = kKeywords[next(sizeof kKeywords / sizeof kKeywords[0])];
    std::string v = value();
    // Identification lines and style words need a quoted pattern to get anywhere.
    if (keyword == "FUNCTION_ID") v = "'" + v + "' " + (next(2) ? "ANY" : "NONE") + ", WORDNUM=" + value();
    // Puts the field marker \F between two random values, so the pattern is written with at least
    // one. With "a" and "7" the value starts as 'a\F7' WORDNUM=1. A quote among the pieces may
    // still end the pattern early.
    if (keyword == "OPENFILE_ID") v = "'" + v + "\\F" + value() + "' WORDNUM=1 " + (next(2) ? "PATH=" : "DEFAULT_EXT=") + value();
    // The opening and closing quotes are drawn separately, so about half of these lines mix them.
    // In 'a" PUSH the single quote is never closed, and the flag word becomes part of the quoted
    // text.
    if (keyword == "STYLEWORD") v = (next(2) ? "'" : "\"") + v + (next(2) ? "' POP" : "\" PUSH");
    // MENUITEM always gets a comma and a second value, MENU about half the time. The draw is made
    // only for MENU, because the other conditions are settled before it.
    if (keyword == "MENUITEM" || (keyword == "MENU" && next(2))) v += "," + value();
    // About one line in five has its value directly against the '=', which some handlers read
    // differently: the value's first blank may then end it.
    profile += keyword + (next(5) ? " = " : " =") + v + "\n";
  }
  return profile;
}

TEST(SourceRoundTrip, RandomProfilesOfTrickyValues) {
  std::vector<Input> inputs;
  // KPRODUMP_RANDOM_PROFILES and KPRODUMP_RANDOM_SEED run more, or others.
  uint32_t seed = std::getenv("KPRODUMP_RANDOM_SEED") != nullptr
                      ? static_cast<uint32_t>(std::strtoul(std::getenv("KPRODUMP_RANDOM_SEED"), nullptr, 10))
                      : 20240518;
  // Text that is not a number counts as 0. No profile is then generated, and the test passes by
  // comparing 0 with 0.
  int count = std::getenv("KPRODUMP_RANDOM_PROFILES") != nullptr ? std::atoi(std::getenv("KPRODUMP_RANDOM_PROFILES")) : 3000;
  for (int i = 0; i < count; ++i) {
    // The seed carries over, so a profile in the middle of the run depends on all the draws before
    // it and cannot be reached by its index alone.
    std::string p = RandomProfile(&seed);
    // The whole text goes into the name, so a failure shows the profile itself, which can then be
    // kept as a case of ValuesThatNeedCare.
    inputs.push_back({"random profile:\n" + p, {p}});
  }
  // Equality demands a file that checks from every random profile, whatever its lines hold.
  EXPECT_EQ(ExpectRoundTrips(inputs), inputs.size());
}

TEST(SourceRoundTrip, SampleProfile) {
  std::vector<Input> inputs;
  for (const std::string& f : Files("examples", ".def")) inputs.push_back({f, {ReadFile(f)}});
  // Without this the test would pass on an empty or misplaced directory, since 0 inputs would give
  // 0 compiled ones.
  ASSERT_FALSE(inputs.empty());
  EXPECT_EQ(ExpectRoundTrips(inputs), inputs.size());
}

// The profiles and profile texts of the tests, alone and, as the fuzzers'
// seeds take them, every seventh with the next one as two input files.
TEST(SourceRoundTrip, EveryProfileOfTheTestSuite) {
  std::vector<std::string> texts;
  for (const char* dir : {"compiler/testdata", "tests/e2e"})
    for (const std::string& f : Files(dir, ".def")) texts.push_back(ReadFile(f));
  // The test sources are read as text and ProfileTexts picks the profiles out of them.
  // tools/kprodump is in the list, so this file is scanned as well. A new directory with tests has
  // to be added here by hand.
  for (const char* dir : {"compiler/image", "compiler/handlers", "compiler/dispatch", "compiler/diagnostics",
                          "compiler/program", "language", "tools/kprodump", "utillib"})
    for (const std::string& f : Files(dir, "_test.cc"))
      for (std::string& t : ktest::ProfileTexts(ReadFile(f))) texts.push_back(std::move(t));
  std::vector<Input> inputs;
  for (size_t i = 0; i < texts.size(); ++i) {
    // Only the first 300 characters go into the name; the index identifies the rest.
    inputs.push_back({"profile text " + std::to_string(i) + ":\n" + texts[i].substr(0, 300), {texts[i]}});
    // Pairs texts 0 and 1, 7 and 8, 14 and 15, and so on. The second condition keeps a last text
    // without a successor from being paired past the end.
    if (i % 7 == 0 && i + 1 < texts.size())
      inputs.push_back({"profile texts " + std::to_string(i) + " and " + std::to_string(i + 1), {texts[i], texts[i + 1]}});
  }
  // A floor against losing inputs unnoticed, for example when a directory moves or the texts are
  // no longer recognized. The comparison of counts below would not show that, as both sides would
  // shrink together.
  EXPECT_GT(texts.size(), 300u);
  EXPECT_EQ(ExpectRoundTrips(inputs), inputs.size());
}

// Every benchmark shape at the size of its instruction-count comparison,
// and the name table full.
TEST(SourceRoundTrip, BenchmarkShapes) {
  std::vector<Input> inputs;
  for (const kbench::Shape& s : kbench::ProfileShapes())
    inputs.push_back({std::string(s.name) + " " + std::to_string(s.ratioSize), {s.generate(s.ratioSize)}});
  const kbench::Shape* names = kbench::FindShape("names");
  // An assertion rather than an expectation, because the pointer is dereferenced next and the test
  // must stop here if the shape is gone or renamed.
  ASSERT_NE(names, nullptr);
  inputs.push_back({"names 1065", {names->generate(1065)}});
  EXPECT_EQ(ExpectRoundTrips(inputs), inputs.size());
}

}  // namespace
