/*
 * Runs the outline and folding requests on one small profile and compares the JSON replies with
 * hand-counted positions. Both tests share kProfile, so changing a line there moves the expected
 * ranges in both. Shape drops the other fields of a symbol before the comparison, so a change in
 * those does not fail the outline test.
 */
#include <string>

#include <gtest/gtest.h>

#include "feature_testing.h"
#include "requests.h"

namespace klsp {
namespace {

using nlohmann::json;

const char kProfile[] =
    "INSERT = ON\n"                  // 0
    "\n"                             // 1
    "EXTENSION = C H.*\n"            // 2
    "MENU = File\n"                  // 3
    "MENUITEM = Open,OPENFILE\n"     // 4
    "EXPAND_KEYWORD = if\n"          // 5
    "EXPAND_REPLACE = if (\\c)\n"    // 6
    "\n"                             // 7
    "FILE_PATTERN = MAKEFILE\n";     // 8

json Range(size_t l1, size_t c1, size_t l2, size_t c2) {
  return {{"start", {{"line", l1}, {"character", c1}}}, {"end", {{"line", l2}, {"character", c2}}}};
}

// A symbol reduced to what the outline shows: name, kind, range, children.
json Shape(const json& symbol) {
  // The const operator[] needs the key to be there, so a leaf must carry an empty "children" array
  // too.
  json children = json::array();
  for (const json& c : symbol["children"]) children.push_back(Shape(c));
  return {symbol["name"], symbol["kind"], symbol["range"], children};
}

TEST(Outline, TheGlobalPartAndEachSectionWithItsPatternsMenusAndExpansions) {
  Document doc(kProfile);
  json symbols = DocumentSymbols(FeatureContext{doc, Encoding::kUtf16, "file:///p.def", nullptr});
  json shapes = json::array();
  for (const json& s : symbols) shapes.push_back(Shape(s));
  json expected = json::array({
      {"global settings", 2, Range(0, 0, 0, 11), json::array()},
      {"C H.*", 3, Range(2, 0, 6, 24),
       json::array({
           {"C", 14, Range(2, 12, 2, 13), json::array()},
           {"H", 14, Range(2, 14, 2, 15), json::array()},
           {"File", 19, Range(3, 0, 4, 24), json::array({{"Open,OPENFILE", 8, Range(4, 0, 4, 24), json::array()}})},
           {"if", 12, Range(5, 0, 6, 24), json::array({{"if (\\c)", 8, Range(6, 0, 6, 24), json::array()}})},
       })},
      {"MAKEFILE", 3, Range(8, 0, 8, 23), json::array({{"MAKEFILE", 14, Range(8, 15, 8, 23), json::array()}})},
  });
  EXPECT_EQ(shapes, expected) << shapes.dump(1);
}

TEST(Outline, OneFoldingRangePerSectionOfMoreThanOneLine) {
  Document doc(kProfile);
  json ranges = FoldingRanges(FeatureContext{doc, Encoding::kUtf16, "file:///p.def", nullptr});
  EXPECT_EQ(ranges, json::array({{{"startLine", 2}, {"endLine", 6}, {"kind", "region"}}}));
  Document empty("");
  EXPECT_EQ(DocumentSymbols(FeatureContext{empty, Encoding::kUtf16, "", nullptr}), json::array());
}

}  // namespace
}  // namespace klsp
