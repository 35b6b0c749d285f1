// The blocks of a view: their text, the settings they give, and the
// differences between two views built by hand.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "diff.h"
#include "settings.h"

namespace {

using kprodump::Blocks;

// A keyed heading, a list with nested items and an item that says it holds
// nothing, an empty heading, and a line of its own.
Blocks Sample() {
  Blocks b;
  b.Heading("keys", true, "KEY ");
  b.Keyed("F1", "\"HELP\"");
  b.Item("(invalid: outside the file (7))");
  b.Heading("menus");
  b.Item("MENU \" File \" (width 6)");
  b.Item("MENUITEM \" Open \" = \"OPENFILE\"", 2);
  b.Item("MENU \" Edit \" (width 6)");
  b.Heading("input keywords");
  b.Item("(none)");
  b.Item("\"IF\"");
  b.Heading("style words");
  b.Value("tabs", "1, increment 8");
  return b;
}

TEST(Settings, TextAndSettingsOfBlocks) {
  Blocks b = Sample();
  EXPECT_EQ(kprodump::PrintBlocks(b.list()),
            "keys:\n  F1 = \"HELP\"\n  (invalid: outside the file (7))\n"
            "menus:\n  MENU \" File \" (width 6)\n    MENUITEM \" Open \" = \"OPENFILE\"\n  MENU \" Edit \" (width 6)\n"
            "input keywords:\n  (none)\n  \"IF\"\nstyle words:\n  (none)\ntabs: 1, increment 8\n");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"KEY F1", "\"HELP\""},
      {"menus", "MENU \" File \" (width 6) MENUITEM \" Open \" = \"OPENFILE\"; MENU \" Edit \" (width 6)"},
      {"input keywords", "\"IF\""},
      {"style words", "(none)"},
      {"tabs", "1, increment 8"},
  };
  EXPECT_EQ(kprodump::SettingsOf(b.list()), expected);
}

TEST(Settings, DiffOfViewsBuiltByHand) {
  auto scope = [](const char* name, bool extension, uint32_t flag, Blocks b) {
    return kprodump::Scope{name, extension, flag, b.Take()};
  };
  Blocks a = Sample(), b = Sample(), global;
  global.Value("version", "\"2.01.1\"");
  b.Heading("switches", true);
  b.Keyed("WRAP", "ON");
  kprodump::EffectiveView va{{scope("global", false, 0, global), scope("C", true, 0, std::move(a))}};
  Blocks other;
  other.Value("version", "\"2.01.2\"");
  kprodump::EffectiveView vb{
      {scope("global", false, 0, std::move(other)), scope("C", true, 1, std::move(b)), scope("H", true, 0, Blocks())}};
  EXPECT_EQ(kprodump::DiffEffective(va, vb),
            (std::vector<std::string>{"[global] version: \"2.01.1\" -> \"2.01.2\"", "[C] pattern flag: 0 -> 1",
                                      "[C] WRAP: (none) -> ON", "[H] extension: (none) -> pattern flag 0"}));
  EXPECT_TRUE(kprodump::DiffEffective(vb, vb).empty());
}

}  // namespace
