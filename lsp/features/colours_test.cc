/*
 * Compares whole JSON replies of the two colour requests with values built by hand, so the order
 * of the swatches and their exact numbers count as well as the colours.
 */
#include <string>

#include <gtest/gtest.h>

#include "feature_testing.h"
#include "requests.h"

namespace klsp {
namespace {

using nlohmann::json;

FeatureContext Context(const Document& doc) { return FeatureContext{doc, Encoding::kUtf16, "file:///p.def", nullptr}; }

// The range is half-open, and for these ASCII lines the UTF-16 offsets equal the byte offsets.
json Swatch(size_t line, size_t from, size_t to, double r, double g, double b) {
  return {{"range", {{"start", {{"line", line}, {"character", from}}}, {"end", {{"line", line}, {"character", to}}}}},
          {"color", {{"red", r}, {"green", g}, {"blue", b}, {"alpha", 1.0}}}};
}

TEST(Colours, ASwatchForTheForegroundAndTheBackgroundOfEveryColourLine) {
  Document doc(
      "COLOUR DATA = WHITE ON BLUE\n"
      "colour mark = light grey on blueish\n"  // read as the compiler reads it: BLUEISH is BLUE
      "COLOUR SHADOW_CURSOR = REVERSE\n"       // no colour of its own
      "COLOUR STATUS = WHITE\n"                // rejected: no background
      "X-COLOUR BLUE = navy\n");
  // The same division as in the reply, so the doubles can be compared exactly.
  const double a = 0xAA / 255.0;
  // In the second line "blueish" covers 28 to 35: the swatch spans all seven letters as written,
  // though the colour is that of BLUE.
  json expected = json::array({Swatch(0, 14, 19, 1, 1, 1), Swatch(0, 23, 27, 0, 0, a), Swatch(1, 14, 24, a, a, a),
                               Swatch(1, 28, 35, 0, 0, a)});
  EXPECT_EQ(DocumentColors(Context(doc)), expected);
}

TEST(Colours, APickedColourIsOfferedAsTheNearestOfTheSixteenNames) {
  Document doc("COLOUR DATA = WHITE ON BLUE\n");
  // This is where WHITE stands; the reply has to hand the same range back as the place of its
  // edit.
  Span range{{0, 14}, {0, 19}};
  // The components run from 0 to 1 and are scaled by 255 before the search: a blue of 0.5 becomes
  // 127.5, which is matched to BLUE with its 170.
  struct Case {
    double r, g, b;
    const char* name;
  } cases[] = {{1, 1, 1, "WHITE"}, {0.9, 0.1, 0.1, "RED"}, {1, 0.4, 0.4, "LIGHT RED"}, {0.6, 0.3, 0.0, "BROWN"}, {0.3, 0.3, 0.35, "DARK GREY"},
               {0, 0, 0.5, "BLUE"}};
  for (const Case& c : cases) {
    json reply = ColorPresentations(Context(doc), range, c.r, c.g, c.b);
    json expected = json::array({{{"label", c.name},
                                  {"textEdit",
                                   {{"range", {{"start", {{"line", 0}, {"character", 14}}}, {"end", {{"line", 0}, {"character", 19}}}}},
                                    {"newText", c.name}}}}});
    EXPECT_EQ(reply, expected) << c.name;
  }
}

}  // namespace
}  // namespace klsp
