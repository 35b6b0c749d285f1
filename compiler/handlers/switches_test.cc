// Switches, the global settings record, AUTO_BOOKMARKS, BRACKETS and the
// per-extension numbers: whole compiled files and the messages of each line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "coding.h"
#include "compile_fixture.h"
#include "expected_layout.h"
#include "hexdiff.h"
#include "settings_testing.h"

using namespace klayout;
using kformat::Put32;

namespace {

using namespace settings_testing;
using testing_kprofile::Compile;
using testing_kprofile::LineMessages;
using testsupport::BytesEqual;

// The global settings record (tag 15) with its defaults.
struct Settings {
  // The tag and three characters, then eight 32-bit numbers: 36 bytes in the order of the field
  // offsets below. The length is passed to Bin explicitly, as for all texts here that may hold a
  // NUL.
  std::string bytes = Bytes().Raw(Bin("\x0f^`?", 4)).U32(10).U32(30).U32(1).U32(1).U32(1).U32(2).U32(0).U32(0).str();
  // Changes one byte in place and returns the record, so that changes can be chained.
  Settings& Set8(uint32_t field, uint32_t v) {
    bytes[field] = static_cast<char>(v);
    return *this;
  }
  // Overwrites four bytes in place; the field has to be one of the 32-bit offsets, 4 to 32.
  Settings& Set32(uint32_t field, uint32_t v) {
    Put32(reinterpret_cast<uint8_t*>(bytes.data()) + field, v);
    return *this;
  }
  // The record starts at a multiple of 4, so fill comes first: after the 11-byte header it stands
  // at 12.
  void AppendTo(Bytes& out) const { out.Fill().Raw(bytes); }
};

// Fields of the settings record.
enum : uint32_t {
  // Offsets count from the tag byte. They are written out as numbers, so a field that moves in the
  // compiler makes these tests fail.
  kLinend = 1, kEscape = 2, kNull = 3, kCmdSize = 4, kCmdWidth = 8, kBookmarks = 12,
  kCompletion = 16, kReplace = 20, kInsert = 24, kAutoFirst = 28, kAutoSecond = 32,
};

// The set value differs by keyword: STATUS sets its bit with OFF, CMDLINE with BOTTOM. Each row is
// compiled alone, so the word holds one bit.
TEST(GlobalSwitches, EveryRowSetsItsBit) {
  struct Case {
    std::string keyword, value;
    uint32_t bit;
  } const cases[] = {
      {"RIGHT_ALT_IS_ALTGR", "ON", 14}, {"CMDLINE", "BOTTOM", 29},   {"DEFAULT_NEWLINE", "LF", 20},
      {"EA", "OFF", 19},                {"ENTER_INSERT", "ON", 10},  {"INSERT", "ON", 16},
      {"INSERT_EOF", "ON", 5},          {"LINEND", "OFF", 12},       {"POPUP_WRAP", "ON", 13},
      {"QUICKMARKS", "ON", 28},         {"QUIT_MODRESPONSE", "CHARONLY", 31},
      {"STATUS", "OFF", 7},             {"TAB_INSERT", "OFF", 11},   {"WRAP_BEEP", "ON", 22},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keyword);
    // The set value sets the bit; any other value clears it again.
    auto r = Compile(k.keyword + " = " + k.value + "\n");
    EXPECT_EQ(LineMessages(r.messages), "");
    Bytes b;
    // The header takes 11 bytes, so the tag stands at 11 and the word at 12 with no fill between.
    // The shift is unsigned because QUIT_MODRESPONSE uses bit 31.
    b.Header().U8(kTagGlobalFlags).U32(1u << k.bit);
    EXPECT_TRUE(BytesEqual(Finish(b), r.output));

    // The second line clears the bit in the word already written; the record itself stays, with
    // the value 0.
    r = Compile(k.keyword + " = " + k.value + "\n" + k.keyword + " = OTHER\n");
    Bytes cleared;
    cleared.Header().U8(kTagGlobalFlags).U32(0);
    EXPECT_TRUE(BytesEqual(Finish(cleared), r.output));
  }
}

// The comparison takes the whole value, so ONE does not pass for ON. Lines for different switches
// add up in one word: INSERT, STATUS and EA give bits 16, 7 and 19, and a later INSERT = OFF
// removes bit 16 alone.
TEST(GlobalSwitches, ValuesAndTheOneSwitchWord) {
  struct Case {
    std::string lines;
    uint32_t word;
  } const cases[] = {
      {"INSERT = ON\n", 1u << 16},
      {"insert = on\n", 1u << 16},                      // upper-cased before the comparison
      {"INSERT = 'on'\n", 1u << 16},                    // quotes removed
      {"INSERT = YES\n", 0},
      {"INSERT = ONE\n", 0},
      {"INSERT = ON \n", 0},                            // the trailing blank belongs to the value
      {"INSERT = OFF\n", 0},                            // first line: the word is written as 0
      {"INSERT = ON\nSTATUS = OFF\nEA = OFF\n", (1u << 16) | (1u << 7) | (1u << 19)},
      {"INSERT = ON\nSTATUS = OFF\nINSERT = OFF\n", 1u << 7},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lines);
    auto r = Compile(k.lines);
    EXPECT_EQ(LineMessages(r.messages), "");
    Bytes b;
    b.Header().U8(kTagGlobalFlags).U32(k.word);
    EXPECT_TRUE(BytesEqual(Finish(b), r.output));
  }
}

// The first list moves the tag to a multiple of 4, where three bytes of fill are needed before the
// word. The second list then moves the end of the image past the word, so STATUS has to go back to
// offset 20 and not write at the end.
TEST(GlobalSwitches, WordFollowsTheTagAfterFillAndIsUpdatedInPlace) {
  auto r = Compile("BRACKETS = ()\nINSERT = ON\nBRACKETS = []\nSTATUS = OFF\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header().U8(kTagBracketList).Text("()").U8(0);      // 11-15
  b.U8(kTagGlobalFlags).Fill().U32((1u << 16) | (1u << 7));  // tag at 16, word at 20
  // The second list starts at 24, right after the word, without fill.
  b.U8(kTagBracketList).Text("[]").U8(0);
  EXPECT_TRUE(BytesEqual(Finish(b), r.output));
}

// Without '=' a further token brings the format message, while a bare keyword or an '=' with
// nothing after it passes silently. In each case the handler returns before it writes the tag.
TEST(GlobalSwitches, ValueReaderFailures) {
  struct Case {
    std::string line, messages;
  } const cases[] = {
      {"INSERT ON\n", "Invalid format for insert definition line\n"},
      {"QUIT_MODRESPONSE : x\n", "Invalid format for quit modify response definition line\n"},
      {"INSERT\n", ""},
      {"INSERT =\n", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    auto r = Compile(k.line);
    EXPECT_EQ(LineMessages(r.messages), k.messages);  // no syntax-error pair: not a section keyword
    // Just the header and the end: no switch record was begun.
    EXPECT_TRUE(BytesEqual(Finish(Bytes().Header()), r.output));
  }
}

// Each row is compiled three times: set, cleared then set, and set then cleared. NO is the set
// value of no row, so it clears every one of these switches.
TEST(ExtensionSwitches, EveryRowSetsItsBitOrRecordsItOff) {
  struct Case {
    std::string keyword, value;
    uint32_t bit;
    uint32_t word;  // 1: switches, 2: switches2
  } const cases[] = {
      {"END_BLANKS", "ON", 16, 1},       {"EXPAND_TABS", "OFF", 15, 1},
      {"FINDWORD_ANYCASE", "ON", 31, 1}, {"FLOWTONEW", "ON", 25, 1},
      {"FUNCTION_HEADER", "TRUE", 29, 1}, {"HIGHLIGHT_QUOTES", "FALSE", 12, 1},
      {"SINGLE_QUOTES", "TRUE", 20, 1},  {"KEYWORD_CASE", "EXACT", 17, 1},
      {"SHADOW", "OFF", 4, 1},           {"SORT_FUNCLIST", "OFF", 24, 1},
      {"SYNTAX", "OFF", 13, 1},          {"WRAP", "OFF", 3, 1},
      {"SPLIT_ALIGN_PAREN", "ON", 0, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keyword);
    // Each switch word has its own off word; a row must change only its own pair.
    uint32_t on = k.word == 1 ? kExtSwitches : kExtSwitches2;
    uint32_t off = k.word == 1 ? kExtSwitchesOff : kExtSwitches2Off;
    uint32_t mask = 1u << k.bit;

    auto r = Compile("EXTENSION = C\n" + k.keyword + " = " + k.value + "\n");
    EXPECT_EQ(LineMessages(r.messages), "");
    // Setting alone leaves the off word 0.
    EXPECT_TRUE(BytesEqual(FinishC(Bytes().Header(), ExtRecord().Set32(on, mask)), r.output));

    // Switched off, then on again: the off mask remembers the line that cleared it.
    r = Compile("EXTENSION = C\n" + k.keyword + " = NO\n" + k.keyword + " = " + k.value + "\n");
    // The bit ends in both words: setting it again does not erase the record of the earlier NO.
    EXPECT_TRUE(BytesEqual(FinishC(Bytes().Header(), ExtRecord().Set32(on, mask).Set32(off, mask)), r.output));

    r = Compile("EXTENSION = C\n" + k.keyword + " = " + k.value + "\n" + k.keyword + " = NO\n");
    // With NO last the bit is gone from the switch word and stands in the off word only.
    EXPECT_TRUE(BytesEqual(FinishC(Bytes().Header(), ExtRecord().Set32(off, mask)), r.output));
  }
}

// A line in the * section changes the * record and the extensions named before it. CPP comes later
// and gets the same values by starting from the * record, after which its own lines affect it
// alone.
TEST(ExtensionSwitches, AllExtensionsSectionReachesEveryNamedExtension) {
  auto r = Compile(
      "EXTENSION = C\n"
      "EXTENSION = H\n"
      "SHADOW = OFF\n"        // H only
      "EXTENSION = *\n"
      "WRAP = OFF\n"          // C, H and *
      "SYNTAX = ON\n"         // cleared and recorded off in C, H and *
      "SPLIT_ALIGN_PAREN = ON\n"
      "EXTENSION = CPP\n"     // starts from the * record
      "SHADOW = ON\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  const uint32_t wrap = 1u << 3, syntax = 1u << 13, shadow = 1u << 4;
  // SYNTAX is set by OFF, so ON clears bit 13 and puts 0x2000 in the off word. WRAP = OFF sets bit
  // 3, and SPLIT_ALIGN_PAREN sets bit 0 of the second word.
  ExtRecord c = ExtRecord().Set32(kExtSwitches, wrap).Set32(kExtSwitchesOff, syntax).Set32(kExtSwitches2, 1);
  // Set32 replaces the whole word, so the bit of wrap is given again: 0x10 | 0x08 = 0x18.
  ExtRecord h = ExtRecord(c).Set32(kExtSwitches, shadow | wrap);
  ExtRecord star = c;
  // SHADOW = ON clears a bit that was not set, yet records it off: 0x2000 | 0x10 = 0x2010.
  ExtRecord cpp = ExtRecord(c).Set32(kExtSwitchesOff, syntax | shadow);
  // Records and names stand in the order of their first EXTENSION line; the last number of a name
  // is the index of its record.
  EXPECT_TRUE(BytesEqual(Finish(Bytes().Header(), {c, h, star, cpp},
                                {{"C", 0, 0}, {"H", 0, 1}, {"*", 0, 2}, {"CPP", 0, 3}}),
                         r.output));
}

// The message of the value reader is the only effect: no extension record and no name table is
// written.
TEST(ExtensionSwitches, BeforeAnyExtensionChangesNothing) {
  auto r = Compile("WRAP = OFF\nSPLIT_ALIGN_PAREN = ON\n");
  EXPECT_EQ(LineMessages(r.messages),
            "File extension-specific wrap definition line found before extension\n"
            "File extension-specific split align parenthesis definition line found before extension\n");
  EXPECT_TRUE(BytesEqual(Finish(Bytes().Header()), r.output));
}

// Each case lists only the fields that differ from the defaults. An empty list still expects the
// record, since these lines get as far as EnsureGlobalSettings even when their value is then
// refused.
TEST(GlobalSettings, NumbersCharactersAndCursors) {
  struct Change {
    // The width is 1 for a character and 4 for a number.
    uint32_t field, width, value;
  };
  struct Case {
    std::string lines;
    std::vector<Change> changes;
    std::string messages;
  } const cases[] = {
      {"CMD_WINDOWSIZE = 12\n", {{kCmdSize, 4, 12}}, ""},
      {"CMD_WINDOWSIZE = 12,40\n", {{kCmdSize, 4, 12}}, ""},  // the comma ends the token
      {"CMD_WINDOWWIDTH = 40 wide\n", {{kCmdWidth, 4, 40}}, ""},
      {"CMD_WINDOWWIDTH = 4x0\n", {{kCmdWidth, 4, 4}}, ""},    // digits up to the first other character
      {"FN_COMPLETION = 3\n", {{kCompletion, 4, 3}}, ""},
      {"FN_COMPLETION = -7\n", {{kCompletion, 4, 0xFFFFFFF9u}}, ""},
      // Beyond 32 bits the reading stops at the largest number of its sign.
      {"CMD_WINDOWSIZE = 99999999999\n", {{kCmdSize, 4, 0x7FFFFFFFu}}, ""},
      {"CMD_WINDOWSIZE = -99999999999\n", {{kCmdSize, 4, 0x80000000u}}, ""},
      {"CMD_WINDOWSIZE = 2147483648\n", {{kCmdSize, 4, 0x7FFFFFFFu}}, ""},
      {"CMD_WINDOWSIZE = -2147483648\n", {{kCmdSize, 4, 0x80000000u}}, ""},
      {"BOOKMARKS = 5\n", {{kBookmarks, 4, 5}}, ""},
      {"BOOKMARKS = -1\n", {{kBookmarks, 4, 0xFFFFFFFFu}}, ""},
      // A rejected line that first needed the record still leaves it with its defaults.
      {"BOOKMARKS = 0\n", {}, "Invalid number of bookmarks requested\n"},
      {"BOOKMARKS = many\n", {}, "Invalid number of bookmarks requested\n"},
      {"BOOKMARKS = 4\nBOOKMARKS = 0\n", {{kBookmarks, 4, 4}}, "Invalid number of bookmarks requested\n"},
      {"CURSOR_INSERT = LARGE\n", {{kInsert, 4, 3}}, ""},
      {"CURSOR_REPLACE = medium\n", {{kReplace, 4, 2}}, ""},
      {"CURSOR_INSERT = SMALL\n", {{kInsert, 4, 1}}, ""},
      {"CURSOR_INSERT = 3\n", {}, ""},                          // size words only, silently
      {"CURSOR_REPLACE = HUGE\n", {}, ""},
      {"ESCAPE_CHAR = a\n", {{kEscape, 1, 'A'}}, ""},
      {"LINEND_CHAR = ' '\n", {{kLinend, 1, ' '}}, ""},
      {"NULL_CHAR = ~\n", {{kNull, 1, '~'}}, ""},
      {"ESCAPE_CHAR =x\n", {{kEscape, 1, 'X'}}, ""},           // the value may touch the '='
      {"BIG_CURSOR = ON\n", {{kReplace, 4, 2}, {kInsert, 4, 3}}, ""},
      {"SMALL_CURSOR = ON\n", {{kReplace, 4, 1}, {kInsert, 4, 1}}, ""},
      {"BIG_CURSOR = ON\nSMALL_CURSOR = OFF\n", {}, ""},        // OFF: back to 1 and 2
      {"BIG_CURSOR = ON\nBIG_CURSOR = MAYBE\n", {{kReplace, 4, 2}, {kInsert, 4, 3}}, ""},
      {"AUTO_BOOKMARKS = 5 20\n", {{kAutoFirst, 4, 5}, {kAutoSecond, 4, 20}}, ""},
      {"AUTO_BOOKMARKS = 5,20\n", {{kAutoFirst, 4, 5}, {kAutoSecond, 4, 20}}, ""},
      {"CMD_WINDOWSIZE = 12\nCMD_WINDOWWIDTH = 50\nBOOKMARKS = 3\nCURSOR_INSERT = LARGE\n",
       {{kCmdSize, 4, 12}, {kCmdWidth, 4, 50}, {kBookmarks, 4, 3}, {kInsert, 4, 3}}, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lines);
    auto r = Compile(k.lines);
    EXPECT_EQ(LineMessages(r.messages), k.messages);
    Settings s;
    // Changes are applied in order to a fresh record with the defaults.
    for (const Change& ch : k.changes) ch.width == 1 ? s.Set8(ch.field, ch.value) : s.Set32(ch.field, ch.value);
    Bytes b;
    s.AppendTo(b.Header());
    EXPECT_TRUE(BytesEqual(Finish(b), r.output));
  }
}

// These lines fail before EnsureGlobalSettings, so unlike BOOKMARKS = 0 they leave no record. Only
// AUTO_BOOKMARKS gets the syntax-error pair; the other keywords fail with at most the message of
// the value reader.
TEST(GlobalSettings, LinesThatNeverReachTheRecord) {
  struct Case {
    std::string line, messages;
  } const cases[] = {
      {"CMD_WINDOWSIZE =12\n", ""},  // the number belongs to the '=' token
      {"CMD_WINDOWSIZE=12\n", ""},
      {"BOOKMARKS 4\n", "Invalid format for bookmarks definition line\n"},
      {"ESCAPE_CHAR\n", ""},
      {"BIG_CURSOR : ON\n", "Invalid format for cursor definition line\n"},
      {"AUTO_BOOKMARKS = 5\n", SyntaxError("auto bookmarks", "AUTO_BOOKMARKS = 5")},
      {"AUTO_BOOKMARKS 5 6\n",
       "Invalid format for auto bookmarks definition line\n" + SyntaxError("auto bookmarks", "AUTO_BOOKMARKS 5 6")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    auto r = Compile(k.line);
    EXPECT_EQ(LineMessages(r.messages), k.messages);
    // A record with its defaults would already make this comparison fail.
    EXPECT_TRUE(BytesEqual(Finish(Bytes().Header()), r.output));
  }
}

// Checks that the remembered offsets of both records still hold when the image has grown far
// beyond them.
TEST(GlobalSettings, OneRecordWrittenWhereFirstNeededAndUpdatedAfterGrowth) {
  // The switch word and the settings record stand early in the file; more
  // than 60000 bytes of brackets follow before both are changed again.
  std::string profile = "INSERT = ON\nBRACKETS = ()\nCMD_WINDOWSIZE = 5\n";
  const std::string item(150, 'x');
  // Each line adds 153 bytes: the tag, 150 characters, the NUL of the item and the NUL that ends
  // the list. 500 lines make 76500.
  for (int i = 0; i < 500; ++i) profile += "BRACKETS = " + item + "\n";
  profile += "STATUS = OFF\nCMD_WINDOWWIDTH = 44\nESCAPE_CHAR = !\n";
  auto r = Compile(profile);
  // Makes sure the image really grew that far; otherwise the later updates would prove little.
  ASSERT_GT(r.output.size(), 70000u);
  EXPECT_EQ(LineMessages(r.messages), "");

  Bytes b;
  // The word already holds the bit of STATUS, although that line comes after all the lists.
  b.Header().U8(kTagGlobalFlags).U32((1u << 16) | (1u << 7));
  b.U8(kTagBracketList).Text("()").U8(0);
  // The first list ends at 20, so fill brings the record to 24, the place of the CMD_WINDOWSIZE
  // line. The width and the escape character from the end of the profile appear here and not in a
  // second record.
  Settings().Set32(kCmdSize, 5).Set32(kCmdWidth, 44).Set8(kEscape, '!').AppendTo(b);
  std::string upper(150, 'X');
  // Lists follow one another without fill, and equal lines are not merged.
  for (int i = 0; i < 500; ++i) b.U8(kTagBracketList).Text(upper).U8(0);
  EXPECT_TRUE(BytesEqual(Finish(b), r.output));
}

// The value "<;\\;>" shows both roles of the semicolon: the first ends the item <, the second
// loses its backslash and stays in the item ;>. With "a,,b" the B is written at first and then cut
// off, leaving A and two NULs.
TEST(Brackets, ItemsAndEscapes) {
  struct Case {
    std::string value, items;  // items: what follows the tag
  } const cases[] = {
      {"(),[],{}", Bin("()\0[]\0{}\0\0", 10)},
      {"(),\\,x", Bin("()\0,X\0\0", 7)},      // an escaped comma belongs to the item
      {"<;\\;>", Bin("<\0;>\0\0", 6)},        // ';' separates too, and is escaped alike
      {"(),", Bin("()\0\0", 4)},              // a trailing separator already ends the list
      {"a,,b", Bin("A\0\0", 3)},                // an empty item in the middle ends the list
      {"\\,", Bin(",\0\0", 3)},
      {"'(), x'", Bin("()\0 X\0\0", 7)},      // quotes removed, blanks kept
      {"''", Bin("\0", 1)},                   // an empty value is the empty list
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    auto r = Compile("BRACKETS = " + k.value + "\n");
    EXPECT_EQ(LineMessages(r.messages), "");
    Bytes b;
    // Raw adds nothing of its own, so the items carry both the NUL of the last item and the one
    // that ends the list.
    b.Header().U8(kTagBracketList).Raw(k.items);
    EXPECT_TRUE(BytesEqual(Finish(b), r.output));
  }
}

// BRACKETS is a global keyword: inside the section of C it still appends to the image part, not to
// the record of the extension.
TEST(Brackets, EveryLineWritesItsOwnRecord) {
  auto r = Compile("BRACKETS = ()\nEXTENSION = C\nBRACKETS = []\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  // The second tag follows the first list at 16 without fill; the 3 is the value of
  // kTagBracketList.
  b.Header().U8(kTagBracketList).Raw(Bin("()\0\0", 4)).U8(3).Raw(Bin("[]\0\0", 4));
  EXPECT_TRUE(BytesEqual(FinishC(b, ExtRecord()), r.output));
}

// The value reader says nothing about these three forms, but the failed handler brings the
// syntax-error pair, which quotes the line with its trailing blank.
TEST(Brackets, WithoutValue) {
  for (const std::string line : {"BRACKETS", "BRACKETS =", "BRACKETS = "}) {
    SCOPED_TRACE(line);
    auto r = Compile(line + "\n");
    EXPECT_EQ(LineMessages(r.messages), SyntaxError("brackets", line));
    // No tag without a list is left behind.
    EXPECT_TRUE(BytesEqual(Finish(Bytes().Header()), r.output));
  }
}

// UNDO_LIMIT =25 works here, while CMD_WINDOWSIZE =12 is lost, because these handlers read the
// value text and not the next token. Text without digits stores 0, and numbers beyond 32 bits stop
// at the largest of their sign.
TEST(ExtensionNumbers, FieldsOfTheCurrentSection) {
  struct Case {
    std::string line;
    uint32_t field, value;
  } const cases[] = {
      {"AUTOSAVE = 5", kExtAutosave, 5},
      {"CODE_INDENT = 4", kExtCodeIndent, 4},
      {"CODE_INDENT = x", kExtCodeIndent, 0},
      {"UNDO_LIMIT = 100", kExtUndoLimit, 100},
      {"UNDO_LIMIT = -1", kExtUndoLimit, 0xFFFFFFFFu},
      {"UNDO_LIMIT =25", kExtUndoLimit, 25},  // the value is the rest of the '=' token
      {"AUTOSAVE = 99999999999", kExtAutosave, 0x7FFFFFFFu},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    auto r = Compile("EXTENSION = C\n" + k.line + "\n");
    EXPECT_EQ(LineMessages(r.messages), "");
    // Exactly one field differs from an untouched record.
    EXPECT_TRUE(BytesEqual(FinishC(Bytes().Header(), ExtRecord().Set32(k.field, k.value)), r.output));
  }
}

// Covers numbers before any section, in a named section, in the * section and in an extension
// named after it.
TEST(ExtensionNumbers, ScopeAndPropagation) {
  auto r = Compile(
      "AUTOSAVE = 1\n"
      "UNDO_LIMIT = 2\n"
      "EXTENSION = C\n"
      "AUTOSAVE = 3\n"
      "EXTENSION = *\n"
      "UNDO_LIMIT = 50\n"
      "CODE_INDENT = 8\n"
      "EXTENSION = H\n"
      "CODE_INDENT = 3\n"
      "UNDO_LIMIT\n");
  // Both early lines are refused, but only UNDO_LIMIT adds the syntax-error pair; AUTOSAVE fails
  // without it. The bare UNDO_LIMIT at the end brings the pair alone and leaves the limit of H at
  // 50.
  EXPECT_EQ(LineMessages(r.messages),
            "File extension-specific autosave definition line found before extension\n"
            "File extension-specific undo limit definition line found before extension\n" +
                SyntaxError("undo limit", "UNDO_LIMIT = 2") + SyntaxError("undo limit", "UNDO_LIMIT"));
  // C keeps its own autosave of 3 and receives 50 and 8 from the * section that follows it.
  ExtRecord c = ExtRecord().Set32(kExtAutosave, 3).Set32(kExtUndoLimit, 50).Set32(kExtCodeIndent, 8);
  // The autosave of C does not pass to the * record.
  ExtRecord star = ExtRecord().Set32(kExtUndoLimit, 50).Set32(kExtCodeIndent, 8);
  // H starts from the * record, so it has the undo limit 50 without a line of its own; its
  // CODE_INDENT replaces the 8.
  ExtRecord h = ExtRecord(star).Set32(kExtCodeIndent, 3);
  EXPECT_TRUE(BytesEqual(Finish(Bytes().Header(), {c, star, h}, {{"C", 0, 0}, {"*", 0, 1}, {"H", 0, 2}}),
                         r.output));
}

}  // namespace
