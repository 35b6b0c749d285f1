// COMMENT_FORMATTING, COMMENT_COLUMN, COMMENT_ESCAPE, CONDITIONALS,
// FIELDTEMPLATE and FONT DATA as whole compiled files.
#include <string>
#include <vector>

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

TEST(CommentFormatting, FlagsAndConflicts) {
  // The rows mix blanks, '|' and commas as separators. NONE clears what came before it, so "LEFT
  // NONE RIGHT" leaves only 0x0100 and is no conflict. A trailing comma fails the line without a
  // message of its own.
  struct Case {
    std::string value;
    uint32_t flags;  // stored when ok
    bool ok;
    std::string message;
  } const cases[] = {
      {"LEFT", 0x0080, true, ""},
      {"RIGHT KEEP_BLANKS", 0x0102, true, ""},
      {"C_CONDITIONAL|UPPERCASE,COLSTART", 0x0218, true, ""},
      {"CPP_CONDITIONAL NO_BLOCKS IF_MODIFIED KEEP_TRAILSPACE", 0x0C05, true, ""},
      {"NO_BLOCKS", 0x0004, true, ""},
      {"IF_MODIFIED", 0x0001, true, ""},
      {"CONVERT_QUICK CONVERT_ALLQUICK", 0x0060, true, ""},
      {"LEFT ALIGN_QUICK", 0x1080, true, ""},
      {"ALIGN_QUICK", 0x1000, true, ""},
      {"NONE", 0, true, ""},
      {"LEFT NONE RIGHT", 0x0100, true, ""},
      {"left ; whatever", 0x0080, true, ""},            // upper-cased; ';' ends the list
      {"LEFT RIGHT", 0, false, "Conflicting comment formatting flags specified\n"},
      {"C_CONDITIONAL CPP_CONDITIONAL", 0, false, "Conflicting comment formatting flags specified\n"},
      {"ALIGN_QUICK|CONVERT_QUICK", 0, false, "Conflicting comment formatting flags specified\n"},
      {"ALIGN_QUICK CONVERT_ALLQUICK", 0, false, "Conflicting comment formatting flags specified\n"},
      // Two placements conflict whatever else is set.
      {"LEFT RIGHT ALIGN_QUICK CONVERT_QUICK", 0, false, "Conflicting comment formatting flags specified\n"},
      {"SIDEWAYS", 0, false, ""},
      {"LEFT,", 0, false, ""},
  };
  // Each value is compiled after a valid UPPERCASE line, so the output shows whether the tested
  // line replaced the flags or left them alone.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    // An earlier line's flags stay when the line fails.
    auto r = Compile("EXTENSION = C\nCOMMENT_FORMATTING = UPPERCASE\nCOMMENT_FORMATTING = " + k.value + "\n");
    // A failing line prints its specific message first, if it has one, and then the general syntax
    // error.
    EXPECT_EQ(LineMessages(r.messages),
              k.ok ? "" : k.message + SyntaxError("comment formatting", "COMMENT_FORMATTING = " + k.value));
    // 0x10 is the UPPERCASE flag of the earlier line. A good line replaces it instead of adding to
    // it: LEFT gives 0x80, not 0x90.
    EXPECT_TRUE(BytesEqual(FinishC(Bytes().Header(), ExtRecord().Set32(kExtCommentFormat, k.ok ? k.flags : 0x10)),
                           r.output));
  }
}

TEST(CommentColumnAndEscape, Values) {
  // The rows state all three fields, since a line for one keyword must not disturb the fields of
  // the other. 40, 8 and 0 are what the record holds when nothing sets them, and so what a failing
  // line leaves.
  struct Case {
    std::string line;
    uint32_t column, column2, escape;
    bool ok;
  } const cases[] = {
      {"COMMENT_COLUMN = 33", 33, 8, 0, true},
      {"COMMENT_COLUMN = 33,4", 33, 4, 0, true},
      {"COMMENT_COLUMN = 33 4 5", 33, 4, 0, true},
      {"COMMENT_COLUMN =33 4", 4, 8, 0, true},   // the first number belongs to the '=' token
      {"COMMENT_COLUMN =33", 40, 8, 0, false},
      {"COMMENT_COLUMN", 40, 8, 0, false},
      {"COMMENT_ESCAPE = '!'", 40, 8, '!', true},
      {"COMMENT_ESCAPE = x", 40, 8, 'X', true},
      {"COMMENT_ESCAPE = #,", 40, 8, '#', true},
      {"COMMENT_ESCAPE = ''", 40, 8, 0, true},
      {"COMMENT_ESCAPE =x", 40, 8, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    auto r = Compile("EXTENSION = C\n" + k.line + "\n");
    // The syntax error names the setting, so the expected description follows from the keyword at
    // the start of the line.
    std::string description = k.line.rfind("COMMENT_COLUMN", 0) == 0 ? "comment column" : "comment escape";
    EXPECT_EQ(LineMessages(r.messages), k.ok ? "" : SyntaxError(description, k.line));
    ExtRecord rec = ExtRecord().Set32(kExtCommentColumn, k.column).Set32(kExtCommentColumn2, k.column2);
    EXPECT_TRUE(BytesEqual(FinishC(Bytes().Header(), rec.Set8(kExtCommentEscape, k.escape)), r.output));
  }
}

TEST(Conditionals, CommaListRecord) {
  struct Case {
    // Bin takes an explicit length because the text contains NULs: "#if", "#else" and "#endif"
    // with theirs make 4 + 6 + 7 = 17 bytes.
    std::string value, text;  // text: the strings with their NULs
    // Empty strings count as well: "a,,b" has three, and the trailing comma of "a,b,c," adds a
    // fourth. Blanks after a comma stay part of the string.
    uint32_t count;
  } const cases[] = {
      {"#if,#else,#endif", Bin("#if\0#else\0#endif\0", 17), 3},
      {"a,,b", Bin("a\0\0b\0", 5), 3},
      {"a,b,c,", Bin("a\0b\0c\0\0", 7), 4},
      {"if, else, endif", Bin("if\0 else\0 endif\0", 16), 3},
      {"'#If,#Else,#End' x", Bin("#If\0#Else\0#End\0", 15), 3},  // quotes removed, case kept
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    auto r = Compile("EXTENSION = C\nCONDITIONALS = " + k.value + "\n");
    EXPECT_EQ(LineMessages(r.messages), "");
    Bytes b;
    b.Header();
    // The record points at the text itself, so the offset returned here goes into the expected
    // extension.
    uint32_t text = LengthPrefixed(b, 5, k.text);
    EXPECT_TRUE(BytesEqual(
        FinishC(b, ExtRecord().Set32(kExtConditionalsText, text).Set32(kExtConditionalsCount, k.count)), r.output));
  }
}

TEST(Conditionals, FewerThanThreeStrings) {
  // One line with two strings and one with a single string; both fall short of the minimum of
  // three.
  auto r = Compile("EXTENSION = C\nCONDITIONALS = #if,#endif\nCONDITIONALS = x\n");
  // The message copy printed is the one the comma list cut.
  EXPECT_EQ(LineMessages(r.messages), "At least 3 Conditionals strings must be supplied\n" +
                                          SyntaxError("conditionals", "CONDITIONALS = #if") +
                                          "At least 3 Conditionals strings must be supplied\n" +
                                          SyntaxError("conditionals", "CONDITIONALS = x"));
  // Neither line leaves text in the file or a changed field in the extension record.
  EXPECT_TRUE(BytesEqual(FinishC(Bytes().Header(), ExtRecord()), r.output));
}

TEST(Conditionals, AllExtensionsShareTheText) {
  // The section for all extensions comes after C and H and before J, so the test covers both
  // sections that already exist and one opened later.
  auto r = Compile(
      "EXTENSION = C\n"
      "CONDITIONALS = a,b,c\n"
      "EXTENSION = H\n"
      "EXTENSION = *\n"
      "CONDITIONALS = #if,#elif,#else,#endif\n"
      "EXTENSION = J\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header();
  // The first list stays in the file although no record points at it any more, so its bytes must
  // be expected but its offset is not needed.
  LengthPrefixed(b, 5, Bin("a\0b\0c\0", 6));
  uint32_t text = LengthPrefixed(b, 5, Bin("#if\0#elif\0#else\0#endif\0", 23));
  // The four records hold the same offset and count; the text is written once, not once for each
  // extension.
  ExtRecord all = ExtRecord().Set32(kExtConditionalsText, text).Set32(kExtConditionalsCount, 4);
  EXPECT_TRUE(BytesEqual(Finish(b, {all, all, all, all}, {{"C", 0, 0}, {"H", 0, 1}, {"*", 0, 2}, {"J", 0, 3}}),
                         r.output));
}

TEST(FieldTemplate, Records) {
  // The largest template allowed: 25 fields at columns 2, 4 and so on up to 50. Columns are stored
  // counted from zero, so the words hold 1, 3 and so on up to 49.
  std::string fields25, words25;
  for (int i = 1; i <= 25; ++i) {
    fields25 += std::to_string(i * 2) + " P ";
    words25 += Bytes().U16(i * 2 - 1).U16(0xFFFE).str();
  }
  // The last blank has to go, because a template ending in a blank is rejected.
  fields25.pop_back();
  struct Case {
    // The data is pairs of 16-bit words, column less one and then kind: "10 P" becomes 9 and
    // 0xFFFE. A pair of 0xFFFF and 0 closes the list.
    std::string value, data;
  } const cases[] = {
      {"1 U 10 P", Bytes().U16(0).U16(0xFFFD).U16(9).U16(0xFFFE).U16(0xFFFF).U16(0).str()},
      {"80 p", Bytes().U16(79).U16(0xFFFE).U16(0xFFFF).U16(0).str()},  // upper-cased
      {"''", Bytes().U16(0xFFFF).U16(0).str()},                         // empty: the end word alone
      {fields25, words25 + Bytes().U16(0xFFFF).U16(0).str()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    auto r = Compile("EXTENSION = C\nFIELDTEMPLATE = " + k.value + "\n");
    EXPECT_EQ(LineMessages(r.messages), "");
    Bytes b;
    b.Header();
    uint32_t data = LengthPrefixed(b, 26, k.data);
    EXPECT_TRUE(BytesEqual(FinishC(b, ExtRecord().Set32(kExtFieldTemplate, data)), r.output));
  }
}

TEST(FieldTemplate, RejectedTemplatesWriteNothing) {
  // One field more than the limit, with columns 1 to 26 that are each valid, so that the count
  // alone makes the line fail.
  std::string fields26;
  for (int i = 1; i <= 26; ++i) fields26 += std::to_string(i) + " U ";
  fields26.pop_back();
  struct Case {
    // Malformed fields get only the general syntax error; the excess field has its own message
    // ahead of it. Column 0 is refused, as columns count from 1.
    std::string value, message;
  } const cases[] = {
      {"1U", ""},
      {"1 U ", ""},
      {"5 X", ""},
      {"0 U", ""},
      {fields26, "Too many fields in field template, the limit is 25\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    auto r = Compile("EXTENSION = C\nFIELDTEMPLATE = " + k.value + "\n");
    EXPECT_EQ(LineMessages(r.messages), k.message + SyntaxError("field template", "FIELDTEMPLATE = " + k.value));
    // The expected file has no template record at all, not even a tag or a length word.
    EXPECT_TRUE(BytesEqual(FinishC(Bytes().Header(), ExtRecord()), r.output));
  }
}

TEST(Font, DataFontString) {
  // Four lines lack either DATA or a value and must not disturb the font set before them. The last
  // line is in lower case to show that keywords are matched in upper case.
  auto r = Compile(
      "EXTENSION = C\n"
      "FONT DATA = courier\n"
      "FONT = courier\n"
      "FONT BOLD = x\n"
      "FONT\n"
      "FONT DATA\n"
      "EXTENSION = *\n"
      "font data = 'System VIO'\n");
  EXPECT_EQ(LineMessages(r.messages), SyntaxError("font", "FONT = courier") + SyntaxError("font", "FONT BOLD = x") +
                                          SyntaxError("font", "FONT") + SyntaxError("font", "FONT DATA"));
  Bytes b;
  b.Header();
  // The first font's string stays in the file after the later line replaces it, so it is expected
  // here though no record refers to it.
  String(b, "COURIER");
  // Quotes keep the blank in the name but not its case, unlike the quoted strings of CONDITIONALS.
  uint32_t vio = String(b, "SYSTEM VIO");
  ExtRecord all = ExtRecord().Set32(kExtDataFont, vio);
  EXPECT_TRUE(BytesEqual(Finish(b, {all, all}, {{"C", 0, 0}, {"*", 0, 1}}), r.output));
}

TEST(CommentSettings, AllExtensionsSection) {
  // C sets its own column first, then the section for all extensions overrides it with 60. H is
  // opened last and changes only its escape character.
  auto r = Compile(
      "EXTENSION = C\n"
      "COMMENT_COLUMN = 50\n"
      "EXTENSION = *\n"
      "COMMENT_FORMATTING = LEFT\n"
      "COMMENT_COLUMN = 60 2\n"
      "COMMENT_ESCAPE = @\n"
      "FIELDTEMPLATE = 3 U\n"
      "EXTENSION = H\n"
      "COMMENT_ESCAPE = ~\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header();
  // "3 U" is stored as column 2, followed by the end pair.
  uint32_t data = LengthPrefixed(b, 26, Bytes().U16(2).U16(0xFFFD).U16(0xFFFF).U16(0).str());
  ExtRecord all = ExtRecord()
                      .Set32(kExtCommentFormat, 0x80)
                      .Set32(kExtCommentColumn, 60)
                      .Set32(kExtCommentColumn2, 2)
                      .Set8(kExtCommentEscape, '@')
                      .Set32(kExtFieldTemplate, data);
  // H starts with the settings given for all extensions; its own line changes neither C nor the
  // "*" record, which keep '@'.
  ExtRecord h = ExtRecord(all).Set8(kExtCommentEscape, '~');
  EXPECT_TRUE(BytesEqual(Finish(b, {all, all, h}, {{"C", 0, 0}, {"*", 0, 1}, {"H", 0, 2}}), r.output));
}

}  // namespace
