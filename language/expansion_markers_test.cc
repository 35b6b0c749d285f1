#include "expansion_markers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

constexpr int32_t kNone = -1;

// The analysis of a first keyword, read only within the keyword: the
// character after it (here always '1') is never taken for a marker's digit.
TEST(AnalyseMarkers, Cases) {
  struct Case {
    std::string keyword;
    std::array<int32_t, 3> segments, markers;
    int32_t length;
  } const cases[] = {
      {"if", {0, kNone, kNone}, {kNone, kNone, kNone}, 2},
      {"if\\1", {0, 0, kNone}, {2, kNone, kNone}, 2},
      {"\\1if", {2, kNone, kNone}, {0, kNone, kNone}, 2},
      {"\\1  if\\2", {4, 4, kNone}, {0, 6, kNone}, 2},
      {"a\\3b\\1c", {0, 0, 0}, {4, kNone, 1}, 1},
      {"a\\1b\\2c\\3d\\1e", {0, 0, 0}, {1, 4, 7}, 1},  // a fourth marker is text
      {"a\\4b\\", {0, kNone, kNone}, {kNone, kNone, kNone}, 5},
      {"\\2", {0, kNone, kNone}, {kNone, 0, kNone}, 0},    // a marker alone: no length
      {"\\1  ", {0, kNone, kNone}, {0, kNone, kNone}, 0},  // ... nor with blanks after it
      {"", {0, kNone, kNone}, {kNone, kNone, kNone}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keyword);
    std::string held = k.keyword + "1";
    MarkerAnalysis a = AnalyseMarkers(std::string_view(held.data(), k.keyword.size()));
    EXPECT_EQ(std::to_array(a.segments), k.segments);
    EXPECT_EQ(std::to_array(a.markers), k.markers);
    EXPECT_EQ(a.length, k.length);
  }
}

}  // namespace
