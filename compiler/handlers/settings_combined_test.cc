// The combined settings profile (testdata/settings_combined.def): every
// switch, number, colour, disk, layout, menu and comment keyword, inside
// several sections and the all-extensions section, compiled and compared
// with the whole expected file.  Also the scope check of each keyword that
// needs a section.
#include <string>

#include <gtest/gtest.h>

#include "compile_fixture.h"
#include "expected_layout.h"
#include "hexdiff.h"
#include "settings_testing.h"

using namespace klayout;

namespace {

using namespace settings_testing;
using testing_kprofile::Compile;
using testing_kprofile::LineMessages;
using testsupport::BytesEqual;
using testsupport::ReadFile;

std::string TestdataPath(const std::string& name) {
  std::string here = __FILE__;
  return here.substr(0, here.rfind('/')) + "/../testdata/" + name;
}

uint32_t Bit(int n) { return 1u << n; }

// A menu record and its strings at the aligned write position; the width
// and the next link are patched by the caller when they are not 0.
uint32_t Menu(Bytes& b, uint32_t kind, const std::string& label, const std::string& command = "") {
  b.Fill();
  uint32_t at = Here(b);
  b.U8(kTagMenu).Zero(3).U32(kind).U32(0).U32(0).U32(0).U32(0);
  b.Put32(at + 16, String(b, label) - at);
  if (!command.empty()) b.Put32(at + 20, String(b, command) - at);
  return at;
}

void Link(Bytes& b, uint32_t from, uint32_t to) { b.Put32(from + 12, to - from); }
void Width(Bytes& b, uint32_t menu, uint32_t width) { b.Put32(menu + 8, width); }

ExtRecord& Tabs(ExtRecord& r, std::initializer_list<uint32_t> stops, uint32_t increment) {
  for (uint32_t i = 0; i < kExtTabSlots; ++i) r.Set32(kExtTabStops + 4 * i, 0);
  uint32_t at = kExtTabStops;
  for (uint32_t s : stops) {
    r.Set32(at, s);
    at += 4;
  }
  return r.Set32(kExtTabIncrement, increment);
}

ExtRecord& Margins(ExtRecord& r, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  return r.Set32(kExtMargins, a).Set32(kExtMargins + 4, b).Set32(kExtMargins + 8, c).Set32(kExtMargins + 12, d);
}

TEST(CombinedSettings, WholeFile) {
  std::string profile;
  ASSERT_TRUE(ReadFile(TestdataPath("settings_combined.def"), &profile));
  auto r = Compile(profile);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(LineMessages(r.messages), "");

  Bytes b;
  b.Header();

  // --- Global lines before the first section -------------------------------
  // Switch word: every global switch set except WRAP_BEEP (= OFF).
  b.U8(kTagGlobalFlags).U32(Bit(16) | Bit(7) | Bit(28) | Bit(14) | Bit(29) | Bit(20) | Bit(10) | Bit(5) | Bit(12) | Bit(13) |
                Bit(19) | Bit(31) | Bit(11));
  // Settings record at 16, as the last lines left it: linend |, escape ~,
  // null ., window 12 x 60, 9 bookmarks, completion 2, replace MEDIUM
  // (SMALL_CURSOR = ON, then CURSOR_REPLACE = MEDIUM), insert SMALL, auto
  // bookmarks 3 and 10.
  ASSERT_EQ(Here(b), 16u);
  b.U8(kTagGlobalSettings).Raw("|~.").U32(12).U32(60).U32(9).U32(2).U32(2).U32(1).U32(3).U32(10);
  b.U8(kTagBracketList).Raw(Bin("()\0[]\0{}\0\0", 10));
  b.Fill().U8(kTagColour).U8(0).U8(0x1F);  // DATA = WHITE ON BLUE
  // Disk table: C and D (CRLF, EA off), A (tabs on), E (LF, selected).
  b.U8(kTagDiskTable).Fill().U32(384);
  b.Raw("C").Zero(3).U32(0).U32(19).Raw("D").Zero(3).U32(0).U32(19);
  b.Raw("A").Zero(3).U32(0).U32(4).Raw("E").Zero(3).U32(1).U32(2).Zero(384 - 48);

  // --- EXTENSION = C H ---------------------------------------------------------
  uint32_t build = Menu(b, 17, " Build ", "MAKE");
  uint32_t compile = Menu(b, 4, "  Compile", "CC -c");
  uint32_t link = Menu(b, 4, "  Link", "LINK");
  Link(b, build, compile), Link(b, compile, link), Width(b, build, 9);
  LengthPrefixed(b, 5, Bin("#if\0#else\0#endif\0", 17));
  LengthPrefixed(b, 26, Bytes().U16(0).U16(0xFFFD).U16(8).U16(0xFFFE).U16(0xFFFF).U16(0).str());
  String(b, "COURIER");
  b.Fill().U8(kTagColour).U8(15).U8(0x12);  // COMMENT = GREEN ON BLUE
  b.U8(kTagXColour).U8(1).Text("Navy");

  // --- EXTENSION = REXX CMD --------------------------------------------------
  Menu(b, 17, " Run ", "REXX");
  LengthPrefixed(b, 5, Bin("if\0else\0end\0otherwise\0", 22));
  LengthPrefixed(b, 26, Bytes().U16(9).U16(0xFFFE).U16(19).U16(0xFFFD).U16(0xFFFF).U16(0).str());
  String(b, "SYSTEM");
  b.Fill().U8(kTagColour).U8(2).U8(255);  // MARK = REVERSE
  b.U8(kTagXColour).U8(7).Text("#c0c0c0");

  // --- EXTENSION = * ---------------------------------------------------------
  uint32_t help = Menu(b, 17, " Help ");
  uint32_t index = Menu(b, 4, "  Index", "HELP INDEX");
  Link(b, help, index), Width(b, help, 7);
  uint32_t starConditionals = LengthPrefixed(b, 5, Bin("IF\0ELSE\0ENDIF\0", 14));
  uint32_t starTemplate = LengthPrefixed(b, 26, Bytes().U16(1).U16(0xFFFE).U16(0xFFFF).U16(0).str());
  uint32_t mono = String(b, "MONO");
  b.Fill().U8(kTagColour).U8(7).U8(0x70);  // STATUS = BLACK ON LIGHT GREY
  b.U8(kTagXColour).U8(255).Text("yellow");

  // --- EXTENSION = CPP: only fields; EXTENSION = MAKEFILE.* ---------------------
  uint32_t make = Menu(b, 17, " Make ");
  uint32_t all = Menu(b, 4, "  All", "MAKE ALL");
  uint32_t clean = Menu(b, 4, "  Clean", "MAKE CLEAN");
  Link(b, make, all), Link(b, all, clean), Width(b, make, 7);
  uint32_t makeTemplate = LengthPrefixed(
      b, 26, Bytes().U16(0).U16(0xFFFD).U16(8).U16(0xFFFD).U16(16).U16(0xFFFD).U16(0xFFFF).U16(0).str());

  // --- Extension records --------------------------------------------------------
  // What the all-extensions section gave every extension named before it,
  // and every one after it starts from.
  ExtRecord star;
  star.Set32(kExtSwitches, Bit(4)).Set32(kExtSwitchesOff, Bit(24) | Bit(25)).Set32(kExtSwitches2, 1);
  star.Set32(kExtAutosave, 5).Set32(kExtCodeIndent, 3).Set32(kExtUndoLimit, 50);
  Tabs(star, {1, 9, 17, 25}, 8);
  Margins(star, 1, 100, 5, 75);
  star.Set32(kExtSaveOptions, 0x12).Set32(kExtFirstMenu, help);
  star.Set32(kExtCommentFormat, 0x0408).Set32(kExtCommentColumn, 50).Set32(kExtCommentColumn2, 2);
  star.Set8(kExtCommentEscape, '#');
  star.Set32(kExtConditionalsText, starConditionals).Set32(kExtConditionalsCount, 3);
  star.Set32(kExtFieldTemplate, starTemplate).Set32(kExtDataFont, mono);

  // C and H: all twelve switches of the first word set by their own lines;
  // SORT_FUNCLIST and FLOWTONEW then cleared by the all-extensions section.
  const uint32_t twelve = Bit(16) | Bit(15) | Bit(31) | Bit(25) | Bit(29) | Bit(12) | Bit(20) | Bit(17) | Bit(4) |
                          Bit(24) | Bit(13) | Bit(3);
  ExtRecord c = ExtRecord(star).Set32(kExtSwitches, twelve & ~(Bit(24) | Bit(25)));
  // REXX and CMD: WRAP, SYNTAX, KEYWORD_CASE and SPLIT_ALIGN_PAREN switched
  // off by their own lines; SHADOW on and the paren split on again from *.
  ExtRecord rexx = ExtRecord(star)
                       .Set32(kExtSwitchesOff, Bit(3) | Bit(13) | Bit(17) | Bit(24) | Bit(25))
                       .Set32(kExtSwitches2Off, 1);
  ExtRecord cpp = ExtRecord(star).Set32(kExtFirstMenu, 0xFFFFFFFFu).Set32(kExtSwitches, Bit(4) | Bit(3));
  Tabs(cpp, {1}, 2);
  cpp.Set32(kExtSaveOptions, 0x10).Set8(kExtCommentEscape, 0);
  ExtRecord makefile = ExtRecord(star)
                           .Set32(kExtSwitchesOff, Bit(24) | Bit(25) | Bit(15))
                           .Set32(kExtFirstMenu, make)
                           .Set32(kExtFieldTemplate, makeTemplate);

  EXPECT_TRUE(BytesEqual(Finish(b, {c, rexx, star, cpp, makefile},
                                {{"C", 0, 0},
                                 {"H", 0, 0},
                                 {"REXX", 0, 1},
                                 {"CMD", 0, 1},
                                 {"*", 0, 2},
                                 {"CPP", 0, 3},
                                 {"MAKEFILE", 1, 4}}),
                         r.output));
}

// Every keyword of these families that needs a section, before the first
// one: the value reader's message with the keyword's value description and,
// for section keywords, the dispatcher's pair with the row description.
TEST(CombinedSettings, KeywordsBeforeTheFirstSection) {
  struct Case {
    std::string line, value, row;  // row empty: not a section keyword
  } const cases[] = {
      {"END_BLANKS = ON", "ending blanks", ""},
      {"FUNCTION_HEADER = TRUE", "function header", ""},
      {"SPLIT_ALIGN_PAREN = ON", "split align parenthesis", ""},
      {"AUTOSAVE = 1", "autosave", ""},
      {"CODE_INDENT = 1", "code indent", ""},
      {"UNDO_LIMIT = 1", "undo limit", "undo limit"},
      {"TABS = 4", "tab stops", "tabs"},
      {"MARGINS = 1 2 3 4", "file margins", "margins"},
      {"SAVE_OPTIONS = /CR", "save options", "save options"},
      {"MENU = File", "menu", "menu"},
      {"COMMENT_FORMATTING = LEFT", "comment formatting", "comment formatting"},
      {"COMMENT_COLUMN = 1", "comment column", "comment column"},
      {"COMMENT_ESCAPE = x", "comment escape", "comment escape"},
      {"CONDITIONALS = a,b,c", "conditionals", "conditionals"},
      {"FIELDTEMPLATE = 1 U", "field template", "field template"},
      {"FONT DATA = x", "font", "font"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    auto r = Compile(k.line + "\n");
    std::string expected = "File extension-specific " + k.value + " definition line found before extension\n";
    if (!k.row.empty()) expected += SyntaxError(k.row, k.line);
    EXPECT_EQ(LineMessages(r.messages), expected);
    EXPECT_TRUE(BytesEqual(Finish(Bytes().Header()), r.output));
  }
  // A menu item needs a menu first, and there is none before any section.
  auto r = Compile("MENUITEM = Open,OPEN\n");
  EXPECT_EQ(LineMessages(r.messages),
            "Error, menu item defined before menu\n" + SyntaxError("menu item", "MENUITEM = Open,OPEN"));
}

}  // namespace
