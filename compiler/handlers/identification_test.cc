// FUNCTION_ID and OPENFILE_ID: the entries of the list records, their
// strings, the failures and the all-extensions section: whole compiled files.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compile_fixture.h"
#include "expected_layout.h"
#include "hexdiff.h"

using namespace klayout;

namespace {

using testing_kprofile::AppendNameTable;
using testing_kprofile::Bytes;
using testing_kprofile::Compile;
using testing_kprofile::ExtRecord;
using testing_kprofile::LineMessages;
using testsupport::BytesEqual;

struct FunctionEntry {
  uint32_t flags = 0;
  uint32_t pattern = 0;  // file offset of the pattern text
  std::string text;      // the pattern, for its length
  int32_t wordNum = 0;
  int32_t column1 = -1;
  int32_t column2 = -1;
  int32_t maxLines = -1;
  int32_t startLine = 1;
  int32_t nameOffset = -99;
  int32_t nameLength = -1;
};

// A FUNCTION_ID list record; returns the offset of its first entry.
uint32_t FunctionList(Bytes& b, const std::vector<FunctionEntry>& entries) {
  b.Fill();
  uint32_t n = static_cast<uint32_t>(entries.size());
  b.U8(kTagList).Zero(3).U32((n + 1) * 40 + 16).U32(n + 1);
  uint32_t first = static_cast<uint32_t>(b.size());
  for (const FunctionEntry& e : entries) {
    uint32_t at = static_cast<uint32_t>(b.size());
    b.U32(e.flags).U32(e.pattern - at).U32(static_cast<uint32_t>(e.text.size()));
    for (int32_t v : {e.wordNum, e.column1, e.column2, e.maxLines, e.startLine, e.nameOffset, e.nameLength}) {
      b.U32(static_cast<uint32_t>(v));
    }
  }
  b.Zero(40).Zero(4);
  return first;
}

// A pattern string record; returns the offset of its text.
uint32_t String(Bytes& b, const std::string& text) {
  uint32_t at = static_cast<uint32_t>(b.size()) + 1;
  b.U8(kTagString).Text(text);
  return at;
}

struct OpenFileEntry {
  std::string lead, second, third, extension;
  uint32_t flags = 1;
  uint32_t path = 0;  // file offset of the path text, 0 none
  int32_t wordNum = 0;
};

std::string Field(const std::string& text, size_t width) {
  std::string f = text.substr(0, width);
  f.resize(width, '\0');
  return f;
}

uint32_t OpenFileList(Bytes& b, const std::vector<OpenFileEntry>& entries) {
  b.Fill();
  uint32_t n = static_cast<uint32_t>(entries.size());
  b.U8(kTagList).Zero(3).U32((n + 1) * 80 + 16).U32(n + 1);
  uint32_t first = static_cast<uint32_t>(b.size());
  for (const OpenFileEntry& e : entries) {
    uint32_t at = static_cast<uint32_t>(b.size());
    b.Raw(Field(e.lead, 16)).Raw(Field(e.second, 16)).Raw(Field(e.third, 16)).Raw(Field(e.extension, 8));
    b.U32(e.flags).U32(static_cast<uint32_t>(e.lead.size())).U32(static_cast<uint32_t>(e.second.size()));
    b.U32(static_cast<uint32_t>(e.third.size())).U32(e.path != 0 ? e.path - at : 0);
    b.U32(static_cast<uint32_t>(e.wordNum));
  }
  b.Zero(80).Zero(4);
  return first;
}

using testing_kprofile::WithExtensionC;

FunctionEntry F(const std::string& text, uint32_t flags) {
  FunctionEntry e;
  e.text = text;
  e.flags = flags;
  return e;
}

// The whole file of a C section holding the one function entry.
std::string WithFunctionEntry(FunctionEntry e) {
  Bytes b;
  b.Header();
  e.pattern = String(b, e.text);
  uint32_t first = FunctionList(b, {e});
  ExtRecord rec;
  rec.Set32(kExtFunctionIdList, first);
  return WithExtensionC(b, rec);
}

TEST(FunctionId, Entries) {
  struct Case {
    std::string value;
    FunctionEntry entry;
  };
  auto with = [](FunctionEntry e, auto set) {
    set(e);
    return e;
  };
  const Case cases[] = {
      {"'(' ANY, WORDNUM=2 NAME_LENGTH=8", with(F("(", 1), [](auto& e) { e.wordNum = 2, e.nameLength = 8; })},
      {"'(' ANY; WORDNUM=2", with(F("(", 1), [](auto& e) { e.wordNum = 2; })},
      // The comma comes first: the semicolon ends the flag words, WORDNUM is not read.
      {"'(' ANY; WORDNUM=2, STARTLINE=3", with(F("(", 1), [](auto& e) { e.startLine = 3; })},
      {"'(' NONE, WORDNUM=2", with(F("(", 0), [](auto& e) { e.wordNum = 2; })},
      {"'X' REQUIRED_SET, WORDNUM=1", with(F("X", 0x20), [](auto& e) { e.wordNum = 1; })},
      {"'X' NO_DUPES, WORDNUM=1", with(F("X", 0x80), [](auto& e) { e.wordNum = 1; })},
      {"'X' OPTIONAL PREVIOUS REQUIRED, WORDNUM=1", with(F("X", 0x910), [](auto& e) { e.wordNum = 1; })},
      {"'proc' any|ignore match, maxlines=5;name_offset=-2",
       with(F("PROC", 0x409), [](auto& e) { e.maxLines = 5, e.nameOffset = -2; })},
      {"'(' ANY, WORDNUM= 2", with(F("(", 1), [](auto& e) { e.wordNum = 2; })},
      {"'(' ANY,", F("(", 1)},
      {"'(' ANY, COLUMN=5", with(F("(", 1), [](auto& e) { e.column1 = 4; })},
      {"'(' ANY, COLUMN=5&9", with(F("(", 1), [](auto& e) { e.column1 = 4, e.column2 = 8; })},
      {"'(' ANY, COLUMN=5-9", with(F("(", 0x201), [](auto& e) { e.column1 = 4, e.column2 = 8; })},
      {"'(' ANY, COLUMN=0", with(F("(", 1), [](auto& e) { e.column1 = 0; })},
      {"'(' ANY, COLUMN=5-", with(F("(", 0x201), [](auto& e) { e.column1 = 4, e.column2 = 0; })},
      {"'(' ANY, COLUMN=-5", with(F("(", 0x201), [](auto& e) { e.column1 = 0, e.column2 = 4; })},
      {"\"a'b\" ANY, WORDNUM=1", with(F("A'B", 1), [](auto& e) { e.wordNum = 1; })},
      // An escaped quote: the pattern is the text the quotes enclose.
      {"'it\\'s' ANY, WORDNUM=1", with(F("IT'S", 1), [](auto& e) { e.wordNum = 1; })},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    auto r = Compile("EXTENSION = C\nFUNCTION_ID = " + k.value + "\n");
    EXPECT_EQ(LineMessages(r.messages), "");
    EXPECT_TRUE(BytesEqual(WithFunctionEntry(k.entry), r.output));
  }
}

TEST(FunctionId, FailuresWriteNothing) {
  struct Case {
    std::string value;
    std::string message;
  } const cases[] = {
      {"'(' , WORDNUM=2", ""},           // a blank alone: a separator after the last flag word
      {"'(',WORDNUM=2", ""},             // the comma right after the quote is not looked at
      {"'(' ANY, WORDNUM = 2", ""},      // a setting without '='
      {"'(' ANY, WORDNUM=", ""},         // an empty value
      {"'(' ANY WORDNUM=2", ""},         // neither comma nor semicolon
      {"'(' BOGUS, WORDNUM=2", ""},
      {"'' ANY, WORDNUM=1", ""},         // an empty pattern would end the list
      {"'('", ""},                       // the closing quote ends the line
      {"( ANY, WORDNUM=1", "Function ID pattern ( ANY, WORDNUM=1 must be quoted\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    std::string line = "FUNCTION_ID = " + k.value;
    auto r = Compile("EXTENSION = C\n" + line + "\n");
    EXPECT_EQ(LineMessages(r.messages),
              k.message + "Syntax error in function identification line:\n  " + line + "\n");
    Bytes b;
    b.Header();
    EXPECT_TRUE(BytesEqual(WithExtensionC(b, ExtRecord()), r.output));
  }
  auto r = Compile("FUNCTION_ID = '(' ANY, WORDNUM=1\n");
  EXPECT_EQ(LineMessages(r.messages),
            "File extension-specific function ID definition line found before extension\n"
            "Syntax error in function identification line:\n  FUNCTION_ID = '(' ANY, WORDNUM=1\n");
}

TEST(FunctionId, UnrecognisedSettingAndReset) {
  auto r = Compile(
      "EXTENSION = C\n"
      "FUNCTION_ID = '(' ANY, WORDNUM=1\n"
      "FUNCTION_ID = _RESET\n"
      "FUNCTION_ID = 'x' ANY, size=3 WORDNUM=4\n");
  EXPECT_EQ(LineMessages(r.messages), "Unrecognised function ID keyword SIZE\n");
  Bytes b;
  b.Header();
  String(b, "(");
  FunctionEntry x = F("X", 1);
  x.pattern = String(b, "X");
  x.wordNum = 4;
  uint32_t first = FunctionList(b, {x});
  ExtRecord rec;
  rec.Set32(kExtFunctionIdList, first);
  EXPECT_TRUE(BytesEqual(WithExtensionC(b, rec), r.output));
}

// A setting's value ends at its separator: a value of white space alone
// reads as 0, though digits follow the blank after it.
TEST(FunctionId, ValueEndsAtItsSeparator) {
  struct Case {
    std::string settings;
    FunctionEntry entry;
  };
  FunctionEntry wordNum = F("(", 1), column = F("(", 1), nameLength = F("(", 1);
  column.column1 = 0;
  nameLength.nameLength = 0;
  const Case cases[] = {
      {"WORDNUM=\v 7=1", wordNum},
      {"COLUMN=\v 7=1", column},
      {"NAME_LENGTH=\r 7=1", nameLength},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.settings);
    auto r = Compile("EXTENSION = C\nFUNCTION_ID = '(' ANY, " + k.settings + "\n");
    EXPECT_EQ(LineMessages(r.messages), "Unrecognised function ID keyword 7\n");
    EXPECT_TRUE(BytesEqual(WithFunctionEntry(k.entry), r.output));
  }
}

OpenFileEntry O(const std::string& lead, const std::string& second, const std::string& third, uint32_t flags,
                int32_t wordNum) {
  OpenFileEntry e;
  e.lead = lead;
  e.second = second;
  e.third = third;
  e.flags = flags;
  e.wordNum = wordNum;
  return e;
}

TEST(OpenFileId, Entries) {
  struct Case {
    std::string value;
    OpenFileEntry entry;
    std::string path;  // the path string, empty for none
  };
  auto ext = [](OpenFileEntry e, const std::string& extension) {
    e.extension = extension;
    return e;
  };
  const Case cases[] = {
      {"'#INCLUDE \\F' WORDNUM=2", O("#INCLUDE ", "", "", 1, 2), ""},
      {"'#include <\\F>' WORDNUM=LAST", O("#INCLUDE <", ">", "", 1, -1), ""},
      // The blank between \F and \C is both the second and the third text.
      {"'COPY \\F \\C' WORDNUM=2", O("COPY ", " ", " ", 1 | 4, 2), ""},
      {"'X\\R' WORDNUM=1", O("X", "X", "", 1 | 8, 1), ""},
      {"'X\\C' WORDNUM=1", O("X", "", "X", 1, 1), ""},
      // Two escapes next to each other: the empty text between them is the second and the third.
      {"'X\\F\\C' WORDNUM=1", O("X", "", "", 1, 1), ""},
      {"'X\\C\\F.H' WORDNUM=1", O("X", ".H", "X", 1, 1), ""},
      {"'\\X\\F' WORDNUM=1", O("\\X", "", "", 1, 1), ""},  // \X is no escape
      {"'abcdefghijklmnopqrst\\F' WORDNUM=1", O("ABCDEFGHIJKLMNOPQRST", "", "", 1, 1), ""},
      {"'A\\F' WORDNUM=1 DEFAULT_EXT=hpp NO_BLANKS", ext(O("A", "", "", 1 | 0x10, 1), "HPP"), ""},
      {"'A\\F' NO_BLANKS,DEFAULT_EXT=longextension;WORDNUM=3", ext(O("A", "", "", 1 | 0x10, 3), "LONGEXTENSION"),
       ""},
      {"'X\\F' WORDNUM=1 PATHSEARCH='Include'", O("X", "", "", 1 | 2, 1), "Include"},
      {"'X\\F' WORDNUM=1 PATH='c:\\inc'", O("X", "", "", 1, 1), "C:\\INC"},
      {"'X\\F' PATH c:\\inc WORDNUM=1", O("X", "", "", 1, 1), "C:\\INC"},
      // An escaped quote in the pattern: PATHSEARCH still reads its own text as written.
      {"'a\\'b\\F' WORDNUM=1 PATHSEARCH=\"Mixed Case\"", O("A'B", "", "", 1 | 2, 1), "Mixed Case"},
      // Two backslashes before the closing quote stay and close nothing early, in the line and in the copy.
      {"'X\\F\\\\' WORDNUM=1 PATHSEARCH='Inc'", O("X", "\\\\", "", 1 | 2, 1), "Inc"},
      {"'X\\F' PATH='a\\\\' WORDNUM=1 PATHSEARCH='Inc'", O("X", "", "", 1 | 2, 1), "Inc"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    auto r = Compile("EXTENSION = C\nOPENFILE_ID = " + k.value + "\n");
    EXPECT_EQ(LineMessages(r.messages), "");
    Bytes b;
    b.Header();
    OpenFileEntry e = k.entry;
    if (!k.path.empty()) e.path = String(b, k.path);
    uint32_t first = OpenFileList(b, {e});
    ExtRecord rec;
    rec.Set32(kExtOpenFileIdList, first);
    EXPECT_TRUE(BytesEqual(WithExtensionC(b, rec), r.output));
  }
}

TEST(OpenFileId, FailuresWriteNothing) {
  struct Case {
    std::string value;
    std::string message;
  } const cases[] = {
      {"'#INCLUDE \\F'", ""},                  // nothing after the pattern
      {"'#INCLUDE \\F' PATH=x", ""},           // no WORDNUM
      {"'#INCLUDE' WORDNUM=1", ""},            // no backslash
      {"'X\\F' WORDNUM=1 SIZE=3", ""},
      {"'X\\F' WORDNUM", ""},
      {"'X\\F' WORDNUM=1 PATHSEARCH=inc", "PATHSEARCH value INC must be quoted\n"},
      {"X\\F WORDNUM=1", "OpenFile ID pattern X\\F WORDNUM=1 must be quoted\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    std::string line = "OPENFILE_ID = " + k.value;
    auto r = Compile("EXTENSION = C\n" + line + "\n");
    EXPECT_EQ(LineMessages(r.messages),
              k.message + "Syntax error in OpenFile identification line:\n  " + line + "\n");
    Bytes b;
    b.Header();
    EXPECT_TRUE(BytesEqual(WithExtensionC(b, ExtRecord()), r.output));
  }
}

// The all-extensions section touches no other record while it is compiled;
// its list records then replace the lists of every extension named so far,
// and later sections inherit them.
TEST(Identification, AllExtensionsSection) {
  auto r = Compile(
      "EXTENSION = C\n"
      "FUNCTION_ID = 'c' ANY, WORDNUM=1\n"
      "EXTENSION = *\n"
      "FUNCTION_ID = '(' ANY, WORDNUM=2\n"
      "OPENFILE_ID = '#INCLUDE \\F' WORDNUM=2\n"
      "EXTENSION = H\n"
      "FUNCTION_ID = 'h' ANY, WORDNUM=3\n"
      "EXTENSION = J\n"
      "FUNCTION_ID = _RESET\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header();
  FunctionEntry c = F("C", 1), paren = F("(", 1), h = F("H", 1);
  c.pattern = String(b, "C");
  c.wordNum = 1;
  FunctionList(b, {c});
  b.Fill();
  paren.pattern = String(b, "(");
  paren.wordNum = 2;
  uint32_t starOpen = OpenFileList(b, {O("#INCLUDE ", "", "", 1, 2)});
  uint32_t starFunctions = FunctionList(b, {paren});
  b.Fill();
  h.pattern = String(b, "H");
  h.wordNum = 3;
  uint32_t hFunctions = FunctionList(b, {paren, h});
  b.Fill();
  uint32_t records = static_cast<uint32_t>(b.size());
  ExtRecord star, hRec, j;
  star.Set32(kExtFunctionIdList, starFunctions).Set32(kExtOpenFileIdList, starOpen);
  hRec.Set32(kExtFunctionIdList, hFunctions).Set32(kExtOpenFileIdList, starOpen);
  j.Set32(kExtOpenFileIdList, starOpen);
  star.AppendTo(b);  // C
  star.AppendTo(b);
  hRec.AppendTo(b);
  j.AppendTo(b);
  AppendNameTable(b, {{"C", 0, records}, {"*", 0, records + 340}, {"H", 0, records + 680}, {"J", 0, records + 1020}});
  b.End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
}

}  // namespace
