#include "check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "format.h"
#include "test_builder.h"
#include "test_profile.h"

using namespace kformat;

namespace kpro {
namespace {

using testing::Builder;
using testing::Layout;
using testing::ValidProfile;

std::string Problems(const std::vector<Problem>& problems) {
  std::string out;
  for (const Problem& p : problems) out += std::to_string(p.offset) + ": " + p.message + "\n";
  return out;
}

TEST(Check, AcceptsARecordOfEveryKind) {
  Layout at;
  EXPECT_EQ(Problems(CheckFile(ValidProfile(&at))), "");
}

TEST(Check, AcceptsUnreferencedRecords) {
  // An earlier copy of a list, a string nobody names and an extension
  // record's inherited strings: all valid.
  Builder b;
  b.List(0, kExpandEntrySize);
  b.String("forgotten");
  uint32_t s = b.String("kept");
  uint32_t x = b.Extension();
  b.PutRelative(x + kExtTofText, x, s);
  uint32_t y = b.Extension();
  b.PutRelative(y + kExtTofText, y, s);
  b.NameTable({{"A", 0, x}, {"B", 0, y}});
  EXPECT_EQ(Problems(CheckFile(b.Finish())), "");
}

struct Corruption {
  const char* name;
  std::function<void(Builder&, const Layout&)> apply;
  std::function<uint32_t(const Layout&)> offset;
  std::string message;
};

TEST(Check, RejectsCorruptedFiles) {
  const Corruption cases[] = {
      {"string slot into a record's middle",
       [](Builder& b, const Layout& a) { b.Put32(a.stringBlock + 4, a.helpText + 1 - a.stringBlock); },
       [](const Layout& a) { return a.stringBlock + 4; },
       "string slot HELPFILE points at 0x005e, which is not the text of a string record"},
      {"styleWords at a string",
       [](Builder& b, const Layout& a) { b.PutRelative(a.ext + kExtStyleWords, a.ext, a.helpText - 1); },
       [](const Layout& a) { return a.ext + kExtStyleWords; }, ""},
      {"firstKey outside the file",
       [](Builder& b, const Layout& a) { b.Put32(a.ext + kExtFirstKey, 0x100000); },
       [](const Layout& a) { return a.ext + kExtFirstKey; }, ""},
      {"key chain loops",
       [](Builder& b, const Layout& a) { b.PutRelative(a.key2 + extkey::kLink, a.key2, a.key1); },
       [](const Layout& a) { return a.key1; }, ""},
      {"menu chain link to a key record",
       [](Builder& b, const Layout& a) { b.PutRelative(a.menu1 + menu::kNext, a.menu1, a.key2); },
       [](const Layout& a) { return a.menu1 + menu::kNext; }, ""},
      {"input keyword chain loops on itself",
       [](Builder& b, const Layout& a) { b.PutRelative(a.input2 + input::kNext, a.input2, a.input1); },
       [](const Layout& a) { return a.input1; }, ""},
      {"list count disagrees with its size",
       [](Builder& b, const Layout& a) { b.Put32(a.functionList - 12 + list::kCount, 3); },
       [](const Layout& a) { return a.functionList - 12 + list::kSize; },
       "list record size 96 does not fit 3 entries"},
      {"list count huge",
       [](Builder& b, const Layout& a) { b.Put32(a.expansionList - 12 + list::kCount, 0xFFFFFFFF); },
       [](const Layout& a) { return a.expansionList - 12 + list::kSize; },
       "list record size 104 does not fit 4294967295 entries"},
      {"items after a list's ending item",
       [](Builder& b, const Layout& a) { b.bytes()[a.tags] = 0; },
       [](const Layout& a) { return a.tags + 1; }, "tag list has items after its ending empty item"},
      {"list ends early",
       [](Builder& b, const Layout& a) { b.Put32(a.functionList + funcid::kPatternLength, 0); },
       [](const Layout& a) { return a.functionList; },
       "list entry 0 ends the list before its ending entry"},
      {"list ending entry not zero",
       [](Builder& b, const Layout& a) { b.Put32(a.openList + kOpenFileIdEntrySize + 8, 7); },
       [](const Layout& a) { return a.openList + kOpenFileIdEntrySize; },
       "list record's ending entry is not all zero"},
      {"openFileIdList names a list of another kind",
       [](Builder& b, const Layout& a) { b.PutRelative(a.ext + kExtOpenFileIdList, a.ext, a.functionList); },
       [](const Layout& a) { return a.ext + kExtOpenFileIdList; }, ""},
      {"expansion text at a string",
       [](Builder& b, const Layout& a) { b.PutRelative(a.expansionList + expand::kFirstText, a.expansionList, a.helpText); },
       [](const Layout& a) { return a.expansionList + expand::kFirstText; }, ""},
      {"conditionals count disagrees",
       [](Builder& b, const Layout& a) { b.Put32(a.ext + kExtConditionalsCount, 4); },
       [](const Layout& a) { return a.ext + kExtConditionalsCount; },
       "conditionalsCount 4 but the list holds 3 strings"},
      {"highlight keywords at the length field",
       [](Builder& b, const Layout& a) { b.PutRelative(a.ext + kExtHighlightKeywords, a.ext, a.keywords - 4); },
       [](const Layout& a) { return a.ext + kExtHighlightKeywords; }, ""},
      {"name at no extension record",
       [](Builder& b, const Layout& a) { b.Put32(a.names + 8 + 60 + names::kPosition, a.menu1 + 8); },
       [](const Layout& a) { return a.names + 8 + 60 + names::kPosition; },
       ""},
      {"extension record nobody names",
       [](Builder& b, const Layout& a) {
         b.Put32(a.names + 8 + names::kPosition, a.menu1 + 8);
         b.Put32(a.names + 8 + 60 + names::kPosition, a.menu1 + 8);
       },
       [](const Layout& a) { return a.ext; }, "no extension name refers to this extension record"},
      {"name without NUL",
       [](Builder& b, const Layout& a) { for (int i = 0; i < 52; ++i) b.bytes()[a.names + 8 + i] = 'N'; },
       [](const Layout& a) { return a.names + 8; }, "extension name has no NUL within its 52 bytes"},
      {"unknown key code",
       [](Builder& b, const Layout& a) { b.Put32(a.key2 + extkey::kCode, 999); },
       [](const Layout& a) { return a.key2 + extkey::kCode; }, "unknown key code 999"},
      {"extension key without its string",
       [](Builder& b, const Layout& a) { b.bytes()[a.key1 + 12] = kTagExpansionText; },
       [](const Layout& a) { return a.key1; }, "extension key is not followed by its string record"},
      {"style word flags beyond the table",
       [](Builder& b, const Layout& a) { b.Put32(a.styleWord + style::kFlags, 0x10000); },
       [](const Layout& a) { return a.styleWord + style::kFlags; }, "style word flags have unknown bits"},
      {"tab stops out of order",
       [](Builder& b, const Layout& a) { b.Put32(a.ext + kExtTabStops + 4, 1); },
       [](const Layout& a) { return a.ext + kExtTabStops + 4; }, "tab stops are not in ascending order"},
      {"field template without end word",
       [](Builder& b, const Layout& a) { b.bytes()[a.fieldData + 8] = 3; },
       [](const Layout& a) { return a.fieldData - 4; }, "field template has no end word within its length"},
      {"menu kind unknown",
       [](Builder& b, const Layout& a) { b.Put32(a.menu2 + menu::kKind, 2); },
       [](const Layout& a) { return a.menu2 + menu::kKind; }, "menu record kind 2 is unknown"},
  };
  for (const Corruption& c : cases) {
    Layout at;
    std::string good = ValidProfile(&at);
    Builder b;
    b.bytes() = good;
    c.apply(b, at);
    std::vector<Problem> problems = CheckFile(b.bytes());
    uint32_t offset = c.offset(at);
    bool found = false;
    for (const Problem& p : problems)
      found |= p.offset == offset && (c.message.empty() || p.message == c.message);
    EXPECT_TRUE(found) << c.name << ": expected at " << offset << ": " << c.message << "\ngot:\n"
                       << Problems(problems);
  }
}

}  // namespace
}  // namespace kpro
