// Compiled profiles for the reader's and the tool's tests: one with an
// extension that refers to a record of every kind, and one with the
// image-wide records the first has none of.
#ifndef KPRO_TEST_PROFILE_H_
#define KPRO_TEST_PROFILE_H_

#include <cstdint>
#include <string>

#include "expected_layout.h"
#include "test_builder.h"

namespace kpro::testing {

using namespace klayout;

// Where the records of the fixtures stand.
struct Layout {
  // ValidProfile.
  uint32_t stringBlock, helpText, key, styleWord, indent, tags, keywords, conditionals, fieldData;
  uint32_t input1, input2, macro, key1, key2, menu1, menu2, expansionText, expansionList;
  uint32_t functionList, openList, ext, names;
  // GlobalProfile (all tag bytes).
  uint32_t flags, settings, colour, xcolour, disk, defaultExts, brackets;
};

// A profile with one extension that refers to a record of every kind, laid
// out as the compiler writes it (fill bytes only where alignment puts them).
inline std::string ValidProfile(Layout* at) {
  Builder b;
  at->stringBlock = b.Align();
  b.U8(kTagStringKeywords).Zero(79);
  at->helpText = b.String("h.hlp");
  b.PutRelative(at->stringBlock + 4, at->stringBlock, at->helpText);
  at->key = b.Align();
  b.U8(kTagKey).Zero(3).U32(315).Text("HELP");
  at->styleWord = b.Align();
  b.U8(kTagStyleWord).Raw("begin").Zero(11).Zero(3).U32(0x1008);
  b.U8(kTagStyleWord).Raw("end").Zero(13).Zero(3).U32(0x2000);
  at->indent = b.Align() + 1;
  b.U8(kTagIndentList).Text("BEGIN").Text(" CASE").U8(0);
  b.U8(kTagTagList);
  at->tags = b.pos();
  b.Raw("\xff  ").U8(0).Text("<").U8(0);
  b.Align();
  at->keywords = b.LengthPrefixed(kTagTextBlock, std::string("if\0else\0\0", 9));
  at->conditionals = b.LengthPrefixed(kTagTextBlock, std::string("#if\0#else\0#endif\0", 17));
  at->fieldData = b.LengthPrefixed(kTagFieldTemplate, std::string("\0\0\xfd\xff\x09\0\xfe\xff\xff\xff\0\0", 12));
  at->input1 = b.Align();
  b.U8(kTagInputKeywords).Zero(3).U32(16 + 2 + 2).U32(0).U32(0).Text("IF").U8(0);
  at->input2 = b.Align();
  b.U8(kTagInputKeywords).Zero(3).U32(16 + 4 + 2).U32(0).U32(0).Text("ELSE").U8(0);
  b.PutRelative(at->input1 + input::kNext, at->input1, at->input2);
  at->macro = b.String("macro if");
  b.PutRelative(at->input2 + input::kMacro, at->input2, at->macro);
  at->key1 = b.Align();
  b.U8(kTagExtensionKey).Zero(3).U32(0).U32(316);
  b.String("SPLITJOIN");
  at->key2 = b.Align();
  b.U8(kTagExtensionKey).Zero(3).U32(0).U32(1);
  b.String("Find Next");
  b.PutRelative(at->key1 + extkey::kLink, at->key1, at->key2);
  at->menu1 = b.Align();
  b.U8(kTagMenu).Zero(3).U32(17).U32(6).U32(0).U32(0).U32(0);
  b.PutRelative(at->menu1 + menu::kLabel, at->menu1, b.String(" File "));
  at->menu2 = b.Align();
  b.U8(kTagMenu).Zero(3).U32(4).U32(0).U32(0).U32(0).U32(0);
  b.PutRelative(at->menu2 + menu::kLabel, at->menu2, b.String("  Open"));
  b.PutRelative(at->menu2 + menu::kCommand, at->menu2, b.String("OPENFILE"));
  b.PutRelative(at->menu1 + menu::kNext, at->menu1, at->menu2);
  b.U8(kTagExpansion).U8(kTagExpansionText);
  at->expansionText = b.pos();
  b.Text("if (\x08) then").U8(kTagExpansionText).Text("endif");
  at->expansionList = b.List(1, kExpandEntrySize);
  uint32_t e = at->expansionList;
  b.Put32(e + expand::kLength, 2);
  b.PutRelative(e + expand::kFirstText, e, at->expansionText);
  for (int i = 0; i < 3; ++i) {
    b.Put32(e + expand::kSegments + 4 * i, i == 0 ? 0 : 0xFFFFFFFF);
    b.Put32(e + expand::kMarkers + 4 * i, 0xFFFFFFFF);
  }
  b.PutRelative(e + expand::kKeyword, e, b.String("IF"));
  uint32_t pattern = b.String("(");
  uint32_t path = b.String("C:\\INC");
  at->functionList = b.List(1, kFunctionIdEntrySize);
  b.Put32(at->functionList + funcid::kFlags, 1);
  b.PutRelative(at->functionList + funcid::kPattern, at->functionList, pattern);
  b.Put32(at->functionList + funcid::kPatternLength, 1);
  at->openList = b.List(1, kOpenFileIdEntrySize);
  b.Put32(at->openList + openid::kFlags, openid::kFlagUsed);
  b.PutRelative(at->openList + openid::kPath, at->openList, path);
  uint32_t font = b.String("COURIER");

  at->ext = b.Extension();
  uint32_t x = at->ext;
  auto rel = [&](uint32_t field, uint32_t target) { b.PutRelative(x + field, x, target); };
  rel(kExtExpansionList, at->expansionList);
  rel(kExtIndentKeywords, at->indent);
  b.Put32(x + kExtUndentKeywords, static_cast<uint32_t>(kRemovedList));
  rel(kExtInputKeywords, at->input1);
  rel(kExtStyleWords, at->styleWord);
  rel(kExtFieldTemplate, at->fieldData);
  rel(kExtFunctionIdList, at->functionList);
  rel(kExtOpenFileIdList, at->openList);
  rel(kExtConditionalsText, at->conditionals);
  rel(kExtFirstKey, at->key1);
  rel(kExtFirstMenu, at->menu1);
  rel(kExtHelpFile, at->helpText);
  rel(kExtHighlightTags, at->tags);
  rel(kExtHighlightKeywords, at->keywords);
  rel(kExtDataFont, font);
  b.Put32(x + kExtHighlightKeywordsRecord, 0x1234);  // working fields carry no meaning
  b.Put32(x + kExtSwitches, 1u << 3);
  b.Put32(x + kExtSaveOptions, 0x13);
  at->names = b.NameTable({{"C", 0, x}, {"*.H", 1, x}});
  return b.Finish();
}

// The image records the compiler writes for the lines
//   INSERT = ON, CURSOR_INSERT = HALF, COLOUR DATA = WHITE ON BLUE,
//   COLOUR MARK = REVERSE, X-COLOUR BLUE = SteelBlue, DISK = C,D,
//   DISK_LINEND = CRLF, DEFAULT_EXT = c,h, BRACKETS = (),[]
// in the order it writes them; no extension.
inline std::string GlobalProfile(Layout* at) {
  Builder b;
  at->flags = b.pos();
  b.Filled(kTagGlobalFlags);
  b.U32(1u << 16);
  at->settings = b.Align();
  b.U8(kTagGlobalSettings).U8('^').U8('`').U8('?');
  for (uint32_t v : {10, 30, 1, 1, 1, 2, 0, 0}) b.U32(v);  // CMD_WINDOWSIZE ... AUTO_BOOKMARKS
  at->colour = b.Align();
  b.U8(kTagColour).U8(0).U8(0x1F);
  b.Align();
  b.U8(kTagColour).U8(2).U8(colour::kReverse);
  at->xcolour = b.pos();
  b.U8(kTagXColour).U8(1).Text("SteelBlue");
  at->disk = b.pos();
  uint32_t drives = b.LengthPrefixed(kTagDiskTable, std::string(disk::kTableBytes, '\0'));
  for (uint32_t i = 0; i < 2; ++i) {
    uint32_t e = drives + i * disk::kEntrySize;
    b.bytes()[e + disk::kDrive] = static_cast<char>('C' + i);
    b.Put32(e + disk::kSelected, 1);
    b.Put32(e + disk::kFlags, 3);  // LINEND=CRLF
  }
  at->defaultExts = b.pos();
  b.LengthPrefixed(kTagDefaultExtList, std::string("c\0h\0", 4));
  at->brackets = b.pos();
  b.U8(kTagBracketList).Text("()").Text("[]").U8(0);
  return b.Finish();
}

}  // namespace kpro::testing

#endif  // KPRO_TEST_PROFILE_H_
