// COLOUR and X-COLOUR lines as whole compiled files, and the colour parsers
// they are built on.
#include <string>

#include <gtest/gtest.h>

#include "compile_fixture.h"
#include "hexdiff.h"
#include "kcommon.h"
#include "settings_testing.h"

namespace {

using namespace settings_testing;
using testing_kprofile::Compile;
using testing_kprofile::LineMessages;
using testsupport::BytesEqual;

// A background value is the foreground value times 16, as with YELLOW at 14 and 224, so the two
// can be joined with OR into one attribute byte. A fully read text leaves the returned pointer at
// its terminating NUL.
TEST(CommonColour, EveryColourAsForegroundAndBackground) {
  struct Case {
    const char* name;
    uint8_t foreground, background;
  } const cases[] = {
      {"BLACK", 0, 0},          {"BLUE", 1, 16},            {"BROWN", 6, 96},
      {"CYAN", 3, 48},          {"DARK GREY", 8, 128},      {"GREEN", 2, 32},
      {"LIGHT BLUE", 9, 144},   {"LIGHT CYAN", 11, 176},    {"LIGHT GREEN", 10, 160},
      {"LIGHT GREY", 7, 112},   {"LIGHT MAGENTA", 13, 208}, {"LIGHT RED", 12, 192},
      {"MAGENTA", 5, 80},       {"RED", 4, 64},             {"WHITE", 15, 240},
      {"YELLOW", 14, 224},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::string text = std::string(k.name) + " ON " + k.name;
    uint8_t fg, bg;
    const char* stop = CommonColour(text.c_str(), &fg, &bg);
    EXPECT_EQ(fg, k.foreground);
    EXPECT_EQ(bg, k.background);
    EXPECT_EQ(stop, text.c_str() + text.size());
  }
}

// 238 marks a half that was not read. It cannot be mistaken for a colour: foregrounds run from 0
// to 15, backgrounds are multiples of 16, and REVERSE is 255. The stop offset matters because
// Colour prints the text from there as the unsupported colour, and prints nothing when it is at
// the end; in "WHITE ON PINK" offset 9 is the P of PINK.
TEST(CommonColour, WhereReadingStops) {
  struct Case {
    std::string text;
    uint8_t foreground, background;
    size_t stop;  // offset in text
  } const cases[] = {
      {"REVERSE ON BLUE", 255, 0, 7},          // REVERSE alone: nothing more is read
      {"WHITE ON REVERSE", 15, 255, 16},
      {"  WHITE   ON  BLUE", 15, 16, 18},       // blanks before each name
      {"WHITE XX ON BLUE", 15, 16, 16},         // words before " ON " are skipped
      {"BLUEISH ON RED", 1, 64, 14},            // the rest of a longer word is skipped
      {"WHITISH ON BLUE", 238, 238, 0},         // no name prefixes WHITISH
      {"WHITE ON PINK", 15, 238, 9},            // stops on the unknown background
      {"WHITE", 15, 238, 5},                    // no ON: at the end
      {"WHITE ONBLUE", 15, 238, 12},
      {"WHITE ON ", 15, 238, 9},
      {"", 238, 238, 0},
      {"   ", 238, 238, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    uint8_t fg, bg;
    const char* stop = CommonColour(k.text.c_str(), &fg, &bg);
    EXPECT_EQ(fg, k.foreground);
    EXPECT_EQ(bg, k.background);
    EXPECT_EQ(static_cast<size_t>(stop - k.text.c_str()), k.stop);
  }
}

// The index is the number stored in the record, while the table is listed mostly by name. RED ON
// CYAN gives 4 | 48 = 0x34; the two halves differ, so swapping foreground and background would
// show up as 0x43.
TEST(Colour, EveryArea) {
  struct Case {
    const char* area;
    uint8_t index;
  } const cases[] = {
      {"ALT_KEYWORDS", 18}, {"BROWSE_DATA", 1},    {"COMMAND", 5},          {"COMMAND_STACK", 6},
      {"COMMENT", 15},      {"CSR_LINE", 34},      {"DATA", 0},             {"ERROR_LINE", 20},
      {"FILENAME", 11},     {"FUNCTION_NAME", 27}, {"HIGHLIGHT", 13},       {"KEYWORDS", 17},
      {"MARK", 2},          {"MENU", 29},          {"MENU_EMPHASIS", 31},   {"MESSAGE", 9},
      {"MOD_FILENAME", 12}, {"PFLINE", 8},         {"POPUP_CURSOR", 4},     {"PROMPT", 25},
      {"PROMPT_INPUT", 26}, {"PROTECTED", 33},     {"QUOTES", 16},          {"SHADOW", 14},
      {"SHADOW_CURSOR", 3}, {"STATUS", 7},         {"SUBMENU", 30},         {"SUBMENU_EMPHASIS", 32},
      {"TOFEOF", 24},       {"WINDOW_BOLD", 21},   {"WINDOW_DATA", 22},     {"WINDOW_EMPHASIS", 19},
      {"WINDOW_TITLE", 23}, {"XWINDOWS_CURSOR", 28}, {"EXIT", 10},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.area);
    auto r = Compile(std::string("COLOUR ") + k.area + " = RED ON CYAN\n");
    EXPECT_EQ(LineMessages(r.messages), "");
    Bytes b;
    b.Header().Fill().U8(kTagColour).U8(k.index).U8(0x34);
    EXPECT_TRUE(BytesEqual(Finish(b), r.output));
  }
}

// The attribute is foreground | background: WHITE ON BLUE is 15 | 16 = 31, and LIGHT GREY ON DARK
// GREY is 7 | 128 = 0x87. REVERSE on either side gives 255, since OR with 255 keeps all bits set.
// A rejected line prints its specific message, if it has one, before the syntax error. That
// message shows names in capitals (PINK for pink), whereas the syntax error repeats the line as
// written.
TEST(Colour, Lines) {
  struct Case {
    std::string line;
    int index, attribute;  // -1: nothing written
    std::string messages;
  } const cases[] = {
      {"COLOUR DATA = WHITE ON BLUE", 0, 31, ""},
      {"COLOUR data = white on blue", 0, 31, ""},
      {"COLOUR MARK = REVERSE", 2, 255, ""},
      {"COLOUR MARK = REVERSE ON BLUE", 2, 255, ""},
      {"COLOUR DATA = WHITE ON REVERSE", 0, 255, ""},
      {"COLOUR DATA = YELLOW ON BLACK", 0, 14, ""},
      {"COLOUR DATA = WHITE XX ON BLUE", 0, 31, ""},
      {"COLOUR DATA = BLUEISH ON RED", 0, 0x41, ""},
      {"COLOUR STATUS = LIGHT GREY ON DARK GREY", 7, 0x87, ""},
      {"COLOUR STATUS =REVERSE", 7, 255, ""},  // the colour may touch the '='
      {"COLOUR DATA = WHITE", -1, 0, SyntaxError("colour definition", "COLOUR DATA = WHITE")},
      // Written against the '=', the text ends where the token ends: no ON follows.
      {"COLOUR DATA =WHITE ON BLUE", -1, 0, SyntaxError("colour definition", "COLOUR DATA =WHITE ON BLUE")},
      {"COLOUR DATA =", -1, 0, SyntaxError("colour definition", "COLOUR DATA =")},
      {"COLOUR DATA", -1, 0, SyntaxError("colour definition", "COLOUR DATA")},
      {"COLOUR", -1, 0, SyntaxError("colour definition", "COLOUR")},
      {"COLOUR DATA = WHITISH ON BLUE", -1, 0,
       "Colour WHITISH ON BLUE not supported\n" + SyntaxError("colour definition", "COLOUR DATA = WHITISH ON BLUE")},
      {"COLOUR DATA =WHITISH ON BLUE", -1, 0,  // the text is the rest of the '=' token
       "Colour WHITISH not supported\n" + SyntaxError("colour definition", "COLOUR DATA =WHITISH ON BLUE")},
      {"COLOUR DATA = white on pink", -1, 0,
       "Colour PINK not supported\n" + SyntaxError("colour definition", "COLOUR DATA = white on pink")},
      {"COLOUR FOO = RED", -1, 0, "Area FOO not supported\n" + SyntaxError("colour definition", "COLOUR FOO = RED")},
      {"COLOUR DATA RED", -1, 0,
       "Invalid format for colour definition line\n" + SyntaxError("colour definition", "COLOUR DATA RED")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    auto r = Compile(k.line + "\n");
    EXPECT_EQ(LineMessages(r.messages), k.messages);
    Bytes b;
    b.Header();
    // Fill mirrors the alignment Colour does before its record, here from 11 to 12. A rejected
    // line returns before that point and adds no record.
    if (k.index >= 0) b.Fill().U8(kTagColour).U8(k.index).U8(k.attribute);
    EXPECT_TRUE(BytesEqual(Finish(b), r.output));
  }
}

// The first record takes 12 to 14 and the second 16 to 18. X-COLOUR is not aligned, so its tag
// goes straight to 19, the colour to 20 and "red" with its NUL to 21 to 24. The last COLOUR is
// then filled from 25 to 28. The EXTENSION line between them puts nothing among these records;
// what it adds is expected by FinishC.
TEST(Colour, GlobalRecordsAlignedWhereverTheyStand) {
  auto r = Compile(
      "COLOUR DATA = WHITE ON BLUE\n"
      "COLOUR MARK = REVERSE\n"  // the write position 15 is filled to 16
      "EXTENSION = C\n"
      "X-COLOUR RED = red\n"
      "COLOUR COMMENT = GREEN ON BLACK\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header().Fill().U8(kTagColour).U8(0).U8(31).Fill().U8(kTagColour).U8(2).U8(255);
  b.U8(kTagXColour).U8(4).Text("red").Fill().U8(kTagColour).U8(15).U8(2);
  EXPECT_TRUE(BytesEqual(FinishC(b, ExtRecord()), r.output));
}

// The colour name runs up to the '=', so the blank before it belongs to the name; that is why the
// messages have two blanks before "not". A second blank after the keyword becomes the start of the
// name and spoils the prefix match. The text keeps its case and trailing blanks, but blanks
// directly after the '=' are skipped, so a text of blanks alone counts as empty and is rejected.
TEST(XColour, Lines) {
  struct Case {
    std::string line;
    int colour;  // -1: nothing written
    std::string text, messages;
  } const cases[] = {
      {"X-COLOUR BLUE = SteelBlue", 1, "SteelBlue", ""},
      {"X-COLOUR LIGHT GREY = #c0c0c0", 7, "#c0c0c0", ""},
      {"X-COLOUR REVERSE = yellow", 255, "yellow", ""},
      {"x-colour blue=Navy Blue", 1, "Navy Blue", ""},           // the whole rest, as written
      {"X-COLOUR BLUEISH = x", 1, "x", ""},                      // matched by prefix
      {"X-COLOUR RED = \"dark red\" ", 4, "\"dark red\" ", ""},  // quotes and blanks kept
      {"X-COLOUR PINK = x", -1, "",
       "X-Colour PINK  not supported\n" + SyntaxError("X-Windows colour definition", "X-COLOUR PINK = x")},
      // The colour must follow the keyword after exactly one blank.
      {"X-COLOUR  BLUE = x", -1, "",
       "X-Colour  BLUE  not supported\n" + SyntaxError("X-Windows colour definition", "X-COLOUR  BLUE = x")},
      {"X-COLOUR BLUE =", -1, "",
       "Invalid format for x-colour definition line\n" +
           SyntaxError("X-Windows colour definition", "X-COLOUR BLUE =")},
      {"X-COLOUR BLUE =   ", -1, "",
       "Invalid format for x-colour definition line\n" +
           SyntaxError("X-Windows colour definition", "X-COLOUR BLUE =   ")},
      {"X-COLOUR BLUE", -1, "",
       "Invalid format for x-colour definition line\n" + SyntaxError("X-Windows colour definition", "X-COLOUR BLUE")},
      {"X-COLOUR", -1, "", SyntaxError("X-Windows colour definition", "X-COLOUR")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    auto r = Compile(k.line + "\n");
    EXPECT_EQ(LineMessages(r.messages), k.messages);
    Bytes b;
    b.Header();
    // No Fill comes before the tag, because XColour appends at the current position: the record
    // starts at offset 11, directly after the header.
    if (k.colour >= 0) b.U8(kTagXColour).U8(k.colour).Text(k.text);
    EXPECT_TRUE(BytesEqual(Finish(b), r.output));
  }
}

}  // namespace
