// TABS, MARGINS, SAVE_OPTIONS and the MENU / MENUITEM chains as whole
// compiled files; the save-option and field-template parsers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compile_fixture.h"
#include "expected_layout.h"
#include "hexdiff.h"
#include "kcommon.h"
#include "settings_testing.h"

using namespace klayout;

namespace {

using namespace settings_testing;
using testing_kprofile::Compile;
using testing_kprofile::LineMessages;
using testsupport::BytesEqual;

ExtRecord& SetTabs(ExtRecord& r, const std::vector<uint32_t>& stops, uint32_t increment) {
  for (uint32_t i = 0; i < kExtTabSlots; ++i) {
    r.Set32(kExtTabStops + 4 * i, i < stops.size() ? stops[i] : 0);
  }
  return r.Set32(kExtTabIncrement, increment);
}

std::string Numbers(int from, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += " " + std::to_string(from + i);
  return s;
}

std::vector<uint32_t> Range(int from, int count) {
  std::vector<uint32_t> v;
  for (int i = 0; i < count; ++i) v.push_back(static_cast<uint32_t>(from + i));
  return v;
}

TEST(Tabs, StopsAndIncrement) {
  struct Case {
    std::string line;
    std::vector<uint32_t> stops;
    uint32_t increment;
    std::string messages;
  } const cases[] = {
      {"TABS = 5", {1}, 5, ""},                 // a single stop is the increment
      {"TABS = 1 9 17,8", {1, 9, 17}, 8, ""},
      {"TABS = 10 20", {10, 20}, 0, ""},
      {"TABS = ,4", {}, 4, ""},
      {"TABS = 5,3", {5}, 3, ""},
      {"TABS = 4 8, 2", {4, 8}, 2, ""},
      {"TABS = 5 -1", {5, 0xFFFFFFFFu}, 0, ""},  // compared as unsigned numbers
      {"TABS =4 8", {1}, 8, ""},                // 4 belongs to the '=' token
      {"TABS =" + Numbers(1, 30), Range(1, 30), 0, ""},
      {"TABS =" + Numbers(1, 31) + ",4", Range(1, 30), 4, "Too many tabs supplied, the limit is 30\n"},
      {"TABS =" + Numbers(1, 40), Range(1, 30), 0, "Too many tabs supplied, the limit is 30\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    auto r = Compile("EXTENSION = C\n" + k.line + "\n");
    EXPECT_EQ(LineMessages(r.messages), k.messages);
    ExtRecord rec;
    EXPECT_TRUE(BytesEqual(FinishC(Bytes().Header(), SetTabs(rec, k.stops, k.increment)), r.output));
  }
}

TEST(Tabs, FailuresChangeNothing) {
  struct Case {
    std::string line, messages;
  } const cases[] = {
      {"TABS = 8 4", "Tabs not in ascending order\n"},
      {"TABS = 0 8", "Tabs not in ascending order\n"},
      {"TABS = 4 4", "Tabs not in ascending order\n"},
      {"TABS = x", "Tabs not in ascending order\n"},
      {"TABS = 1 9 x,4", "Tabs not in ascending order\n"},
      {"TABS", ""},
      {"TABS 4", "Invalid format for tab stops definition line\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    auto r = Compile("EXTENSION = C\nTABS = 4\n" + k.line + "\n");
    EXPECT_EQ(LineMessages(r.messages), k.messages + SyntaxError("tabs", k.line));
    ExtRecord rec;
    EXPECT_TRUE(BytesEqual(FinishC(Bytes().Header(), SetTabs(rec, {1}, 4)), r.output));
  }
}

TEST(Margins, FourBlankSeparatedNumbers) {
  struct Case {
    std::string line;
    std::vector<uint32_t> margins;  // empty: the line fails
  } const cases[] = {
      {"MARGINS = 1 70 1 70", {1, 70, 1, 70}},
      {"MARGINS = 5 10 15 20 25", {5, 10, 15, 20}},
      {"MARGINS = 2 x 3 -4", {2, 0, 3, 0xFFFFFFFCu}},
      {"MARGINS = 1,70,1,70", {}},  // one token
      {"MARGINS = 1 2 3", {}},
      {"MARGINS =1 2 3 4", {}},     // 1 belongs to the '=' token
      {"MARGINS", {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    auto r = Compile("EXTENSION = C\n" + k.line + "\n");
    EXPECT_EQ(LineMessages(r.messages), k.margins.empty() ? SyntaxError("margins", k.line) : "");
    ExtRecord rec;
    for (size_t i = 0; i < k.margins.size(); ++i) rec.Set32(kExtMargins + 4 * static_cast<uint32_t>(i), k.margins[i]);
    EXPECT_TRUE(BytesEqual(FinishC(Bytes().Header(), rec), r.output));
  }
}

TEST(CommonSaveFlags, OptionsInOrder) {
  struct Case {
    uint32_t start;
    std::string text;
    uint32_t flags;
  } const cases[] = {
      {0, "", 0},
      {0x10, "", 0x10},
      {0, "/CR", 0x01},
      {0, "/CR /LF", 0x02},
      {0, "/LF /CR", 0x01},
      {0, "/CRLF", 0x03},
      {0, "/CRLF /NOTABS", 0x0B},
      {0, "/CRCRLF", 0x20},
      {0, "/CRCRLF /CRLF", 0x23},   // CRLF does not clear CRCRLF
      {0, "/CRLF /CRCRLF", 0x20},   // CRCRLF clears CR and LF
      {0, "/NOTABS /T", 0x04},
      {0, "/T /NOTABS", 0x08},
      {0, "/TABS", 0x04},           // only the option's length is compared
      {0, "/UNIX", 0x02},
      {0x0F, "/U", 0x0E},
      {0, "/crlf /noea", 0x13},     // letters in either case
      {0, "/NOEA/CR", 0x10},        // one word: the rest of it is skipped
      {0, "/CRX", 0x01},
      {0, "/C", 0},                 // the end of the text matches nothing
      {0, "/", 0},
      {0, "/X /LF", 0x02},          // an unknown option is ignored
      {0, "CR LF", 0},              // words without '/' are skipped
      {0, "UNIX /LF", 0x02},        // ... and the options after them still count
      {0, "x/CR", 0},
      {0, "/CR \"my file /LF\" /NOEA", 0x11},  // a quoted word runs to its closing quote
      {0, "/CR \"my file /LF", 0x01},         // ... or to the end
      // After the closing quote the word runs on to the next blank: a quote
      // right after it opens no second quoted word.
      {0, "/UNIX /CRLF \"my file.c\"\" /NOEA", 0x13},
      {0, "\"a.c\"/NOEA /CR", 0x01},
      {0, "/CR \"a.c\"\"b /LF\" /NOEA", 0x12},
      {0, "  /CR   /NOEA  ", 0x11},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    EXPECT_EQ(CommonSaveFlags(k.start, k.text.c_str()), k.flags);
  }
}

TEST(SaveOptions, EachLineReplacesTheField) {
  auto r = Compile(
      "SAVE_OPTIONS = /CR\n"
      "EXTENSION = C\n"
      "SAVE_OPTIONS = /crlf /noea\n"
      "EXTENSION = H\n"
      "SAVE_OPTIONS = /NOEA\n"
      "SAVE_OPTIONS = /CR \"d:\\x y.c\" /T\n"
      "EXTENSION = *\n"
      "SAVE_OPTIONS = /LF\n"
      "EXTENSION = J\n"
      "SAVE_OPTIONS = /X\n"
      "SAVE_OPTIONS\n");
  EXPECT_EQ(LineMessages(r.messages),
            "File extension-specific save options definition line found before extension\n" +
                SyntaxError("save options", "SAVE_OPTIONS = /CR") + SyntaxError("save options", "SAVE_OPTIONS"));
  ExtRecord lf = ExtRecord().Set32(kExtSaveOptions, 0x02);
  EXPECT_TRUE(BytesEqual(Finish(Bytes().Header(), {lf, lf, lf, ExtRecord()},
                                {{"C", 0, 0}, {"H", 0, 1}, {"*", 0, 2}, {"J", 0, 3}}),
                         r.output));
}

TEST(CommonFields, Templates) {
  struct Case {
    std::string text;
    bool valid;
    std::vector<FieldEntry> fields;
  } const cases[] = {
      {"1 U 10 P 30 U", true, {{0, 0xFFFD}, {9, 0xFFFE}, {29, 0xFFFD}}},
      {"1 U10 P30 U", true, {{0, 0xFFFD}, {9, 0xFFFE}, {29, 0xFFFD}}},
      {"5 P", true, {{4, 0xFFFE}}},
      {"  7    U", true, {{6, 0xFFFD}}},
      {"65535 P", true, {{65534, 0xFFFE}}},
      {"5 X", false, {}},
      {"5P", false, {}},       // the digits must be followed by a blank
      {"1U", false, {}},
      {"1 U ", false, {}},     // a blank after the last kind starts a field without digits
      {"1 UX", false, {}},
      {"1 U P", false, {}},
      {"5", false, {}},
      {"5 ", false, {}},
      {"x U", false, {}},
      {"0 U", false, {}},      // columns count from 1: 0 would read as the end entry
      {"3 P 0 U", false, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    FieldEntry entries[8] = {};
    bool overflow = true;
    FieldEntry* end = CommonFields(k.text.c_str(), entries, 8, &overflow);
    EXPECT_FALSE(overflow);
    if (!k.valid) {
      EXPECT_EQ(end, nullptr);
      continue;
    }
    ASSERT_EQ(end, entries + k.fields.size());
    for (size_t i = 0; i < k.fields.size(); ++i) {
      EXPECT_EQ(entries[i].column, k.fields[i].column) << i;
      EXPECT_EQ(entries[i].kind, k.fields[i].kind) << i;
    }
    EXPECT_EQ(end->column, kFieldEnd);
  }
}

TEST(CommonFields, EmptyTextAndCapacity) {
  FieldEntry entries[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
  EXPECT_EQ(CommonFields("", entries, 4), entries);
  EXPECT_EQ(entries[0].column, 1);  // nothing written, not even the end entry

  // Three fields and the end entry fill four entries; a fourth field would
  // need a fifth, which is never written.
  FieldEntry guarded[6] = {};
  guarded[4] = {0x1234, 0x5678};
  bool overflow = false;
  EXPECT_EQ(CommonFields("1 U 2 P 3 U", guarded, 4, &overflow), guarded + 3);
  EXPECT_FALSE(overflow);
  EXPECT_EQ(CommonFields("1 U 2 P 3 U 4 P", guarded, 4, &overflow), nullptr);
  EXPECT_TRUE(overflow);
  EXPECT_EQ(guarded[4].column, 0x1234);
  EXPECT_EQ(guarded[4].kind, 0x5678);
}

// A menu record and its strings at the aligned write position; returns the
// record's offset.
uint32_t MenuRecord(Bytes& b, uint32_t kind, uint32_t width, uint32_t next, const std::string& label,
                    const std::string& command = "") {
  b.Fill();
  uint32_t at = Here(b);
  uint32_t commandAt = command.empty() ? 0 : 24 + 1 + static_cast<uint32_t>(label.size()) + 1 + 1;
  b.U8(kTagMenu).Zero(3).U32(kind).U32(width).U32(next).U32(25).U32(commandAt);
  b.U8(kTagString).Text(label);
  if (!command.empty()) b.U8(kTagString).Text(command);
  return at;
}

TEST(Menus, MenuAndItemsFormOneChain) {
  auto r = Compile(
      "EXTENSION = C\n"
      "MENU = File\n"
      "MENUITEM = Open,OPENFILE\n"
      "MENUITEM = Save As,SAVEAS\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header().Fill();
  // MENU at 12: kind 17, width 9 ("  Save As"), next at 44, label at 37.
  b.U8(kTagMenu).Zero(3).U32(17).U32(9).U32(32).U32(25).U32(0).U8(kTagString).Text(" File ").Fill();
  // MENUITEM at 44: label at 69, command at 77, next at 88.
  b.U8(kTagMenu).Zero(3).U32(4).U32(0).U32(44).U32(25).U32(33).U8(kTagString).Text("  Open").U8(kTagString).Text("OPENFILE").Fill();
  // MENUITEM at 88: the last of the chain.
  b.U8(kTagMenu).Zero(3).U32(4).U32(0).U32(0).U32(25).U32(36).U8(kTagString).Text("  Save As").U8(kTagString).Text("SAVEAS");
  EXPECT_TRUE(BytesEqual(FinishC(b, ExtRecord().Set32(kExtFirstMenu, 12)), r.output));
}

TEST(Menus, LabelsAndCommands) {
  struct Case {
    std::string line;  // after MENU = File
    std::string label, command;
  } const cases[] = {
      {"MENUITEM = Open,OPENFILE", "  Open", "OPENFILE"},
      {"MENUITEM = Open File, edit  ", "  Open File", "edit  "},       // blanks after the comma go
      {"MENUITEM = Open ,EDIT", "  Open ", "EDIT"},
      {"MENUITEM = Open,'edit x' y", "  Open", "edit x"},              // a quoted command
      {"MENUITEM = \"Open, close\",CLOSE", "  Open, close", "CLOSE"},  // a quoted label keeps its commas
      {"MENUITEM = \"Open, close\" CLOSE", "  Open, close", "CLOSE"},
      {"MENUITEM = 'Say \\'hi\\'', SAY", "  Say 'hi'", "SAY"},
      {"MENUITEM =Open,x", "  Open", "x"},
      {"MENUITEM = a,b,c", "  a", "b,c"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    auto r = Compile("EXTENSION = C\nMENU = File\n" + k.line + "\n");
    EXPECT_EQ(LineMessages(r.messages), "");
    Bytes b;
    b.Header();
    uint32_t menu = MenuRecord(b, 17, static_cast<uint32_t>(k.label.size()), 32, " File ");
    MenuRecord(b, 4, 0, 0, k.label, k.command);
    EXPECT_TRUE(BytesEqual(FinishC(b, ExtRecord().Set32(kExtFirstMenu, menu)), r.output));
  }
}

TEST(Menus, MenuLines) {
  struct Case {
    std::string line, label, command;
  } const cases[] = {
      {"MENU = File,HELP", " File ", "HELP"},
      {"MENU = Edit", " Edit ", ""},
      {"MENU = 'A, B'", " A, B ", ""},
      {"MENU = File,", " File ", ""},  // an empty command is none
      {"MENU = " + std::string(77, 'm'), " " + std::string(77, 'm') + " ", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    auto r = Compile("EXTENSION = C\n" + k.line + "\n");
    EXPECT_EQ(LineMessages(r.messages), "");
    Bytes b;
    b.Header();
    uint32_t menu = MenuRecord(b, 17, 0, 0, k.label, k.command);
    EXPECT_TRUE(BytesEqual(FinishC(b, ExtRecord().Set32(kExtFirstMenu, menu)), r.output));
  }
}

TEST(Menus, Failures) {
  const std::string longLabel(78, 'x');
  struct Case {
    std::string lines, messages;
    bool menu;  // the MENU = File record stands
  } const cases[] = {
      {"MENUITEM = Open,OPEN", "Error, menu item defined before menu\n" + SyntaxError("menu item", "MENUITEM = Open,OPEN"),
       false},
      {"MENU = File\nMENUITEM = Open", SyntaxError("menu item", "MENUITEM = Open"), true},
      {"MENU = File\nMENUITEM = Open,", SyntaxError("menu item", "MENUITEM = Open,"), true},
      // The copy printed is the one the quote removal cut.
      {"MENU = File\nMENUITEM = \"Open\"", SyntaxError("menu item", "MENUITEM = \"Open"), true},
      {"MENU = File\nMENUITEM", SyntaxError("menu item", "MENUITEM"), true},
      {"MENU = " + longLabel,
       "Menu label too long, the limit is 77 characters\n" + SyntaxError("menu", "MENU = " + longLabel), false},
      {"MENU = File\nMENUITEM = " + longLabel + ",x",
       "Menu label too long, the limit is 77 characters\n" + SyntaxError("menu item", "MENUITEM = " + longLabel + ",x"),
       true},
      {"MENU", SyntaxError("menu", "MENU"), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lines);
    auto r = Compile("EXTENSION = C\n" + k.lines + "\n");
    EXPECT_EQ(LineMessages(r.messages), k.messages);
    Bytes b;
    b.Header();
    ExtRecord rec;
    if (k.menu) rec.Set32(kExtFirstMenu, MenuRecord(b, 17, 0, 0, " File "));
    EXPECT_TRUE(BytesEqual(FinishC(b, rec), r.output));
  }
}

TEST(Menus, WidthsBelongToTheCurrentMenu) {
  // A failing MENU line still forgets the current menu: the item after it
  // joins the chain but widens no menu.
  auto r = Compile(
      "EXTENSION = C\n"
      "MENU = File\n"
      "MENUITEM = a,A\n"
      "MENUITEM = abcd,B\n"
      "MENUITEM = ab,C\n"
      "MENU = Edit\n"
      "MENUITEM = x,X\n"
      "MENU =\n"
      "MENUITEM = a much longer item,Y\n");
  EXPECT_EQ(LineMessages(r.messages), SyntaxError("menu", "MENU ="));
  Bytes b;
  b.Header();
  uint32_t file = MenuRecord(b, 17, 6, 32, " File ");
  MenuRecord(b, 4, 0, 32, "  a", "A");
  MenuRecord(b, 4, 0, 36, "  abcd", "B");
  MenuRecord(b, 4, 0, 36, "  ab", "C");
  MenuRecord(b, 1, 3, 32, " Edit ");
  MenuRecord(b, 4, 0, 32, "  x", "X");
  MenuRecord(b, 4, 0, 0, "  a much longer item", "Y");
  EXPECT_TRUE(BytesEqual(FinishC(b, ExtRecord().Set32(kExtFirstMenu, file)), r.output));
}

TEST(Menus, ResetAndNewChains) {
  auto r = Compile(
      "EXTENSION = C\n"
      "MENU = A\n"
      "MENU = _reset\n"
      "MENUITEM = x,y\n"  // the reset forgot the chain
      "MENU = B\n"
      "MENUITEM = x,y\n"
      "EXTENSION = H\n"
      "MENU = _RESET\n"
      "EXTENSION = J\n"
      "MENU = J1\n"
      "EXTENSION = J\n"   // the name moves to a new section with a new chain
      "MENUITEM = x,y\n"
      "MENU = J2\n");
  EXPECT_EQ(LineMessages(r.messages), "Error, menu item defined before menu\n" + SyntaxError("menu item", "MENUITEM = x,y") +
                                          "Error, menu item defined before menu\n" +
                                          SyntaxError("menu item", "MENUITEM = x,y"));
  Bytes b;
  b.Header();
  MenuRecord(b, 17, 0, 0, " A ");
  uint32_t menuB = MenuRecord(b, 17, 3, 32, " B ");
  MenuRecord(b, 4, 0, 0, "  x", "y");
  MenuRecord(b, 17, 0, 0, " J1 ");  // stays; the record of the first J section is not written
  uint32_t j2 = MenuRecord(b, 17, 0, 0, " J2 ");
  ExtRecord c = ExtRecord().Set32(kExtFirstMenu, menuB);
  ExtRecord h = ExtRecord().Set32(kExtFirstMenu, 0xFFFFFFFFu);
  ExtRecord j = ExtRecord().Set32(kExtFirstMenu, j2);
  EXPECT_TRUE(BytesEqual(Finish(b, {c, h, j}, {{"C", 0, 0}, {"H", 0, 1}, {"J", 0, 2}}), r.output));
}

TEST(Menus, ChainEndsWithTheInputFile) {
  auto r = Compile({"EXTENSION = C\nMENU = File\n", "MENUITEM = Open,OPEN\nMENU = Edit\n"});
  EXPECT_EQ(LineMessages(r.messages), "Error, menu item defined before menu\n" + SyntaxError("menu item", "MENUITEM = Open,OPEN"));
  Bytes b;
  b.Header();
  MenuRecord(b, 17, 0, 0, " File ");
  uint32_t edit = MenuRecord(b, 17, 0, 0, " Edit ");  // a new chain in the second file
  EXPECT_TRUE(BytesEqual(FinishC(b, ExtRecord().Set32(kExtFirstMenu, edit)), r.output));
}

TEST(Menus, AllExtensionsSection) {
  auto r = Compile(
      "EXTENSION = C\n"
      "EXTENSION = H\n"
      "MENU = Own\n"
      "EXTENSION = *\n"
      "MENU = File\n"
      "MENUITEM = Open,OPEN\n"
      "EXTENSION = J\n"   // starts from the * record: the same chain
      "EXTENSION = *\n"   // the * name moves here, starting from its chain
      "MENU = _RESET\n"); // this record -1, every other named record 0
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header();
  MenuRecord(b, 17, 0, 0, " Own ");
  MenuRecord(b, 17, 6, 32, " File ");
  MenuRecord(b, 4, 0, 0, "  Open", "OPEN");
  ExtRecord none;
  ExtRecord reset = ExtRecord().Set32(kExtFirstMenu, 0xFFFFFFFFu);
  EXPECT_TRUE(BytesEqual(Finish(b, {none, none, none, reset}, {{"C", 0, 0}, {"H", 0, 1}, {"*", 0, 3}, {"J", 0, 2}}),
                         r.output));

  // Before the reset every extension named so far shares the chain.
  r = Compile("EXTENSION = C\nEXTENSION = *\nMENU = File\nEXTENSION = J\n");
  Bytes b2;
  b2.Header();
  ExtRecord chained = ExtRecord().Set32(kExtFirstMenu, MenuRecord(b2, 17, 0, 0, " File "));
  EXPECT_TRUE(BytesEqual(Finish(b2, {chained, chained, chained}, {{"C", 0, 0}, {"*", 0, 1}, {"J", 0, 2}}), r.output));
}

}  // namespace
