// Extension sections, the all-extensions section, and the tables the
// output step appends: whole files compared byte for byte.
#include <string>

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

// The second string is compiled as a further file. Its TOF_TEXT shows up in J's record alone, so
// the section still open at the end of one file goes on into the next.
TEST(Sections, AllExtensionsRedefinitionBaseExtensionAndASecondFile) {
  auto r = Compile({
      "EXTENSION = *\n"
      "AUTOSAVE = 5\n"
      "EXTENSION = C H\n"
      "HELPFILE = c.hlp\n"
      "EXTENSION = *.TXT,makefile.*\n"
      "EXTENSION = *\n"
      "CODE_INDENT = 4\n"
      "EXTENSION = C\n"
      "AUTOSAVE = 9\n"
      "EXTENSION = J\n"
      "BASE_EXTENSION = H\n",
      "TOF_TEXT = top\n",
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(LineMessages(r.messages), "");

  // Image: the two strings, then fill to 24.
  Bytes b;
  b.Header().U8(kTagString).Text("c.hlp").U8(kTagString).Text("top").Fill();
  ASSERT_EQ(b.size(), 24u);
  // The header is 11 bytes, so the first tag stands at 11 and its text at 12. "c.hlp" with its NUL
  // ends at 17, the next tag is at 18 and "top" starts at 19.
  const uint32_t helpText = 12, tofText = 19;
  ExtRecord ch, txt, star, c2, j;
  // AUTOSAVE comes from the first "*" section, which C and H start from. CODE_INDENT comes from
  // the second one, which also reaches sections that already exist.
  ch.Set32(kExtAutosave, 5).Set32(kExtHelpFile, helpText).Set32(kExtCodeIndent, 4);
  txt.Set32(kExtAutosave, 5).Set32(kExtCodeIndent, 4);
  star.Set32(kExtAutosave, 5).Set32(kExtCodeIndent, 4);
  // The redefined C starts from the settings it shared with H, then takes 9 for its own AUTOSAVE.
  // H keeps the old record and its 5.
  c2.Set32(kExtAutosave, 9).Set32(kExtHelpFile, helpText).Set32(kExtCodeIndent, 4);
  // BASE_EXTENSION copies H, which is how J gets the help file offset; no HELPFILE line stands in
  // its own section.
  j.Set32(kExtAutosave, 5).Set32(kExtHelpFile, helpText).Set32(kExtCodeIndent, 4).Set32(kExtTofText, tofText);
  // The first "*" record lost its name to the second one and is not written.
  for (const ExtRecord* rec : {&ch, &txt, &star, &c2, &j}) rec->AppendTo(b);
  // Names keep the place of their first definition, while their positions follow the latest one.
  // So "*" is still first but points at the third record written, and C points at the fourth.
  AppendNameTable(b, {{"*", 0, 24 + 2 * 340},
                      {"C", 0, 24 + 3 * 340},
                      {"H", 0, 24},
                      {"*.TXT", 1, 24 + 340},
                      {"MAKEFILE", 1, 24 + 340},
                      {"J", 0, 24 + 4 * 340}});
  b.End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
}

TEST(Sections, NamesAndPatternFlags) {
  auto r = Compile("EXTENSION = C H\nEXTENSION = *.C MAKEFILE.* C. x.y\n");
  Bytes b;
  b.Header().Fill();
  ExtRecord first, second;
  first.AppendTo(b);
  second.AppendTo(b);
  // With no strings the image is 12 bytes, so the records stand at 12 and 12 + 340 = 352. Names
  // come out in upper case. A trailing ".*" is dropped but still sets the pattern flag, as do the
  // dots in *.C and X.Y.
  AppendNameTable(b, {{"C", 0, 352}, {"H", 0, 12}, {"*.C", 1, 352}, {"MAKEFILE", 1, 352}, {"X.Y", 1, 352}});
  b.End();
  // "C." is cut to C, which is already defined: it moves to the new section.
  // Its pattern flag stays that of its first definition.
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
}

// The first record loses its only name to the second and is not written, so one record is left,
// holding both the inherited 5 and the new 7.
TEST(Sections, RedefinedNameStartsFromItsEarlierSettings) {
  auto r = Compile("EXTENSION = C\nAUTOSAVE = 5\nEXTENSION = C\nUNDO_LIMIT = 7\n");
  Bytes b;
  b.Header().Fill();
  ExtRecord c;
  c.Set32(kExtAutosave, 5).Set32(kExtUndoLimit, 7);
  c.AppendTo(b);
  AppendNameTable(b, {{"C", 0, 12}});
  b.End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
}

TEST(Sections, AllExtensionsAfterOthersReachesThem) {
  auto r = Compile("EXTENSION = C\nEXTENSION = *\nAUTOSAVE = 5\nTOF_TEXT = t\nEXTENSION = H\n");
  Bytes b;
  b.Header().U8(kTagString).Text("t").Fill();
  ExtRecord rec;
  rec.Set32(kExtAutosave, 5).Set32(kExtTofText, 12);
  // C is reached backwards by the "*" section and H starts from it, so the three records are equal
  // and share the one string at 12. The image ends at 14 and is filled to 16, which puts the
  // records at 16, 356 and 696.
  for (int i = 0; i < 3; ++i) rec.AppendTo(b);
  AppendNameTable(b, {{"C", 0, 16}, {"*", 0, 356}, {"H", 0, 696}});
  b.End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
}

TEST(Sections, NoExtensionsNoTables) {
  auto r = Compile("STRING HELPFILE = h\n");
  // 0x0b is the tag byte of an extension record. The search covers the whole file, so it works
  // only while no other byte of this small output has that value.
  EXPECT_EQ(r.output.find('\x0b'), std::string::npos);
  // Header and fill take 12 bytes, the keyword block 80, the tag and "h" with its NUL 3, the fill
  // 1 and the end byte 1, which makes 97.
  EXPECT_EQ(r.output.size(), 101u - 4u);  // "h" instead of "h.hlp"
}

struct MessageCase {
  std::string profile;
  std::string messages;
};

// Some failures give one message and others add the syntax-error pair. An unknown STRING name
// stops at "not recognised", while a known one without a value also has its line quoted. STRING
// alone is silent, because the handler returns before it has a name to report.
TEST(Messages, DispatcherValueReaderAndSections) {
  const MessageCase cases[] = {
      {"HELPFILE = x\n", "File extension-specific Help file definition line found before extension\n"},
      {"AUTOSAVE = 1\n", "File extension-specific autosave definition line found before extension\n"},
      {"STRING nosuch = x\n", "String keyword NOSUCH not recognised\n"},
      {"SYNONYM nosuch = x\n", "Synonym NOSUCH not recognised\n"},
      {"STRING helpfile x\n",
       "Invalid format for help file definition line\nSyntax error in help file line:\n  STRING helpfile x\n"},
      {"STRING HELPFILE =\n", "Syntax error in help file line:\n  STRING HELPFILE =\n"},
      {"STRING\n", ""},
      {"BRACKETSX = ()\n", "Unrecognised keyword BRACKETSX\n"},
      {"  frobnicate on\n", "Unrecognised keyword FROBNICATE\n"},
      {"*HELPFILE = x\n", ""},
      {"C_COLUMN = 5\n", "\aC_Column option no longer supported - use function_id\n"},
      {"c_lines = 5\n", "\aC_Lines option no longer supported - use function_id\n"},
      {"BASE_EXTENSION = nosuch\n",
       "Error copying base extension information from extension NOSUCH\n"
       "Syntax error in base extension line:\n  BASE_EXTENSION = nosuch\n"},
      {"EXTENSION = C\nBASE_EXTENSION = H\n",
       "Error copying base extension information from extension H\n"
       "Syntax error in base extension line:\n  BASE_EXTENSION = H\n"},
      {"EXTENSION\n", "Syntax error in extension line:\n  EXTENSION\n"},
      {"   file_pattern =\n", "Syntax error in file pattern line:\n     file_pattern =\n"},
      {"EXTENSION x\n", "Invalid format for file pattern definition line\nSyntax error in extension line:\n  EXTENSION x\n"},
      {"EXTENSION = " + std::string(52, 'N') + " OK\n",
       "Extension name " + std::string(52, 'N') + " is too long, the limit is 51 characters\n"
       "Syntax error in extension line:\n  EXTENSION = " + std::string(52, 'N') + " OK\n"},
  };
  for (const MessageCase& c : cases) {
    auto r = Compile(c.profile);
    EXPECT_EQ(LineMessages(r.messages), c.messages) << c.profile;
    EXPECT_EQ(r.status, 0) << "line errors never change the exit status";
  }
}

// 51 characters is the longest name accepted. The 52-character name is dropped without undoing the
// section, so one untouched record remains for the first name.
TEST(Sections, LongNameIsRejectedAndTheOthersKept) {
  auto r = Compile("EXTENSION = " + std::string(51, 'A') + " " + std::string(52, 'B') + "\n");
  Bytes b;
  b.Header().Fill();
  ExtRecord().AppendTo(b);
  AppendNameTable(b, {{std::string(51, 'A'), 0, 12}});
  b.End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
}

TEST(Sections, AtMost1065Names) {
  std::string profile = "EXTENSION =";
  for (int i = 0; i < 1066; ++i) profile += " N" + std::to_string(i);
  // One name per line keeps each line below the length limit.
  profile.clear();
  // N0 to N1064 fill the table and N1065 is the one refused. Its section is left without a name,
  // so no 1066th record is counted in the size below.
  for (int i = 0; i < 1066; ++i) profile += "EXTENSION = N" + std::to_string(i) + "\n";
  auto r = Compile(profile);
  EXPECT_EQ(LineMessages(r.messages),
            "Too many extension names, the limit is 1065: N1065 ignored\n"
            "Syntax error in extension line:\n  EXTENSION = N1065\n");
  // 1065 records, the name table with 1065 entries and its zero entry, the end byte.
  EXPECT_EQ(r.output.size(), 12u + 1065u * 340u + 8u + 1066u * 60u + 1u);
}

// Global strings go through slots in one shared block, even when the STRING line stands inside a
// section. A plain HELPFILE line in a section goes to that extension's record instead.
TEST(Strings, GlobalSlotsPerExtensionStringsAndDefaultExtensions) {
  auto r = Compile(
      "STRING HELPFILE = g.hlp\n"
      "SYNONYM edit = \"Edit It\"\n"
      "STARTUP = go\n"
      "DEFAULT_EXT = c,Cpp,,h\n"
      "EXTENSION = C\n"
      "HELPFILE = 'it''s'\n"
      "STRING HELPFILE = again\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header().Fill();  // 11 -> 12
  const uint32_t block = 12;
  // The first global string reserves the whole 80-byte block before its own text is added, so the
  // block precedes the texts. Later keywords reuse it, and slots that stay 0 mean not given.
  b.U8(kTagStringKeywords).Zero(79);  // slots patched below
  uint32_t helpText = static_cast<uint32_t>(b.size()) + 1;
  b.U8(kTagString).Text("g.hlp");
  uint32_t editText = static_cast<uint32_t>(b.size()) + 1;
  b.U8(kTagString).Text("Edit It");
  uint32_t startupText = static_cast<uint32_t>(b.size()) + 1;
  b.U8(kTagString).Text("go");
  // The 9 counts each item with its NUL: 2 for c, 4 for Cpp, 1 for the empty item and 2 for h. The
  // empty item does not end this list, and the letters keep their case.
  b.U8(kTagDefaultExtList).Fill().U32(9).Raw(std::string("c\0Cpp\0\0h\0", 9));
  uint32_t extHelp = static_cast<uint32_t>(b.size()) + 1;
  // The quoted value ends at the next quote, so 'it''s' yields only "it".
  b.U8(kTagString).Text("it");
  uint32_t againText = static_cast<uint32_t>(b.size()) + 1;
  b.U8(kTagString).Text("again");
  // Slots hold distances from the block's tag byte, not file offsets: "again" is at 134, so its
  // slot holds 134 - 12 = 122. It replaces the offset of g.hlp, whose text stays in the image.
  b.Put32(block + 4, againText - block);
  b.Put32(block + 40, editText - block);
  b.Put32(block + 76, startupText - block);
  (void)helpText;
  b.Fill();
  ExtRecord c;
  // Unlike the slots, this field is given as an offset from the start of the file, here 130.
  c.Set32(kExtHelpFile, extHelp);
  uint32_t recordAt = static_cast<uint32_t>(b.size());
  c.AppendTo(b);
  AppendNameTable(b, {{"C", 0, recordAt}});
  b.End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
}

}  // namespace
