// The stand-in editor keeps the promises the library relies on.
#include "host.h"

#include <cstring>

#include <gtest/gtest.h>

namespace khost {
namespace {

using Strings = std::vector<std::string>;

TEST(Host, AddLineAddsAfterTheCurrentLineInCallOrder) {
  Host host;
  FileRecord* f = host.AddFile("a.c", {"one", "two"});
  UtilParams* p = host.params();
  host.SetCurrentLine(f, 1);
  p->AddLine("x", 1, 0, 0);
  p->AddLine("y", 1, 0, 0);
  EXPECT_EQ(host.Lines(f), (Strings{"one", "x", "y", "two"}));
  EXPECT_EQ(host.CurrentLineIndex(f), 3);
  EXPECT_EQ(f->currentLine->length, 1);
  // Four text lines plus one sentinel at each end make six slots, so line numbers count from 1 and
  // the text sits in lines[1] to lines[4].
  EXPECT_EQ(f->lineSlots, 6);
  EXPECT_EQ(f->lines[0].lineFlags, LINE_SENTINEL);
  EXPECT_EQ(f->lines[5].lineFlags, LINE_SENTINEL);
  EXPECT_EQ(host.calls(), (Strings{"AddLine(\"x\", 1, 0, 0)", "AddLine(\"y\", 1, 0, 0)"}));
}

TEST(Host, EditAndDeleteMakeAFreshReportFile) {
  Host host;
  FileRecord* a = host.AddFile("a.c", {"text"});
  UtilParams* p = host.params();
  p->RunCommand("EDIT .KDIAG", 1);
  FileRecord* report = host.current();
  ASSERT_NE(report, a);
  p->AddLine("old", 1, 0, 0);
  // Empties the report but keeps its record. The next AddLine therefore works on a file without
  // text lines, and "first" must still come before "second".
  p->RunCommand("DELETE *", 1);
  p->AddLine("first", 1, 0, 0);
  p->AddLine("second", 1, 0, 0);
  p->RunCommand("EDIT .KDIAG", 1);
  // Editing a name that is already loaded returns to the same record instead of adding a second
  // one.
  EXPECT_EQ(host.current(), report);
  EXPECT_EQ(host.Lines(report), (Strings{"first", "second"}));
  EXPECT_EQ(host.Lines(a), (Strings{"text"}));
  // The two files form a ring: following next from the last one leads back to the first.
  EXPECT_EQ(a->next, report);
  EXPECT_EQ(report->next, a);
}

TEST(Host, WordStartAndCompareWordDefaults) {
  Host host;
  UtilParams* p = host.params();
  char text[] = "  #include \"x.h\"";
  // Position -1 asks for the first word at or after the start, while 0 skips the word the pointer
  // stands on: from '#' at index 2 the next word is the quote at index 11.
  EXPECT_EQ(p->WordStart(text, -1), text + 2);
  EXPECT_EQ(p->WordStart(text + 2, 0), text + 11);
  const char word[] = "word";
  // With no further word the result points at the terminating zero, not at null.
  EXPECT_EQ(p->WordStart(word, 0), word + 4);
  EXPECT_EQ(p->CompareWord("#include \"x\"", "#include", 8), 0);
  EXPECT_EQ(p->CompareWord("#INCLUDE<x>", "#include", 8), 0);
  EXPECT_NE(p->CompareWord("#inc x", "#include", 8), 0);
  // The last argument is the least number of characters that must match: "#inc" passes with 4 but
  // fails with 8. Case is ignored, '<' ends a word, and a word longer than the keyword does not
  // match.
  EXPECT_EQ(p->CompareWord("#inc x", "#include", 4), 0);
  EXPECT_NE(p->CompareWord("#includes x", "#include", 8), 0);
  // The names given to Calls are left out of the log, so just the CompareWord calls remain.
  EXPECT_EQ(host.Calls({"WordStart"}),
            (Strings{"CompareWord(\"#include \\\"x\\\"\", \"#include\", 8)",
                     "CompareWord(\"#INCLUDE<x>\", \"#include\", 8)",
                     "CompareWord(\"#inc x\", \"#include\", 8)",
                     "CompareWord(\"#inc x\", \"#include\", 4)",
                     "CompareWord(\"#includes x\", \"#include\", 8)"}));
}

TEST(Host, QueriesAnswerFromTheirSettings) {
  Host host;
  UtilParams* p = host.params();
  host.SetEnv("INCLUDE", "c:\\inc");
  host.AddExistingFile("c:\\inc\\x.h");
  EXPECT_STREQ(p->GetEnv("INCLUDE"), "c:\\inc");
  EXPECT_EQ(p->GetEnv("LIB"), nullptr);
  EXPECT_EQ(p->QueryFile("c:\\inc\\x.h"), 0);
  EXPECT_EQ(p->QueryFile("c:\\inc\\y.h"), -1);
  host.findOptions = " -c";
  char buffer[16] = "abc";
  // The pointer addresses the terminating zero of "abc", so the options continue the string in
  // place.
  p->AppendFindOptions(buffer + 3);
  EXPECT_STREQ(buffer, "abc -c");
  EXPECT_EQ(host.calls(), (Strings{"GetEnv(\"INCLUDE\")", "GetEnv(\"LIB\")", "QueryFile(\"c:\\\\inc\\\\x.h\")",
                                   "QueryFile(\"c:\\\\inc\\\\y.h\")", "AppendFindOptions(\" -c\")"}));
}

TEST(Host, WriteScreenPaintsBlankFilledAndClipped) {
  Host host;
  host.state()->screenColumns = 10;
  UtilParams* p = host.params();
  // A length beyond the text is filled with blanks, so the empty string paints all ten columns in
  // 29. The next call covers columns 2 to 6 with three letters and two blanks, and the last keeps
  // just "wx" because columns 10 and 11 are off the screen.
  p->WriteScreen(1, 0, "", 10, 29, 0);
  p->WriteScreen(1, 2, "abc", 5, 31, 0);
  p->WriteScreen(1, 8, "wxyz", 4, 30, 0);
  EXPECT_EQ(host.ScreenRow(1), "  abc   wx");
  EXPECT_EQ(host.ScreenColours(1), (std::vector<int>{29, 29, 31, 31, 31, 31, 31, 29, 30, 30}));
}

TEST(Host, ProfileIsTheFirstBlockOfTheChain) {
  Host host;
  // The explicit length 12 carries the zero byte and the "x" after it; a plain C string would end
  // at the zero.
  uint8_t* base = host.LoadProfile(std::string_view("KPRO2.01.1\0x", 12), {100, 200});
  ProfileBlock* b = host.state()->profileBlocks;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(base, b->contents);
  EXPECT_EQ(0, std::memcmp(b->contents, "KPRO2.01.1", 11));
  EXPECT_EQ(b->size, 12u);
  ASSERT_NE(b->next, nullptr);
  EXPECT_EQ(b->next->size, 100u);
  ASSERT_NE(b->next->next, nullptr);
  EXPECT_EQ(b->next->next->size, 200u);
  EXPECT_EQ(b->next->next->next, nullptr);
}

TEST(Host, QuoteEscapes) {
  // Bytes outside printable ASCII become \x with two upper-case hex digits, while quotes and
  // backslashes get a backslash in front.
  EXPECT_EQ(Quote("a\"b\\c\x01\xB3"), "\"a\\\"b\\\\c\\x01\\xB3\"");
}

}  // namespace
}  // namespace khost
