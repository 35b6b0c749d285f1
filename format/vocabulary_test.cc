// The vocabulary tables are read by prefix and in order, and their bits and
// slots are what the editor reads: check what a typo in a table would break.
#include "vocabulary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "expected_layout.h"

namespace {

struct FlagTable {
  const char* what;
  const kformat::FlagWord* words;
};

const FlagTable kFlagTables[] = {
    {"style word", kformat::kStyleWordFlags},
    {"function identification", kformat::kFunctionIdFlags},
    {"comment formatting", kformat::kCommentFormatFlags},
};

TEST(Vocabulary, FlagWordsMatchOnTheirWholeNameAndNoneHidesALaterOne) {
  for (const FlagTable& t : kFlagTables) {
    std::set<uint32_t> bits;
    for (const kformat::FlagWord* w = t.words; w->name != nullptr; ++w) {
      EXPECT_EQ(w->length, std::strlen(w->name)) << t.what << " " << w->name;
      EXPECT_TRUE(bits.insert(w->bit).second) << t.what << " " << w->name << " repeats a bit";
      // Matching takes the first word that prefixes the text: an earlier
      // word that is a prefix of a later one would hide it.
      for (const kformat::FlagWord* later = w + 1; later->name != nullptr; ++later) {
        EXPECT_NE(std::strncmp(later->name, w->name, w->length), 0)
            << t.what << ": " << w->name << " hides " << later->name;
      }
    }
  }
}

TEST(Vocabulary, SwitchBitsAreDistinctWithinEachWord) {
  for (const kformat::SwitchWord* table :
       {kformat::kGlobalSwitches, kformat::kExtensionSwitches, kformat::kExtensionSwitches2}) {
    uint32_t seen = 0;
    for (const kformat::SwitchWord* w = table; w->keyword != nullptr; ++w) {
      EXPECT_EQ(w->bit & (w->bit - 1), 0u) << w->keyword << " is not one bit";
      EXPECT_EQ(seen & w->bit, 0u) << w->keyword << " repeats a bit";
      seen |= w->bit;
      // The clearing value must be one the compiler does not take for the set value.
      ASSERT_NE(w->clearValue, nullptr) << w->keyword;
      EXPECT_STRNE(w->clearValue, w->setValue) << w->keyword;
    }
  }
}

TEST(Vocabulary, StringSlotsLieInsideTheirRecords) {
  std::set<uint32_t> global;
  for (const kformat::StringSlot* s = kformat::kGlobalStringSlots; s->keyword != nullptr; ++s) {
    EXPECT_EQ(s->offset % 4, 0u) << s->keyword;
    EXPECT_GE(s->offset, klayout::strings::kFirstSlot) << s->keyword;
    EXPECT_LT(s->offset, klayout::strings::kRecordSize) << s->keyword;
    EXPECT_TRUE(global.insert(s->offset).second) << s->keyword;
  }
  EXPECT_EQ(global.size(), klayout::strings::kSlotCount);
  std::set<uint32_t> extension;
  for (const kformat::StringSlot* s = kformat::kExtensionStringSlots; s->keyword != nullptr; ++s) {
    EXPECT_GE(s->offset, klayout::kExtHelpFile) << s->keyword;
    EXPECT_LE(s->offset, klayout::kExtCodeType) << s->keyword;
    EXPECT_TRUE(extension.insert(s->offset).second) << s->keyword;
    EXPECT_EQ(kformat::FindStringSlot(kformat::kExtensionStringSlots, s->keyword), s);
  }
  EXPECT_EQ(kformat::FindStringSlot(kformat::kGlobalStringSlots, "NOSUCH"), nullptr);
}

TEST(Vocabulary, ColourAndAreaNamesAreDistinct) {
  std::set<std::string> colours(kformat::kColourNames, kformat::kColourNames + kformat::kColourCount);
  colours.insert(kformat::kReverseName);
  EXPECT_EQ(colours.size(), 17u);
  // A colour name that prefixes another would make the colour reading ambiguous.
  for (const std::string& a : colours) {
    for (const std::string& b : colours) {
      if (a == b) continue;
      EXPECT_NE(b.rfind(a, 0), 0u) << a << " prefixes " << b;
    }
  }
  std::set<std::string> areas(kformat::kColourAreaNames,
                              kformat::kColourAreaNames + klayout::colour::kAreaCount);
  EXPECT_EQ(areas.size(), klayout::colour::kAreaCount);
}

TEST(Layout, ExtensionOffsetFieldsAreTheDocumentedOnes) {
  ASSERT_EQ(std::size(kformat::kExtensionOffsetFields), std::size(klayout::kExtensionOffsetFields));
  for (size_t i = 0; i < std::size(klayout::kExtensionOffsetFields); ++i) {
    EXPECT_EQ(kformat::kExtensionOffsetFields[i].offset, klayout::kExtensionOffsetFields[i].offset);
    EXPECT_EQ(kformat::kExtensionOffsetFields[i].keepMinusOne,
              klayout::kExtensionOffsetFields[i].keepMinusOne);
  }
}

}  // namespace
