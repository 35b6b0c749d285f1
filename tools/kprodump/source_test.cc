// The lines the source view writes for values whose form is easy to get
// wrong, compared whole: a printer that picks another form for one of them,
// or none, fails here even where the round trip still holds.
#include "source_writer.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "hexdiff.h"
#include "roundtrip.h"
#include "test_profile.h"

namespace {

// Compares with a checked-in text; KPRODUMP_UPDATE_GOLDEN=1 rewrites it.
void ExpectGolden(const std::string& name, const std::string& actual) {
  std::string path = std::string(KPRODUMP_TESTDATA) + "/" + name;
  if (std::getenv("KPRODUMP_UPDATE_GOLDEN") != nullptr) std::ofstream(path, std::ios::binary) << actual;
  std::string expected;
  ASSERT_TRUE(testsupport::ReadFile(path, &expected)) << "missing " << path;
  EXPECT_TRUE(testsupport::BytesEqual(expected, actual)) << name;
}

// The source without its opening comment line.
std::string Body(const std::string& source) { return source.substr(source.find('\n') + 1); }

struct Case {
  const char* what;
  std::string profile;
  std::string source;  // as printed, after the opening comment
};

std::string Longest(const std::string& keyword) {
  // A line of exactly 192 characters, the longest the printer writes.
  return keyword + " = " + std::string(192 - keyword.size() - 3, 'x');
}

TEST(SourceLines, FormsOfValuesThatTakeCare) {
  const Case cases[] = {
      {"a line of the longest length", Longest("STRING HELPFILE") + "\n",
       "\n* Strings and synonyms\n" + Longest("STRING HELPFILE") + "\n"},
      {"menu labels with a quote second, commands that start with a comma, '*' or a comment",
       "EXTENSION = C\nMENU = '\"q'\nMENUITEM = '\"r',CMD\nMENU = x\"y\nMENUITEM = Open,',x'\nMENUITEM = Two,'*x'\n"
       "MENUITEM = '*',*\nKEY F1 = ',a'\nKEY F2 = *b\nKEY F3 = '*/c'\n",
       "\nEXTENSION = C\nKEY F1 = ,a\nKEY F2 = *b\nKEY F3 = */c\nMENU = '\"q'\nMENUITEM = '\"r',CMD\n"
       "MENU = x\"y\nMENUITEM = Open,,x\nMENUITEM = Two,*x\nMENUITEM = *,*\n"},
      {"style words of 16 characters, and longer ones cut to them",
       "EXTENSION = C\nSTYLEWORD = 'abcdefghijklmnop' POP\nSTYLEWORD = 'ABCDEFGHIJKLMNOPQ' PUSH\n"
       "STYLEWORD = 'abcdefghijklmno' POP\n",
       "\nEXTENSION = C\nSTYLEWORD = \"abcdefghijklmnop\" POP\nSTYLEWORD = \"ABCDEFGHIJKLMNOP\" PUSH\n"
       "STYLEWORD = \"abcdefghijklmno\" POP\n"},
      {"OpenFile DEFAULT_EXT values of 7, 8 and 9 characters",
       "EXTENSION = C\nOPENFILE_ID = 'X\\F' WORDNUM=1 DEFAULT_EXT=ABCDEFG\n"
       "OPENFILE_ID = 'Y\\F' WORDNUM=1 DEFAULT_EXT=ABCDEFGH\nOPENFILE_ID = 'Z\\F' WORDNUM=1 DEFAULT_EXT=ABCDEFGHI\n",
       "\nEXTENSION = C\nOPENFILE_ID = \"X\\F\" WORDNUM=1 DEFAULT_EXT=ABCDEFG\n"
       "OPENFILE_ID = \"Y\\F\" WORDNUM=1 DEFAULT_EXT=ABCDEFGH\nOPENFILE_ID = \"Z\\F\" WORDNUM=1 DEFAULT_EXT=ABCDEFGH\n"},
      {"a function identification pattern that ends with a backslash",
       "EXTENSION = C\nFUNCTION_ID = 'ab\\\\' NONE, WORDNUM=2\nFUNCTION_ID = '(' ANY, WORDNUM=1 COLUMN=3\n",
       "\nEXTENSION = C\nFUNCTION_ID = \"AB\\\\\" NONE, WORDNUM=2\nFUNCTION_ID = \"(\" ANY, WORDNUM=1 COLUMN=3\n"},
      {"expansion keywords that borrow a line and share markers",
       "EXTENSION = C\nEXPAND_KEYWORD = a\\1, b\nEXPAND_REPLACE = one\nEXPAND_KEYWORD = a\\1\nEXPAND_REPLACE = two\n"
       "EXPAND_KEYWORD = x, y\nEXPAND_KEYWORD = y, x\nEXPAND_REPLACE = \\\\c and \\c and \\c\n",
       "\nEXTENSION = C\nEXPAND_KEYWORD = A\\1, B\nEXPAND_REPLACE = one\nEXPAND_KEYWORD = A\\1\nEXPAND_REPLACE = two\n"
       "EXPAND_KEYWORD = X, Y\nEXPAND_REPLACE = \\\\c and \\c and \\c\n"},
      {"a synonym that fits only under its slot keyword, an extension string only against the '='",
       "EDIT = " + std::string(185, 'e') + "\nSYNONYM QUIT = q\nEXTENSION = C\nTOF_TEXT= " + std::string(182, 't') +
           "\nEOF_TEXT= e\n",
       "\n* Strings and synonyms\nEDIT = " + std::string(185, 'e') + "\nSYNONYM QUIT = q\n\nEXTENSION = C\nEOF_TEXT = e\nTOF_TEXT= " +
           std::string(182, 't') + "\n"},
      {"comma lists written against the '='",
       // Only a double quote after the value's first blank keeps its "/*" from starting a comment.
       "DEFAULT_EXT =a\"b/*c \"\nEXTENSION = C\nCONDITIONALS =#if,#el\"se,#end/*x \"\n",
       "\n* Colours\nDEFAULT_EXT =a\"b/*c \"\n\nEXTENSION = C\nCONDITIONALS =#if,#el\"se,#end/*x \"\n"},
  };
  ktest::CompileRun run;
  for (const Case& c : cases) {
    kprodump::RoundTrip t = kprodump::RunRoundTrip(run, {c.profile});
    ASSERT_TRUE(t.compiled) << c.what;
    EXPECT_TRUE(testsupport::BytesEqual(c.source, Body(t.source.text))) << c.what << "\n" << Body(t.source.text);
    EXPECT_TRUE(t.Holds()) << c.what;
  }
}

}  // namespace

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Where two texts differ: the lines between their common start and end,
// "-" those of `before`, "+" those of `after`.
std::string Changed(const std::string& before, const std::string& after) {
  std::vector<std::string> a = Lines(before), b = Lines(after);
  size_t head = 0, tail = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  std::string out;
  for (size_t i = head; i + tail < a.size(); ++i) out += "-" + a[i] + "\n";
  for (size_t i = head; i + tail < b.size(); ++i) out += "+" + b[i] + "\n";
  return out;
}

// A file no compiler wrote: lower-case text where the compiler upper-cases,
// removed lists, a menu title without its padding blanks.  What no line
// gives is named in a comment; the rest is written as for any file.
TEST(SourceLines, HandMadeFile) {
  kpro::testing::Layout at;
  std::string data = kpro::testing::ValidProfile(&at);
  kpro::Profile p;
  std::vector<kpro::Problem> problems;
  ASSERT_TRUE(p.Load(data, &problems));
  ExpectGolden("fixture.source", kprodump::PrintSource(p).text);

  // One text changed in place: the lines of the source that change.
  struct Change {
    const char* what;
    std::string from, to;
    std::string lines;  // Changed(source before, source after)
  } const changes[] = {
      {"a menu title without its padding blanks", std::string(" File \0", 7), std::string("[File]\0", 7),
       "-MENU = File\n-MENUITEM = Open,OPENFILE\n+* kprodump: no profile line gives the menu label \"[File]\"\n"},
      {"a lower-case OpenFile path, which the compiler upper-cases", "C:\\INC", "c:\\inc",
       "-OPENFILE_ID = \"\\F\" WORDNUM=0 PATH=C:\\INC\n"
       "+* kprodump: no profile line gives OPENFILE_ID lead \"\" second \"\" third \"\"\n"},
      {"a lower-case function pattern", std::string("(\0", 2), std::string("f\0", 2),
       "-FUNCTION_ID = \"(\" ANY, WORDNUM=0 COLUMN=1&1 MAXLINES=0 STARTLINE=0 NAME_OFFSET=0 NAME_LENGTH=0\n"
       "+* kprodump: no profile line gives FUNCTION_ID \"f\"\n"},
  };
  const std::string before = kprodump::PrintSource(p).text;
  for (const Change& c : changes) {
    std::string changed = data;
    size_t at = changed.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.what;
    changed.replace(at, c.from.size(), c.to);
    ASSERT_TRUE(p.Load(changed, &problems)) << c.what;
    EXPECT_EQ(Changed(before, kprodump::PrintSource(p).text), c.lines) << c.what;
  }
}

}  // namespace
