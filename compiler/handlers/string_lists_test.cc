// String lists (BRACKETS, HIGHLIGHT_TAGS) end at their first empty item:
// nothing a reader cannot reach is left behind it, so no byte of a later
// item can be taken for the tag of a record.
#include <gtest/gtest.h>

#include <string>

#include "compile_fixture.h"
#include "hexdiff.h"

namespace {

using testing_kprofile::Bytes;
using testing_kprofile::Compile;
using testing_kprofile::LineMessages;
using testsupport::BytesEqual;

std::string Bin(const char* s, size_t n) { return std::string(s, n); }

TEST(StringLists, NothingFollowsTheFirstEmptyItem) {
  struct Case {
    std::string line;
    uint8_t tag;
    std::string list;  // after the tag
  } const cases[] = {
      // A leading separator: the list is empty, the rest would be a text
      // block (tag 5) to a reader walking the records.
      {"BRACKETS = ,\x05" "abc", 3, Bin("\0", 1)},
      {"BRACKETS = (),,\x0b[]", 3, Bin("()\0\0", 4)},
      {"BRACKETS = a;;b;c", 3, Bin("A\0\0", 3)},
      {"HIGHLIGHT_TAGS = <,,\x11x", 20, Bin("<\0\0", 3)},
      // "A-Z" and the character after it become the letter range and its
      // NUL: an item that ended there is followed by the end of the list.
      {"HIGHLIGHT_TAGS = A-Z_,,\x05x", 20, Bin("\xFF  \0\0", 5)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    const bool section = k.tag == 20;
    auto r = Compile(std::string(section ? "EXTENSION = C\n" : "") + k.line + "\n");
    EXPECT_EQ(LineMessages(r.messages), "");
    Bytes b;
    b.Header().U8(k.tag).Raw(k.list);
    ASSERT_GE(r.output.size(), b.size());
    EXPECT_TRUE(BytesEqual(b.str(), r.output.substr(0, b.size())));
    if (!section) {
      b.Fill().End();
      EXPECT_TRUE(BytesEqual(b.str(), r.output));
    } else {
      // The extension record follows the list at once, after its fill.
      size_t record = (b.size() + 3) / 4 * 4;
      ASSERT_GT(r.output.size(), record);
      EXPECT_EQ(r.output[record], 11);
      for (size_t i = b.size(); i < record; ++i) EXPECT_EQ(r.output[i], 22) << i;
    }
  }
}

}  // namespace
