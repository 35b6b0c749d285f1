/*
 * Checks the markdown that Hover answers for keywords, keys and colour lines. HoverText builds a
 * document from a string, asks at one position and returns an empty string for a null reply. The
 * key test alone compiles its profile, because no other reply reads the compiled bytes.
 */
#include <string>

#include <gtest/gtest.h>

#include "compile_text.h"
#include "requests.h"

namespace klsp {
namespace {

using nlohmann::json;

std::string HoverText(const std::string& text, Pos pos, const std::vector<uint8_t>* compiled) {
  Document doc(text);
  json reply = Hover(FeatureContext{doc, Encoding::kUtf16, "file:///p.def", compiled}, pos);
  return reply.is_null() ? "" : reply["contents"]["value"].get<std::string>();
}

TEST(Hover, AKeywordShowsItsReferenceEntry) {
  std::string text = HoverText("  cmd_windowsize = 12\n", Pos{0, 4}, nullptr);
  EXPECT_EQ(text.rfind("**CMD_WINDOWSIZE**\n\n- Values: a number\n- Where: anywhere in the profile", 0), 0u) << text;
  EXPECT_NE(text.find("- Example: `CMD_WINDOWSIZE = 12`"), std::string::npos);
  EXPECT_NE(text.find("is dropped without a message"), std::string::npos);  // the pitfall
  // Byte 19 is the 1 of the value; on this line only the keyword itself has an answer.
  EXPECT_EQ(HoverText("  cmd_windowsize = 12\n", Pos{0, 19}, nullptr), "");
  EXPECT_EQ(HoverText("unknown = 1\n", Pos{0, 2}, nullptr), "");
}

TEST(Hover, AKeyShowsItsDefaultAndWhatTheProfileBindsItTo) {
  const std::string profile = "KEY C-F = FIND\nEXTENSION = C\nKEY C-F = \"NEXT ONE\"\nKEY F1 = HELP\n";
  Compilation c = CompileText(profile);
  ASSERT_TRUE(c.compiled);
  EXPECT_EQ(HoverText(profile, Pos{0, 5}, &c.bytes),
            "**Key `C-F`** (code 6)\n\nDefault: `REPEAT_FIND`\n\nThis profile, for every file: `FIND` (global)\n");
  // The chain of extension C is applied after the global records, so NEXT ONE replaces FIND here.
  std::string inSection = HoverText(profile, Pos{2, 5}, &c.bytes);
  EXPECT_NE(inSection.find("This profile, for files of extension C: `NEXT ONE` (extension C)"), std::string::npos)
      << inSection;
  EXPECT_NE(HoverText(profile, Pos{0, 5}, nullptr).find("not compiled yet"), std::string::npos);
}

TEST(Hover, AColourLineShowsTheAttributeItStores) {
  EXPECT_EQ(HoverText("COLOUR DATA = white on blue\n", Pos{0, 16}, nullptr), "**Attribute 0x1F**: WHITE (15) on BLUE (1)\n");
  EXPECT_EQ(HoverText("COLOUR MARK = REVERSE\n", Pos{0, 8}, nullptr), "**Attribute 0xFF**: the area's colours reversed\n");
  // A colour without a background gives ColourText nothing to show, hence no reply.
  EXPECT_EQ(HoverText("COLOUR MARK = WHITE\n", Pos{0, 16}, nullptr), "");
}

}  // namespace
}  // namespace klsp
