// The distance the hints measure, and the names they offer.
#include "hints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The bounded distance agrees with the whole table wherever it is at most
// the limit, and says "beyond" otherwise: words of different lengths,
// transpositions, empty words and a long word against short ones.
TEST(Hints, BoundedDistanceAgreesWithTheWholeTable) {
  const std::vector<std::string> words = {"",        "A",      "AB",       "BA",         "MAGENTA", "MAGNETA",
                                          "INSERT",  "INSRT",  "NISERT",   "HIGHLIGHT_KEYWORD", "HIGHLIGHT_KEYWRD",
                                          "C-PGDN",  "C-DOWN", "PGDOWN",   std::string(79, 'Q'), "QQQ"};
  for (const std::string& a : words) {
    for (const std::string& b : words) {
      size_t exact = EditDistance(a, b);
      for (size_t limit = 0; limit <= 4; ++limit) {
        SCOPED_TRACE(a + " / " + b + " limit " + std::to_string(limit));
        EXPECT_EQ(BoundedDistance(a, b, limit), exact <= limit ? exact : limit + 1);
      }
    }
  }
}

TEST(Hints, NearestNameByLength) {
  const std::vector<const char*> names = {"INSERT", "STATUS", "INSERTS", "TABS", "TAB"};
  NameSet set(names);
  struct Row {
    const char* word;
    const char* hint;  // nullptr: none
  } rows[] = {
      {"INSRT", "INSERT"},  // the first in the order given of those as near
      {"TABX", "TABS"},
      {"TAB", nullptr},     // a name itself
      {"T", nullptr},       // too short
      {"QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ", nullptr},
      {"XY", nullptr},      // no name longer than the distance shares anything
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.word);
    const char* got = set.Nearest(r.word);
    EXPECT_STREQ(got == nullptr ? "(none)" : got, r.hint == nullptr ? "(none)" : r.hint);
    EXPECT_EQ(got, NearestName(r.word, names));
  }
}

}  // namespace
