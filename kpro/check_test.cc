/*
 * Runs the checker over complete profile files built in memory: sound ones must give no problem,
 * and damaged ones must give one exact problem. The two acceptance tests compare the whole list of
 * problems with an empty string. The rejection test is a table of corruptions. For each row it
 * builds a fixture, which also fills a Layout with the positions of its records, changes some
 * bytes or swaps in a small file, runs CheckFile and looks for the expected offset and message.
 * Fixtures must be built before their Layout is read, and both are made anew for each row so that
 * no damage carries over.
 */
#include "check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "expected_layout.h"
#include "test_builder.h"
#include "test_profile.h"

using namespace klayout;

namespace kpro {
namespace {

using testing::Builder;
using testing::GlobalProfile;
using testing::Layout;
using testing::ValidProfile;

// Joins the problems into one text, a line for each, so that a sound file gives "" and a failed
// comparison shows everything found. The offset is printed in decimal while many messages carry
// hexadecimal positions: a loop back to the key record at 300 reads "300: key chain loops back to
// 0x012c".
std::string Problems(const std::vector<Problem>& problems) {
  std::string out;
  for (const Problem& p : problems) out += std::to_string(p.offset) + ": " + p.message + "\n";
  return out;
}

// Guards against a checker that is too strict: both fixtures, and a variant with removed lists,
// must pass without a single problem, whether from the walk or from the record checks.
TEST(Check, AcceptsARecordOfEveryKind) {
  Layout at;
  EXPECT_EQ(Problems(CheckFile(ValidProfile(&at))), "");
  EXPECT_EQ(Problems(CheckFile(GlobalProfile(&at))), "");
  // -1 where the compiler writes it for a removed list or menu chain.
  Builder b;
  // Builds the valid fixture again instead of reusing the earlier one, because the GlobalProfile
  // call above was handed the same Layout. After this line the positions in `at` belong to the
  // bytes in `b` again, which the writes below depend on.
  b.bytes() = ValidProfile(&at);
  // The cast stores the word 0xFFFFFFFF. In this field and in firstMenu it stands for a removed
  // list and must be accepted, while the same word in the fields given to MinusOne below must be
  // reported.
  b.Put32(at.ext + kExtIndentKeywords, static_cast<uint32_t>(kRemovedList));
  b.Put32(at.ext + kExtFirstMenu, static_cast<uint32_t>(kRemovedList));
  // The keyword items and menu records these two fields used to name are still in the file. Losing
  // that reference must not count as a problem either.
  EXPECT_EQ(Problems(CheckFile(b.bytes())), "");
}

// A record that nothing points at is no error, and neither is a string that two extension records
// share. Extension records themselves are the exception: one that no name refers to is reported,
// so this file has to name both of its own.
TEST(Check, AcceptsUnreferencedRecords) {
  // An earlier copy of a list, a string nobody names and an extension
  // record's inherited strings: all valid.
  Builder b;
  // A list without entries of its own still needs its ending entry, since a list record whose
  // count is 0 is reported as missing it. No field in this file points at the list.
  b.List(0, kExpandEntrySize);
  b.String("forgotten");
  uint32_t s = b.String("kept");
  uint32_t x = b.Extension();
  // Position fields hold the distance from the start of their own record, so the two extension
  // records reach the same string with different words: s - x here and s - y below.
  b.PutRelative(x + kExtTofText, x, s);
  uint32_t y = b.Extension();
  b.PutRelative(y + kExtTofText, y, s);
  // Both records need a name here. Without one, the checker would report "no extension name refers
  // to this extension record" and hide what this test is about.
  b.NameTable({{"A", 0, x}, {"B", 0, y}});
  EXPECT_EQ(Problems(CheckFile(b.Finish())), "");
}

// Small files for the rows the fixtures have no room for: the bytes, and
// where the record the row is about stands.
struct Small {
  // The complete bytes of the file, end byte included, ready to be passed to CheckFile or copied
  // over a builder's bytes.
  std::string file;
  uint32_t at;
};

// Two records of a kind a file holds at most one of; `at` is the second.
Small Twice(uint8_t tag) {
  // Writes the same record twice and keeps the position of the later one, because the checker
  // accepts the first and reports the second at its start. The four tags below are the ones
  // handled; with another tag the loop adds no record and `at` stays 0.
  Builder b;
  uint32_t at = 0;
  // Each turn assigns `at` again, so after the loop it holds the start of the second record.
  for (int i = 0; i < 2; ++i) {
    switch (tag) {
      case kTagGlobalFlags:
        // The position is taken before anything is written, so that it names the start of the
        // record and not its word of switches. That word is 0, which sets no bit and so cannot add
        // a problem about unknown bits.
        at = b.pos();
        b.Filled(tag);
        b.U32(0);
        break;
      case kTagGlobalSettings:
        // This record starts at an aligned position, so `at` has to be what Align returns. A
        // position read before the alignment could name a fill byte instead of the tag.
        at = b.Align();
        b.U8(tag).Zero(3);
        for (uint32_t v : {10, 30, 1, 1, 1, 2, 0, 0}) b.U32(v);
        break;
      case kTagStringKeywords:
        at = b.Align();
        // The tag counts as the first byte of the record, hence one zero byte less than the record
        // size.
        b.U8(tag).Zero(strings::kRecordSize - 1);
        break;
      case kTagDiskTable:
        at = b.pos();
        // The table has its full size of 384 bytes although it is all zero, because any other size
        // would be reported as a problem of its own.
        b.LengthPrefixed(tag, std::string(disk::kTableBytes, '\0'));
        break;
    }
  }
  return {b.Finish(), at};
}

// A list record of 0-byte entries: its size is only the list's own fields.
Small EmptyEntries() {
  // A list record does not store the size of its entries; it follows from the other two fields as
  // (size - overhead) / count. The function ID list in the valid fixture has size 96, and with 16
  // bytes of overhead and a count of 2 that gives 40. Here the size equals the overhead and the
  // count is 1, so the result is 0 bytes.
  Builder b;
  uint32_t at = b.Align();
  // The record is the tag with three fill bytes, the size, the count and four closing zero bytes.
  // These 16 bytes are the whole overhead, so the size field is true and the entry size is the one
  // thing wrong.
  b.U8(kTagList).Zero(3).U32(list::kOverhead).U32(1).Zero(4);
  return {b.Finish(), at};
}

// A field template of one field word without its kind, right before an
// unaligned end byte: reading the kind would read past the file.
Small TemplateCutByTheEndByte() {
  // A field word takes four bytes and its kind is the third of them. With a data length of 2 the
  // template stops just before the kind, and only the end byte follows.
  Builder b;
  uint32_t at = b.pos();
  b.LengthPrefixed(kTagFieldTemplate, std::string(2, '\0'));
  // The end byte is written by hand directly after the two data bytes, and the result is taken
  // from bytes() instead of Finish(), so that nothing else comes between the template and the end
  // of the file. Any further bytes there could let a read of the whole field word succeed and the
  // case would no longer be tested.
  b.U8(kTagEnd);
  return {b.bytes(), at};
}

// `count` names for one extension record; `at` is the table's size field.
Small Names(uint32_t count) {
  // The names N0, N1 and so on are distinct and share one extension record, so each entry is valid
  // by itself and only their number can be wrong. Called with 1066, it goes one past the 1065
  // names a table may hold.
  Builder b;
  uint32_t x = b.Extension();
  std::vector<Builder::Name> entries;
  for (uint32_t i = 0; i < count; ++i) entries.push_back({"N" + std::to_string(i), 0, x});
  uint32_t table = b.NameTable(entries);
  // The limit on names is reported at the size field of the table, not at the first name too many,
  // so that is the position handed back.
  return {b.Finish(), table + names::kSize};
}

// Which sound file a row starts from. The rows about colours, the global switch word, global
// settings and the disk table need kGlobal, because the positions they use belong to
// GlobalProfile.
enum Fixture { kValid, kGlobal };

// One row of the table below: how to damage a sound file, and the one problem that must then be
// among those found.
struct Corruption {
  // Shown when the row fails. It has no part in the check.
  const char* name;
  // Changes the bytes in place, or replaces the whole file where the fixture has no room for the
  // case. After a replacement the Layout no longer describes the bytes, so those rows ignore it
  // and take the offset from the same helper function that made the file.
  std::function<void(Builder&, const Layout&)> apply;
  // A function and not a number, because the table is built before any fixture exists and the
  // positions become known only when a row runs. It receives the Layout of the undamaged fixture,
  // so a row that inserts or erases bytes must expect its problem at a place before them.
  std::function<uint32_t(const Layout&)> offset;
  // Hexadecimal positions and file sizes inside the messages are written out, unlike the offsets,
  // which follow the Layout. Moving a record in a fixture therefore means updating these texts:
  // 0x0350 is the extension record of the valid fixture, and 1377 is that file's length.
  std::string message;  // the whole message of the problem at `offset`
  // Comes last and has a default so that rows for the valid fixture can leave it out.
  Fixture fixture = kValid;
};

// -1 in the extension record's position field at `field`.
Corruption MinusOne(uint32_t field, const char* message) {
  // The extension record stands at 0x0350, so a distance of -1 leads to 0x034f. That is inside the
  // file but is not the start of anything a field may name, hence "points at" and not "points
  // outside the file". The lambdas copy `field`, since they are called long after this function
  // has returned.
  return {message, [field](Builder& b, const Layout& a) { b.Put32(a.ext + field, 0xFFFFFFFF); },
          [field](const Layout& a) { return a.ext + field; }, message};
}

// Guards against a checker that is too lenient. A wrong position is expected at the field that
// holds it, not at the place it points to, while a chain that loops is expected at the record it
// comes back to. For example, when key2 links to key1 the problem stands at key1, but when key1
// links to a menu it stands at the link field of key1.
TEST(Check, RejectsCorruptedFiles) {
  // Most rows damage one field and leave the rest sound. A target has to be exactly the start its
  // field asks for: a HELPFILE slot set to helpText + 1 - stringBlock leads to 0x005e, one byte
  // into the text at 0x005d, and is refused though it lies within a string record. Text fields
  // name the first character, so the tag just before it is refused as well.
  const Corruption cases[] = {
      // Positions.
      {"string slot into a record's middle",
       [](Builder& b, const Layout& a) { b.Put32(a.stringBlock + 4, a.helpText + 1 - a.stringBlock); },
       [](const Layout& a) { return a.stringBlock + 4; },
       "string slot HELPFILE points at 0x005e, which is not the text of a string record"},
      {"styleWords at a string",
       [](Builder& b, const Layout& a) { b.PutRelative(a.ext + kExtStyleWords, a.ext, a.helpText - 1); },
       [](const Layout& a) { return a.ext + kExtStyleWords; },
       "styleWords points at 0x005c, which is not a style word record"},
      {"firstKey outside the file",
       [](Builder& b, const Layout& a) { b.Put32(a.ext + kExtFirstKey, 0x100000); },
       [](const Layout& a) { return a.ext + kExtFirstKey; },
       "firstKey points outside the file (1048576 from 0x0350)"},
      // A position outside the file stops nothing: what comes after it is still checked.
      {"firstKey outside the file, then bad style word flags",
       [](Builder& b, const Layout& a) {
         // Two separate faults: the position is reported at its own field, and the row asks for
         // the problem in the style word, which shows that the check went on.
         b.Put32(a.ext + kExtFirstKey, 0x100000);
         b.Put32(a.styleWord + style::kFlags, 0x10000);
       },
       [](const Layout& a) { return a.styleWord + style::kFlags; }, "style word flags have unknown bits"},
      {"HELPFILE outside the file, then bad style word flags",
       [](Builder& b, const Layout& a) {
         // The largest signed 32-bit distance. Added to the position of a block that does not
         // start at 0, it no longer fits a signed 32-bit number, so the sum has to be judged
         // without wrapping round into the file.
         b.Put32(a.stringBlock + 4, 0x7FFFFFFF);
         b.Put32(a.styleWord + style::kFlags, 0x10000);
       },
       [](const Layout& a) { return a.styleWord + style::kFlags; }, "style word flags have unknown bits"},
      {"key chain loops",
       [](Builder& b, const Layout& a) { b.PutRelative(a.key2 + extkey::kLink, a.key2, a.key1); },
       [](const Layout& a) { return a.key1; }, "key chain loops back to 0x012c"},
      {"key chain link to a menu",
       [](Builder& b, const Layout& a) { b.PutRelative(a.key1 + extkey::kLink, a.key1, a.menu1); },
       [](const Layout& a) { return a.key1 + extkey::kLink; },
       "key chain link points at 0x015c, which is not an extension key record"},
      {"menu chain link to a key record",
       [](Builder& b, const Layout& a) { b.PutRelative(a.menu1 + menu::kNext, a.menu1, a.key2); },
       [](const Layout& a) { return a.menu1 + menu::kNext; },
       "menu chain link points at 0x0144, which is not a menu record"},
      {"menu chain loops",
       [](Builder& b, const Layout& a) { b.PutRelative(a.menu2 + menu::kNext, a.menu2, a.menu1); },
       [](const Layout& a) { return a.menu1; }, "menu chain loops back to 0x015c"},
      {"menu label at a key record",
       [](Builder& b, const Layout& a) { b.PutRelative(a.menu1 + menu::kLabel, a.menu1, a.key1); },
       [](const Layout& a) { return a.menu1 + menu::kLabel; },
       "menu label points at 0x012c, which is not the text of a string record"},
      {"menu command after the file",
       [](Builder& b, const Layout& a) { b.Put32(a.menu2 + menu::kCommand, b.bytes().size()); },
       [](const Layout& a) { return a.menu2 + menu::kCommand; },
       "menu command points outside the file (1377 from 0x017c)"},
      {"input keyword chain loops on itself",
       [](Builder& b, const Layout& a) { b.PutRelative(a.input2 + input::kNext, a.input2, a.input1); },
       [](const Layout& a) { return a.input1; }, "input keyword chain loops back to 0x00f8"},
      {"input keyword chain link to a style word",
       [](Builder& b, const Layout& a) { b.PutRelative(a.input1 + input::kNext, a.input1, a.styleWord); },
       [](const Layout& a) { return a.input1 + input::kNext; },
       "input keyword chain link points at 0x0074, which is not an input keyword record"},
      {"input macro at an expansion text",
       [](Builder& b, const Layout& a) { b.PutRelative(a.input2 + input::kMacro, a.input2, a.expansionText); },
       [](const Layout& a) { return a.input2 + input::kMacro; },
       "input macro points at 0x01a8, which is not the text of a string record"},
      {"openFileIdList names a list of another kind",
       [](Builder& b, const Layout& a) { b.PutRelative(a.ext + kExtOpenFileIdList, a.ext, a.functionList); },
       [](const Layout& a) { return a.ext + kExtOpenFileIdList; },
       "openFileIdList points at 0x0240, which is not the first entry of an OpenFile ID list"},
      {"functionIdList at a list's ending entry",
       [](Builder& b, const Layout& a) {
         // One entry of 40 bytes further on: 0x0240 + 40 = 0x0268, the ending entry. It is part of
         // a list of the right kind, but only the first entry is a valid target.
         b.PutRelative(a.ext + kExtFunctionIdList, a.ext, a.functionList + kFunctionIdEntrySize);
       },
       [](const Layout& a) { return a.ext + kExtFunctionIdList; },
       "functionIdList points at 0x0268, which is not the first entry of a function ID list"},
      {"expansion text at a string",
       [](Builder& b, const Layout& a) { b.PutRelative(a.expansionList + expand::kFirstText, a.expansionList, a.helpText); },
       [](const Layout& a) { return a.expansionList + expand::kFirstText; },
       "expansion text points at 0x005d, which is not the text of an expansion text record"},
      {"expansion keyword at an expansion text",
       [](Builder& b, const Layout& a) {
         // The reverse of the row above. Keywords live in string records and expansions in
         // expansion text records, and neither may stand in for the other although both hold text.
         b.PutRelative(a.expansionList + expand::kKeyword, a.expansionList, a.expansionText);
       },
       [](const Layout& a) { return a.expansionList + expand::kKeyword; },
       "expansion keyword points at 0x01a8, which is not the text of a string record"},
      {"function ID pattern at a key record",
       [](Builder& b, const Layout& a) { b.PutRelative(a.functionList + funcid::kPattern, a.functionList, a.key1); },
       [](const Layout& a) { return a.functionList + funcid::kPattern; },
       "function ID pattern points at 0x012c, which is not the text of a string record"},
      {"OpenFile ID path before the file",
       [](Builder& b, const Layout& a) { b.Put32(a.openList + openid::kPath, -static_cast<int32_t>(a.openList) - 1); },
       [](const Layout& a) { return a.openList + openid::kPath; },
       "OpenFile ID path points outside the file (-673 from 0x02a0)"},
      {"indentKeywords at a tag list",
       [](Builder& b, const Layout& a) { b.PutRelative(a.ext + kExtIndentKeywords, a.ext, a.tags); },
       [](const Layout& a) { return a.ext + kExtIndentKeywords; },
       "indentKeywords points at 0x00b3, which is not the items of a keyword items record"},
      {"undentKeywords into its items",
       [](Builder& b, const Layout& a) { b.PutRelative(a.ext + kExtUndentKeywords, a.ext, a.indent + 6); },
       [](const Layout& a) { return a.ext + kExtUndentKeywords; },
       "undentKeywords points at 0x00ab, which is not the items of a keyword items record"},
      {"firstMenu at a menu item's string",
       [](Builder& b, const Layout& a) { b.PutRelative(a.ext + kExtFirstMenu, a.ext, a.menu2 + menu::kRecordSize); },
       [](const Layout& a) { return a.ext + kExtFirstMenu; },
       "firstMenu points at 0x0194, which is not a menu record"},
      {"inputKeywords at the second record's keywords",
       [](Builder& b, const Layout& a) {
         // This field names the record itself, so the keywords inside it, at 0x011c, are refused.
         // The fieldTemplate row below has it the other way round: there the data is wanted and
         // the record's start is wrong.
         b.PutRelative(a.ext + kExtInputKeywords, a.ext, a.input2 + input::kKeywords);
       },
       [](const Layout& a) { return a.ext + kExtInputKeywords; },
       "inputKeywords points at 0x011c, which is not an input keyword record"},
      {"fieldTemplate at the record, not its data",
       [](Builder& b, const Layout& a) { b.PutRelative(a.ext + kExtFieldTemplate, a.ext, a.fieldData - 7); },
       [](const Layout& a) { return a.ext + kExtFieldTemplate; },
       "fieldTemplate points at 0x00e5, which is not the data of a field template"},
      {"conditionalsText at the keywords",
       [](Builder& b, const Layout& a) { b.PutRelative(a.ext + kExtConditionalsText, a.ext, a.indent); },
       [](const Layout& a) { return a.ext + kExtConditionalsText; },
       "conditionalsText points at 0x00a5, which is not the text of a text block"},
      {"highlightTags at the keyword items",
       [](Builder& b, const Layout& a) { b.PutRelative(a.ext + kExtHighlightTags, a.ext, a.indent); },
       [](const Layout& a) { return a.ext + kExtHighlightTags; },
       "highlightTags points at 0x00a5, which is not the items of a tag list"},
      {"highlight keywords at the length field",
       [](Builder& b, const Layout& a) { b.PutRelative(a.ext + kExtHighlightKeywords, a.ext, a.keywords - 4); },
       [](const Layout& a) { return a.ext + kExtHighlightKeywords; },
       "highlightKeywords points at 0x00c0, which is not the text of a text block"},
      {"altHighlightKeywords after the file",
       [](Builder& b, const Layout& a) { b.Put32(a.ext + kExtAltHighlightKeywords, 1377 - a.ext); },
       [](const Layout& a) { return a.ext + kExtAltHighlightKeywords; },
       "altHighlightKeywords points outside the file (529 from 0x0350)"},
      {"an extension string at a string's tag",
       [](Builder& b, const Layout& a) { b.PutRelative(a.ext + kExtStatusText, a.ext, a.macro - 1); },
       [](const Layout& a) { return a.ext + kExtStatusText; },
       "STATUSTEXT points at 0x0122, which is not the text of a string record"},
      {"the font at a menu",
       [](Builder& b, const Layout& a) { b.PutRelative(a.ext + kExtDataFont, a.ext, a.menu1); },
       [](const Layout& a) { return a.ext + kExtDataFont; },
       "FONT DATA points at 0x015c, which is not the text of a string record"},
      // -1 means "removed" only in indentKeywords, undentKeywords and firstMenu;
      // in any other position field it names the byte before the record.
      MinusOne(kExtExpansionList, "expansionList points at 0x034f, which is not the first entry of an expansion list"),
      MinusOne(kExtInputKeywords, "inputKeywords points at 0x034f, which is not an input keyword record"),
      MinusOne(kExtStyleWords, "styleWords points at 0x034f, which is not a style word record"),
      MinusOne(kExtFieldTemplate, "fieldTemplate points at 0x034f, which is not the data of a field template"),
      MinusOne(kExtFunctionIdList,
               "functionIdList points at 0x034f, which is not the first entry of a function ID list"),
      MinusOne(kExtOpenFileIdList,
               "openFileIdList points at 0x034f, which is not the first entry of an OpenFile ID list"),
      MinusOne(kExtConditionalsText, "conditionalsText points at 0x034f, which is not the text of a text block"),
      MinusOne(kExtFirstKey, "firstKey points at 0x034f, which is not an extension key record"),
      MinusOne(kExtHighlightTags, "highlightTags points at 0x034f, which is not the items of a tag list"),
      MinusOne(kExtHighlightKeywords, "highlightKeywords points at 0x034f, which is not the text of a text block"),
      MinusOne(kExtAltHighlightKeywords,
               "altHighlightKeywords points at 0x034f, which is not the text of a text block"),
      MinusOne(kExtHelpFile, "HELPFILE points at 0x034f, which is not the text of a string record"),
      // List records.
      {"list count disagrees with its size",
       [](Builder& b, const Layout& a) { b.Put32(a.functionList - 12 + list::kCount, 3); },
       [](const Layout& a) { return a.functionList - 12 + list::kSize; },
       "list record size 96 does not fit 3 entries"},
      {"list count huge",
       [](Builder& b, const Layout& a) { b.Put32(a.expansionList - 12 + list::kCount, 0xFFFFFFFF); },
       [](const Layout& a) { return a.expansionList - 12 + list::kSize; },
       "list record size 104 does not fit 4294967295 entries"},
      {"list without entries",
       [](Builder& b, const Layout& a) { b.Put32(a.openList - 12 + list::kCount, 0); },
       [](const Layout& a) { return a.openList - 12 + list::kSize; },
       "list record entry count 0 (the ending entry is missing)"},
      {"list of 0-byte entries", [](Builder& b, const Layout&) { b.bytes() = EmptyEntries().file; },
       [](const Layout&) { return EmptyEntries().at + list::kSize; }, "list record entries of 0 bytes"},
      {"list of entries no list has",
       [](Builder& b, const Layout& a) { b.Put32(a.functionList - 12 + list::kCount, 4); },
       [](const Layout& a) { return a.functionList - 12 + list::kSize; },
       "list record of 20-byte entries, not a list the compiler writes"},
      {"list ends early",
       [](Builder& b, const Layout& a) { b.Put32(a.functionList + funcid::kPatternLength, 0); },
       [](const Layout& a) { return a.functionList; },
       "list entry 0 ends the list before its ending entry"},
      {"list ending entry not zero",
       [](Builder& b, const Layout& a) { b.Put32(a.openList + kOpenFileIdEntrySize + 8, 7); },
       [](const Layout& a) { return a.openList + kOpenFileIdEntrySize; },
       "list record's ending entry is not all zero"},
      {"list's closing bytes not zero",
       [](Builder& b, const Layout& a) { b.bytes()[a.expansionList + 2 * kExpandEntrySize + 3] = 1; },
       [](const Layout& a) { return a.expansionList + 2 * kExpandEntrySize + 3; },
       "list record has a non-zero reserved byte"},
      {"expansion keyword length beyond its text",
       [](Builder& b, const Layout& a) { b.Put32(a.expansionList + expand::kLength, 3); },
       [](const Layout& a) { return a.expansionList + expand::kLength; },
       "expansion keyword length 3 is longer than its text"},
      {"function ID flags beyond the table",
       [](Builder& b, const Layout& a) { b.Put32(a.functionList + funcid::kFlags, 0x1001); },
       [](const Layout& a) { return a.functionList + funcid::kFlags; }, "function ID flags have unknown bits"},
      {"OpenFile ID flags beyond the table",
       [](Builder& b, const Layout& a) { b.Put32(a.openList + openid::kFlags, openid::kFlagUsed | 0x20); },
       [](const Layout& a) { return a.openList + openid::kFlags; }, "OpenFile ID flags have unknown bits"},
      {"items after a list's ending item",
       [](Builder& b, const Layout& a) { b.bytes()[a.tags] = 0; },
       [](const Layout& a) { return a.tags + 1; }, "tag list has items after its ending empty item"},
      // Text blocks and what refers to them.
      {"text block without its closing NUL",
       [](Builder& b, const Layout& a) { b.bytes()[a.keywords + 8] = 'x'; },
       [](const Layout& a) { return a.keywords - 4; }, "text block text does not end with a NUL"},
      {"altHighlightKeywords at the conditionals",
       [](Builder& b, const Layout& a) { b.PutRelative(a.ext + kExtAltHighlightKeywords, a.ext, a.conditionals); },
       [](const Layout& a) { return a.ext + kExtAltHighlightKeywords; },
       "altHighlightKeywords list has no empty keyword at its end"},
      {"conditionals count disagrees",
       [](Builder& b, const Layout& a) { b.Put32(a.ext + kExtConditionalsCount, 4); },
       [](const Layout& a) { return a.ext + kExtConditionalsCount; },
       "conditionalsCount 4 but the list holds 3 strings"},
      // The name table.
      {"name at no extension record",
       [](Builder& b, const Layout& a) { b.Put32(a.names + 8 + 60 + names::kPosition, a.menu1 + 8); },
       [](const Layout& a) { return a.names + 8 + 60 + names::kPosition; },
       "extension name *.H points at 0x015c, which is not an extension record"},
      {"name position outside the file",
       [](Builder& b, const Layout& a) { b.Put32(a.names + 8 + names::kPosition, 0x100000); },
       [](const Layout& a) { return a.names + 8 + names::kPosition; },
       "extension name C has a position outside the file"},
      {"extension record nobody names",
       [](Builder& b, const Layout& a) {
         // The name table stores a position as the place in the file plus 8, not as a distance
         // from its own record: menu1 at 0x015c is written as 0x0164. Both names have to be moved
         // away, since a single one left on the extension record would be enough to keep it
         // referred to.
         b.Put32(a.names + 8 + names::kPosition, a.menu1 + 8);
         b.Put32(a.names + 8 + 60 + names::kPosition, a.menu1 + 8);
       },
       [](const Layout& a) { return a.ext; }, "no extension name refers to this extension record"},
      {"name without NUL",
       [](Builder& b, const Layout& a) { for (int i = 0; i < 52; ++i) b.bytes()[a.names + 8 + i] = 'N'; },
       [](const Layout& a) { return a.names + 8; }, "extension name has no NUL within its 52 bytes"},
      {"empty name", [](Builder& b, const Layout& a) { b.bytes()[a.names + 8] = 0; },
       [](const Layout& a) { return a.names + 8; }, "empty extension name"},
      {"pattern flag 2", [](Builder& b, const Layout& a) { b.Put32(a.names + 8 + 60 + names::kPatternFlag, 2); },
       [](const Layout& a) { return a.names + 8 + 60 + names::kPatternFlag; }, "pattern flag is neither 0 nor 1"},
      {"name table ends at an empty entry",
       [](Builder& b, const Layout& a) { b.bytes().replace(a.names + 8 + 60, 60, std::string(60, '\0')); },
       [](const Layout& a) { return a.names + 8 + 60; }, "extension name table ends after 1 of 2 names"},
      {"name table's ending entry not zero",
       [](Builder& b, const Layout& a) { b.bytes()[a.names + 8 + 120 + 5] = 'x'; },
       [](const Layout& a) { return a.names + 8 + 120; }, "extension name table's ending entry is not all zero"},
      {"name table size not whole entries",
       [](Builder& b, const Layout& a) {
         // The size counts the entries alone: two names and the ending entry make 3 * 60 = 180,
         // and 4 more give the 184 in the message. The next line inserts four real bytes after the
         // last entry, so that the record still covers what its size says and does not take in the
         // bytes that follow.
         b.Put32(a.names + names::kSize, 3 * kNameEntrySize + 4);
         b.bytes().insert(a.names + names::kEntries + 3 * kNameEntrySize, 4, '\0');
       },
       [](const Layout& a) { return a.names + names::kSize; },
       "extension name table size 184 is not a multiple of 60"},
      {"more names than the table holds", [](Builder& b, const Layout&) { b.bytes() = Names(1066).file; },
       [](const Layout&) { return Names(1066).at; }, "more than 1065 extension names"},
      // Records of the image.
      {"unknown key code",
       [](Builder& b, const Layout& a) { b.Put32(a.key2 + extkey::kCode, 999); },
       [](const Layout& a) { return a.key2 + extkey::kCode; }, "unknown key code 999"},
      {"unknown global key code", [](Builder& b, const Layout& a) { b.Put32(a.key + key::kCode, 0); },
       [](const Layout& a) { return a.key + key::kCode; }, "unknown key code 0"},
      {"key record's reserved byte", [](Builder& b, const Layout& a) { b.bytes()[a.key1 + 2] = 1; },
       [](const Layout& a) { return a.key1 + 2; }, "extension key has a non-zero reserved byte"},
      {"extension key without its string",
       [](Builder& b, const Layout& a) { b.bytes()[a.key1 + 12] = kTagExpansionText; },
       [](const Layout& a) { return a.key1; }, "extension key is not followed by its string record"},
      {"style word flags beyond the table",
       [](Builder& b, const Layout& a) { b.Put32(a.styleWord + style::kFlags, 0x10000); },
       [](const Layout& a) { return a.styleWord + style::kFlags; }, "style word flags have unknown bits"},
      {"menu kind unknown",
       [](Builder& b, const Layout& a) { b.Put32(a.menu2 + menu::kKind, 2); },
       [](const Layout& a) { return a.menu2 + menu::kKind; }, "menu record kind 2 is unknown"},
      {"input keywords past the record's size", [](Builder& b, const Layout& a) { b.bytes()[a.input1 + 18] = 'X'; },
       [](const Layout& a) { return a.input1; }, "input keyword record keywords run past the record's size"},
      {"field template without end word",
       [](Builder& b, const Layout& a) { b.bytes()[a.fieldData + 8] = 3; },
       [](const Layout& a) { return a.fieldData - 4; }, "field template has no end word within its length"},
      {"field template longer than its fields",
       [](Builder& b, const Layout& a) { b.Put32(a.fieldData + 4, field::kEnd); },
       [](const Layout& a) { return a.fieldData - 4; }, "field template length 12 does not fit its 1 fields"},
      {"field template kind unknown", [](Builder& b, const Layout& a) { b.bytes()[a.fieldData + 6] = 0; },
       [](const Layout& a) { return a.fieldData + 6; }, "field template kind is neither U nor P"},
      {"field template cut by the end byte",
       [](Builder& b, const Layout&) { b.bytes() = TemplateCutByTheEndByte().file; },
       [](const Layout&) { return TemplateCutByTheEndByte().at; },
       "field template record runs past the end of the file"},
      // The extension record's words.
      {"keyword translation 4", [](Builder& b, const Layout& a) { b.bytes()[a.ext + kExtKeywordTranslation] = 4; },
       [](const Layout& a) { return a.ext + kExtKeywordTranslation; }, "keywordTranslation 4 is unknown"},
      {"switches beyond the table", [](Builder& b, const Layout& a) { b.Put32(a.ext + kExtSwitchesOff, 1); },
       [](const Layout& a) { return a.ext + kExtSwitches; }, "extension switches have unknown bits"},
      {"switches2 beyond the table", [](Builder& b, const Layout& a) { b.Put32(a.ext + kExtSwitches2, 2); },
       [](const Layout& a) { return a.ext + kExtSwitches2; }, "extension switches2 have unknown bits"},
      {"comment format beyond the table",
       [](Builder& b, const Layout& a) { b.Put32(a.ext + kExtCommentFormat, 0x2000); },
       [](const Layout& a) { return a.ext + kExtCommentFormat; }, "commentFormat has unknown bits"},
      {"save options beyond /CRCRLF", [](Builder& b, const Layout& a) { b.Put32(a.ext + kExtSaveOptions, 0x40); },
       [](const Layout& a) { return a.ext + kExtSaveOptions; }, "saveOptions has unknown bits"},
      {"tab stops out of order",
       [](Builder& b, const Layout& a) { b.Put32(a.ext + kExtTabStops + 4, 1); },
       [](const Layout& a) { return a.ext + kExtTabStops + 4; }, "tab stops are not in ascending order"},
      {"tab stops without their ending 0",
       [](Builder& b, const Layout& a) {
         // Fills every slot with 1, 5, 9 and so on. The values ascend, so the order check has
         // nothing to report and the missing 0 is the one fault left. It is expected at the first
         // slot, as no single slot is to blame.
         for (uint32_t i = 0; i < kExtTabSlots; ++i) b.Put32(a.ext + kExtTabStops + 4 * i, 1 + 4 * i);
       },
       [](const Layout& a) { return a.ext + kExtTabStops; }, "tab stops have no ending 0"},
      {"tab stop after the ending 0", [](Builder& b, const Layout& a) { b.Put32(a.ext + kExtTabStops + 8, 9); },
       [](const Layout& a) { return a.ext + kExtTabStops + 8; }, "tab stop slot after the ending 0 is not zero"},
      // The image-wide records.  In GlobalProfile the global switch word's
      // bits follow its tag directly (at flags + 1), as do the disk table's
      // size (disk + 1) and its entries (from disk + 5).
      {"colour area past the last", [](Builder& b, const Layout& a) { b.bytes()[a.colour + colour::kArea] = 35; },
       [](const Layout& a) { return a.colour + colour::kArea; }, "unknown colour area 35", kGlobal},
      {"X colour 16", [](Builder& b, const Layout& a) { b.bytes()[a.xcolour + xcolour::kColour] = 16; },
       [](const Layout& a) { return a.xcolour + xcolour::kColour; }, "X colour 16 is not a colour", kGlobal},
      {"global switch word beyond the table", [](Builder& b, const Layout& a) { b.Put32(a.flags + 1, 1); },
       [](const Layout& a) { return a.flags + 1; }, "global switch word has unknown bits", kGlobal},
      {"replace cursor 0", [](Builder& b, const Layout& a) { b.Put32(a.settings + settings::kCursorReplace, 0); },
       [](const Layout& a) { return a.settings + settings::kCursorReplace; }, "cursorReplace is not a cursor size",
       kGlobal},
      {"insert cursor 4", [](Builder& b, const Layout& a) { b.Put32(a.settings + settings::kCursorInsert, 4); },
       [](const Layout& a) { return a.settings + settings::kCursorInsert; }, "cursorInsert is not a cursor size",
       kGlobal},
      {"disk table of 31 entries",
       [](Builder& b, const Layout& a) {
         // One entry of 12 bytes less: 384 - 12 = 372. The entry is also erased from the bytes, so
         // that the record ends where its new size says. The size field lies before the erased
         // bytes, so its offset from the Layout stays right.
         b.Put32(a.disk + 1, disk::kTableBytes - disk::kEntrySize);
         b.bytes().erase(a.disk + 5, disk::kEntrySize);
       },
       [](const Layout& a) { return a.disk + 1; }, "disk table size 372 is not 384", kGlobal},
      {"disk table without its ending entry",
       [](Builder& b, const Layout& a) {
         // Entries 0 and 1 keep what the fixture put there. An 'E' in the first byte of each later
         // one leaves no entry in the table that could end it, while the table keeps its full
         // size.
         for (uint32_t i = 2; i < disk::kEntryCount; ++i) b.bytes()[a.disk + 5 + i * disk::kEntrySize] = 'E';
       },
       [](const Layout& a) { return a.disk + 1; }, "disk table has no ending entry", kGlobal},
      {"disk entry selected twice",
       [](Builder& b, const Layout& a) { b.Put32(a.disk + 5 + disk::kEntrySize + disk::kSelected, 2); },
       [](const Layout& a) { return a.disk + 5 + disk::kEntrySize + disk::kSelected; },
       "disk entry selection is neither 0 nor 1", kGlobal},
      {"disk entry flags beyond EA",
       [](Builder& b, const Layout& a) { b.Put32(a.disk + 5 + disk::kFlags, 3 | 0x08); },
       [](const Layout& a) { return a.disk + 5 + disk::kFlags; }, "disk entry flags have unknown bits", kGlobal},
      {"second global switch word", [](Builder& b, const Layout&) { b.bytes() = Twice(kTagGlobalFlags).file; },
       [](const Layout&) { return Twice(kTagGlobalFlags).at; }, "second global switch word"},
      {"second global settings", [](Builder& b, const Layout&) { b.bytes() = Twice(kTagGlobalSettings).file; },
       [](const Layout&) { return Twice(kTagGlobalSettings).at; }, "second global settings"},
      {"second string keyword block", [](Builder& b, const Layout&) { b.bytes() = Twice(kTagStringKeywords).file; },
       [](const Layout&) { return Twice(kTagStringKeywords).at; }, "second string keyword block"},
      {"second disk table", [](Builder& b, const Layout&) { b.bytes() = Twice(kTagDiskTable).file; },
       [](const Layout&) { return Twice(kTagDiskTable).at; }, "second disk table"},
  };
  // A row that fails does not stop the others, because EXPECT_TRUE records the failure and lets
  // the loop go on.
  for (const Corruption& c : cases) {
    // Starts out as zeros, so that a position the chosen fixture may not set has a fixed value and
    // not a leftover one.
    Layout at = {};
    Builder b;
    // Building the fixture fills `at`, so this has to come before the row's two functions, which
    // both read it.
    b.bytes() = c.fixture == kGlobal ? GlobalProfile(&at) : ValidProfile(&at);
    c.apply(b, at);
    // Covers the walk and the record checks together, so a row need not say which of them finds
    // its problem.
    std::vector<Problem> problems = CheckFile(b.bytes());
    uint32_t offset = c.offset(at);
    bool found = false;
    // Offset and message must both match in the same problem, the message in full. Further
    // problems are allowed, since a row can cause several: the one that sets firstKey outside the
    // file and also spoils the style word flags gets a problem for each, and asks for the second.
    for (const Problem& p : problems) found |= p.offset == offset && p.message == c.message;
    // On failure this prints the expected problem next to everything that was found, which shows
    // whether the offset, the wording or the check itself differs.
    EXPECT_TRUE(found) << c.name << ": expected at " << offset << ": " << c.message << "\ngot:\n"
                       << Problems(problems);
  }
}

}  // namespace
}  // namespace kpro
