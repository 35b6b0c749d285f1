// Extension names at the edges of the name table: too long, too many, and
// names that would come out empty.
#include <gtest/gtest.h>

#include <string>

#include "compile_fixture.h"
#include "expected_layout.h"
#include "hexdiff.h"

using namespace klayout;

namespace {

using testing_kprofile::Compile;
using testing_kprofile::LineMessages;
using testsupport::BytesEqual;

// An empty name would read as the table's closing entry and hide every name
// after it; ".*" is refused and the other names of the line stay.
TEST(SectionLimits, NameThatIsOnlyADotAndStarIsRefused) {
  auto refused = Compile("EXTENSION = C H\nEXTENSION = .* X.Y\n");
  auto plain = Compile("EXTENSION = C H\nEXTENSION = X.Y\n");
  EXPECT_TRUE(BytesEqual(plain.output, refused.output));
  EXPECT_EQ(LineMessages(refused.messages),
            "Extension name .* has no characters before the dot\n"
            "Syntax error in extension line:\n"
            "  EXTENSION = .* X.Y\n");
}

TEST(SectionLimits, LongestNameIsKeptAndOneMoreIsRefused) {
  const std::string longest(kMaxNameLength, 'N');
  auto kept = Compile("EXTENSION = " + longest + "\n");
  EXPECT_EQ(LineMessages(kept.messages), "");
  EXPECT_NE(kept.output.find(longest + std::string(1, '\0')), std::string::npos);

  auto refused = Compile("EXTENSION = " + longest + "N C\n");
  auto plain = Compile("EXTENSION = C\n");
  EXPECT_TRUE(BytesEqual(plain.output, refused.output));
  EXPECT_EQ(LineMessages(refused.messages),
            "Extension name " + longest + "N is too long, the limit is 51 characters\n"
            "Syntax error in extension line:\n"
            "  EXTENSION = " + longest + "N C\n");
}

// 1065 names fill the name table's buffer; the next one is refused and the
// table stays as it was.
TEST(SectionLimits, NameCountStopsAtTheTableSize) {
  std::string profile;
  for (uint32_t i = 0; i < kMaxNames; ++i) profile += "EXTENSION = E" + std::to_string(i) + "\n";
  auto full = Compile(profile);
  EXPECT_EQ(LineMessages(full.messages), "");
  auto over = Compile(profile + "EXTENSION = ONE_MORE\n");
  EXPECT_EQ(LineMessages(over.messages),
            "Too many extension names, the limit is 1065: ONE_MORE ignored\n"
            "Syntax error in extension line:\n"
            "  EXTENSION = ONE_MORE\n");
  // The refused line still opened a section (its record is unnamed and not
  // written), so the file is the full one.
  EXPECT_TRUE(BytesEqual(full.output, over.output));
}

}  // namespace
