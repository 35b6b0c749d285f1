// Code 4: the file named on the current line, found through the OpenFile
// paths or handed to the editor as "K =name".
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host.h"
#include "k2utils.h"

namespace {

using Strings = std::vector<std::string>;

struct Search {
  std::optional<std::string> paths;  // EditorState.openFilePaths
  std::map<std::string, std::string> env;
  Strings existing;
};

// Runs code 4 on `line` with the cursor at `cursor`; returns the calls
// without the WordStart and CompareWord queries.
Strings Open(const std::string& line, int cursor, const Search& setup = {}) {
  khost::Host host;
  host.AddFile("a.c", {line});
  host.state()->cursorColumn = cursor;
  if (setup.paths) host.state()->openFilePaths = host.Keep(*setup.paths);
  for (const auto& [name, value] : setup.env) host.SetEnv(name, value);
  for (const std::string& path : setup.existing) host.AddExistingFile(path);
  EXPECT_EQ(host.Call(UTIL_OPEN_FILE), 1);
  EXPECT_EQ(host.Lines(host.current()), Strings{line}) << "the line itself is not changed";
  return host.Calls({"WordStart", "CompareWord"});
}

std::string K(const std::string& text) { return "RunCommand(" + khost::Quote("K " + text) + ", 1)"; }
std::string Q(const std::string& path) { return "QueryFile(" + khost::Quote(path) + ")"; }
std::string E(const std::string& name) { return "GetEnv(" + khost::Quote(name) + ")"; }

const Search kInclude = {"INCLUDE", {{"INCLUDE", "c:\\a;c:\\b\\"}}, {"c:\\b\\stdio.h", "c:\\a\\sys\\types.h"}};

TEST(OpenFile, NameOfTheLine) {
  struct Case {
    const char* line;
    int cursor;
    Strings calls;
  } cases[] = {
      // Include lines, whatever the cursor.
      {"#include \"stdio.h\"", 0, {E("INCLUDE"), Q("c:\\a\\stdio.h"), Q("c:\\b\\stdio.h"), K("c:\\b\\stdio.h")}},
      {"  #include <sys\\types.h>", 30, {E("INCLUDE"), Q("c:\\a\\sys\\types.h"), K("c:\\a\\sys\\types.h")}},
      {"#include 'missing.h' /* x */", 25,
       {E("INCLUDE"), Q("c:\\a\\missing.h"), Q("c:\\b\\missing.h"), K("=missing.h")}},
      {"!include <rules.mak>", 0, {E("INCLUDE"), Q("c:\\a\\rules.mak"), Q("c:\\b\\rules.mak"), K("=rules.mak")}},
      // Unquoted: the name starts at the word itself.
      {"rcinclude dialog.dlg", 3, {E("INCLUDE"), Q("c:\\a\\dialog.dlg"), Q("c:\\b\\dialog.dlg"), K("=dialog.dlg")}},
      {"rcinclude \"dialog.dlg\"", 3, {E("INCLUDE"), Q("c:\\a\\dialog.dlg"), Q("c:\\b\\dialog.dlg"), K("=dialog.dlg")}},
      // Nothing after the keyword: the editor is asked for "K =" at once.
      {"#include", 0, {K("=")}},
      {"   #include   ", 2, {K("=")}},
      {"#include \"\"", 0, {K("=")}},
      // A full path under the cursor is opened without a search.
      {" copy a:\\x.txt here", 8, {K("a:\\x.txt")}},
      {"#include \"c:\\inc\\io.h\"", 0, {K("c:\\inc\\io.h")}},
      // The name under the cursor.
      {"open foo.c now", 7, {E("INCLUDE"), Q("c:\\a\\foo.c"), Q("c:\\b\\foo.c"), K("=foo.c")}},
      {"open foo.c", 10, {E("INCLUDE"), Q("c:\\a\\foo.c"), Q("c:\\b\\foo.c"), K("=foo.c")}},   // at the end
      {"stdio.h and more", 3, {E("INCLUDE"), Q("c:\\a\\stdio.h"), Q("c:\\b\\stdio.h"), K("c:\\b\\stdio.h")}},
      {" stdio.h", 4, {E("INCLUDE"), Q("c:\\a\\stdio.h"), Q("c:\\b\\stdio.h"), K("c:\\b\\stdio.h")}},
      {"(foo.c)", 2, {E("INCLUDE"), Q("c:\\a\\foo.c"), Q("c:\\b\\foo.c"), K("=foo.c")}},
      {"a.c b.c", 3, {E("INCLUDE"), Q("c:\\a\\b.c"), Q("c:\\b\\b.c"), K("=b.c")}},  // cursor on the blank
      {"a.c b.c", 0, {E("INCLUDE"), Q("c:\\a\\a.c"), Q("c:\\b\\a.c"), K("=a.c")}},
      // The cursor beyond the line: the name at the first non-blank.
      {"   foo.c bar.c", 40, {E("INCLUDE"), Q("c:\\a\\foo.c"), Q("c:\\b\\foo.c"), K("=foo.c")}},
      {"   foo.c bar.c", -1, {E("INCLUDE"), Q("c:\\a\\foo.c"), Q("c:\\b\\foo.c"), K("=foo.c")}},
      // Nothing to name: no search.
      {"", 0, {K("=")}},
      {"", 5, {K("=")}},
      {"      ", 2, {K("=")}},
      {"      ", 10, {K("=")}},
      {"a + b", 2, {K("=")}},
      // A colon as the third character: nothing at all.
      {"ab: foo.c", 5, {}},
      {"ab:", 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Open(c.line, c.cursor, kInclude), c.calls) << c.line << " @" << c.cursor;
}

TEST(OpenFile, KeywordsAreTriedInOrderWithTheirLengths) {
  khost::Host host;
  host.AddFile("a.c", {"  foo.c"});
  host.state()->cursorColumn = 3;
  host.Call(UTIL_OPEN_FILE);
  EXPECT_EQ(host.calls(), (Strings{"WordStart(\"  foo.c\", -1)",
                                   "CompareWord(\"foo.c\", \"#include\", 8)",
                                   "CompareWord(\"foo.c\", \"!include\", 8)",
                                   "CompareWord(\"foo.c\", \"rcinclude\", 9)",
                                   "RunCommand(\"K =foo.c\", 1)"}));
}

TEST(OpenFile, SearchThroughThePathVariables) {
  struct Case {
    const char* what;
    Search setup;
    Strings calls;
  } cases[] = {
      {"no OpenFile paths", {std::nullopt, {{"INCLUDE", "c:\\a"}}, {"c:\\a\\x.h"}}, {K("=x.h")}},
      {"variables in order, unset ones passed over",
       {"NOTSET;INCLUDE  LIB", {{"INCLUDE", "c:\\a"}, {"LIB", "d:\\lib;e:\\"}}, {"e:\\x.h"}},
       {E("NOTSET"), E("INCLUDE"), Q("c:\\a\\x.h"), E("LIB"), Q("d:\\lib\\x.h"), Q("e:\\x.h"), K("e:\\x.h")}},
      {"the first hit ends the search",
       {"INCLUDE;LIB", {{"INCLUDE", "c:\\a;c:\\b"}, {"LIB", "d:\\"}}, {"c:\\a\\x.h", "c:\\b\\x.h", "d:\\x.h"}},
       {E("INCLUDE"), Q("c:\\a\\x.h"), K("c:\\a\\x.h")}},
      {"empty directories and separators name nothing",
       {" ;INCLUDE; ", {{"INCLUDE", ";c:\\a;;c:\\b;"}}, {}},
       {E("INCLUDE"), Q("c:\\a\\x.h"), Q("c:\\b\\x.h"), K("=x.h")}},
      {"a variable name of 80 characters is skipped",
       {std::string(80, 'V') + " INCLUDE", {{std::string(80, 'V'), "z:\\"}, {"INCLUDE", "c:\\a"}}, {}},
       {E("INCLUDE"), Q("c:\\a\\x.h"), K("=x.h")}},
  };
  for (const Case& c : cases) EXPECT_EQ(Open("#include <x.h>", 0, c.setup), c.calls) << c.what;
}

// The editor's buffers: "K =" and a name in 80 bytes, "K " and a found path in
// 136.  What does not fit is never cut into another name; it is left out.
TEST(OpenFile, LongNamesAreNeverCut) {
  const std::string n76(72, 'n'), n77(73, 'n');  // with ".txt": 76 and 77 characters
  const std::string name76 = n76 + ".txt", name77 = n77 + ".txt";
  EXPECT_EQ(Open("#include \"" + name76 + "\"", 0), Strings{K("=" + name76)});
  EXPECT_EQ(Open("#include \"" + name77 + "\"", 0), Strings{}) << "\"K =\" and 77 characters need 81 bytes";

  const std::string full77 = "c:\\" + std::string(70, 'p') + ".txt";  // 77 characters
  EXPECT_EQ(Open(full77, 5), Strings{K(full77)});
  EXPECT_EQ(Open(full77 + "x", 5), Strings{}) << "a full path of 78 characters";

  // A found path of 133 characters fits, 134 does not: that directory is passed over.
  const std::string dir129(129, 'd'), dir130(130, 'd');  // + "\x.h": 133 and 134 characters
  Search setup{"INCLUDE", {{"INCLUDE", dir130 + ";" + dir129}}, {dir130 + "\\x.h", dir129 + "\\x.h"}};
  EXPECT_EQ(Open("#include <x.h>", 0, setup), (Strings{E("INCLUDE"), Q(dir129 + "\\x.h"), K(dir129 + "\\x.h")}));

  // A long name that is not found anywhere and does not fit "K =" runs nothing.
  const std::string name100(100, 'm');
  Search search{"INCLUDE", {{"INCLUDE", "c:\\a"}}, {}};
  EXPECT_EQ(Open(name100, 3, search), (Strings{E("INCLUDE"), Q("c:\\a\\" + name100)}));
  // ... but it is opened where it is found.
  search.existing = {"c:\\a\\" + name100};
  EXPECT_EQ(Open(name100, 3, search), (Strings{E("INCLUDE"), Q("c:\\a\\" + name100), K("c:\\a\\" + name100)}));
}

TEST(OpenFile, FileNameCharactersComeFromTheCharacterClasses) {
  khost::Host host;
  host.SetFileNameChars("abcdefghijklmnopqrstuvwxyz.");  // no "\": the path ends at it
  host.AddFile("a.c", {"#include <sys\\types.h>"});
  host.Call(UTIL_OPEN_FILE);
  EXPECT_EQ(host.Calls({"WordStart", "CompareWord"}), Strings{K("=sys")});
}

}  // namespace
