/*
 * Checks go-to-definition and renaming on one shared profile, with positions given as line and
 * byte. Definition is compared with whole JSON locations built by At, and a rename is judged by
 * applying its edits to the text. The refusal cases check both the null result and the message
 * left in the error string.
 */
#include <string>

#include <gtest/gtest.h>

#include "feature_testing.h"
#include "requests.h"

namespace klsp {
namespace {

using nlohmann::json;

const char kProfile[] =
    "KEY C-F = FIND\n"           // 0
    "EXTENSION = C c.*\n"        // 1
    "KEY C-F = NEXT\n"           // 2
    "EXTENSION = H, CMD\n"       // 3
    "BASE_EXTENSION = C\n"       // 4
    "KEY c-f = OTHER\n"          // 5
    "EXTENSION = C\n"            // 6
    "BASE_EXTENSION = c\n"       // 7
    "* C here is a comment\n"    // 8
    "KEY C-F = LAST\n";          // 9

FeatureContext Context(const Document& doc) { return FeatureContext{doc, Encoding::kUtf16, "file:///p.def", nullptr}; }

json Range(size_t line, size_t from, size_t to) {
  return {{"start", {{"line", line}, {"character", from}}}, {"end", {{"line", line}, {"character", to}}}};
}
json At(size_t line, size_t from, size_t to) { return {{"uri", "file:///p.def"}, {"range", Range(line, from, to)}}; }

TEST(Navigation, DefinitionOfABaseExtensionAndOfARepeatedKey) {
  Document doc(kProfile);
  struct Case {
    Pos pos;
    json expected;
  } cases[] = {
      {{4, 17}, At(1, 12, 13)},  // BASE_EXTENSION = C: the EXTENSION line before it that names C
      {{7, 18}, At(6, 12, 13)},  // the later definition of C owns the name
      {{2, 5}, nullptr},         // the first binding in its section
      {{9, 4}, nullptr},         // the first KEY line of the section of line 6
      {{4, 3}, nullptr},         // on the keyword
  };
  for (const Case& c : cases) EXPECT_EQ(Definition(Context(doc), c.pos), c.expected) << c.pos.line;

  Document again("KEY C-F = FIND\nKEY A-1 = X\nkey c-f = NEXT\nEXTENSION = C\nKEY C-F = A\nKEY C-F = B\n");
  EXPECT_EQ(Definition(Context(again), Pos{2, 5}), At(0, 4, 7));
  EXPECT_EQ(Definition(Context(again), Pos{5, 5}), At(4, 4, 7));
  EXPECT_EQ(Definition(Context(again), Pos{4, 5}), nullptr);
}

TEST(Navigation, RenameChangesTheExtensionAndBaseExtensionLinesOnly) {
  Document doc(kProfile);
  // The placeholder keeps the letter case as written, although names are compared in upper case.
  EXPECT_EQ(PrepareRename(Context(doc), Pos{1, 15}), (json{{"range", Range(1, 14, 15)}, {"placeholder", "c"}}));
  EXPECT_EQ(PrepareRename(Context(doc), Pos{8, 2}), nullptr);
  std::string error;
  json edit = Rename(Context(doc), Pos{4, 17}, "CC", &error);
  ASSERT_EQ(error, "");
  std::string renamed = testing::ApplyEdits(kProfile, edit["changes"]["file:///p.def"]);
  EXPECT_EQ(renamed,
            "KEY C-F = FIND\nEXTENSION = CC CC.*\nKEY C-F = NEXT\nEXTENSION = H, CMD\nBASE_EXTENSION = CC\n"
            "KEY c-f = OTHER\nEXTENSION = CC\nBASE_EXTENSION = CC\n* C here is a comment\nKEY C-F = LAST\n");
}

TEST(Navigation, RenameRefusesANameTheCompilerWouldReadOtherwise) {
  Document doc(kProfile);
  struct Case {
    const char* name;
    const char* error;
  } cases[] = {
      {"", "the new name is empty"},
      {"A B", "the new name may not hold a blank"},
      {"A\tB", "the new name may not hold a control character"},
      {"M\xc3\xa9n", "the new name may not hold a character beyond ASCII"},
      {"A,B", "the new name may not hold ','"},
      {"A.B", "the new name may not hold '.'"},
      {"H", "the name H is defined already: the sections would merge"},
      {"cmd", "the name CMD is defined already: the sections would merge"},
  };
  // 51 characters is the longest name allowed, so these two lie on either side of the limit.
  std::string longest(51, 'A'), tooLong(52, 'A');
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Rename(Context(doc), Pos{1, 12}, c.name, &error), nullptr) << c.name;
    // Only the start is compared, since the messages about a character go on to explain what a
    // name may hold.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
  }
  std::string error;
  EXPECT_EQ(Rename(Context(doc), Pos{1, 12}, tooLong, &error), nullptr);
  EXPECT_EQ(error, "the new name is longer than 51 characters");
  EXPECT_NE(Rename(Context(doc), Pos{1, 12}, longest, &error), nullptr);
  EXPECT_EQ(Rename(Context(doc), Pos{0, 1}, "X", &error), nullptr);
  EXPECT_NE(error.find("no extension name here"), std::string::npos);
  // The check for a name already defined must not run here, as it would find C itself.
  EXPECT_NE(Rename(Context(doc), Pos{1, 12}, "c", &error), nullptr);  // the same name in another case
}

}  // namespace
}  // namespace klsp
