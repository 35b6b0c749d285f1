// Codes 14 and 15: the menu bar over a chain of menu records in the loaded
// profile, its selection walk, its drawing and the keys of menu mode.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host.h"
#include "k2utils.h"

namespace {

using Strings = std::vector<std::string>;

void Put32(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}
uint32_t Get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24; }

struct Entry {
  bool menu;
  std::string label;    // as written on the MENU or MENUITEM line
  std::string command;  // empty: none
};

// A compiled profile holding one menu chain, laid out as the profile compiler
// writes it: records at 4-byte boundaries (fill 22), each followed by its label
// and command as tag-17 strings.
struct Chain {
  std::string bytes;
  std::vector<uint32_t> records;  // offsets from the start of the profile
};

Chain Build(const std::vector<Entry>& entries) {
  Chain c;
  c.bytes = std::string("KPRO2.01.1\0", 11);
  size_t currentMenu = 0;
  for (const Entry& e : entries) {
    while (c.bytes.size() % 4 != 0) c.bytes += '\x16';
    const size_t at = c.bytes.size();
    c.bytes += std::string(24, '\0');
    c.bytes[at] = 23;
    Put32(c.bytes, at + 4, (e.menu ? 1 : 4) + (c.records.empty() ? 16 : 0));
    if (!c.records.empty()) Put32(c.bytes, c.records.back() + 12, static_cast<uint32_t>(at - c.records.back()));
    const std::string label = e.menu ? " " + e.label + " " : "  " + e.label;
    Put32(c.bytes, at + 16, static_cast<uint32_t>(c.bytes.size() + 1 - at));
    c.bytes += '\x11' + label + '\0';
    if (!e.command.empty()) {
      Put32(c.bytes, at + 20, static_cast<uint32_t>(c.bytes.size() + 1 - at));
      c.bytes += '\x11' + e.command + '\0';
    }
    if (e.menu) {
      currentMenu = at;
    } else if (Get32(reinterpret_cast<const uint8_t*>(c.bytes.data()) + currentMenu + 8) < label.size()) {
      Put32(c.bytes, currentMenu + 8, static_cast<uint32_t>(label.size()));
    }
    c.records.push_back(static_cast<uint32_t>(at));
  }
  c.bytes += '\x1b';
  return c;
}

// File: Open, Save As; Edit: no items; Search: Find; Help (a command, no items).
const std::vector<Entry> kBar = {
    {true, "File", ""},       {false, "Open", "OPENFILE"}, {false, "Save As", "SAVEAS"},
    {true, "Edit", ""},       {true, "Search", ""},        {false, "Find", "FIND"},
    {true, "Help", "HELP"},
};

class MenuBar : public ::testing::Test {
 protected:
  void Load(const std::vector<Entry>& entries) {
    chain_ = Build(entries);
    host_.LoadProfile(chain_.bytes);
    if (file_ == nullptr) file_ = host_.AddFile("a.c", {"text"});
    file_->stateFlags = 0;
    host_.SetMenu(file_, chain_.records.front());
  }
  void SetUp() override { Load(kBar); }

  // Every record with its marks: c current, o open.
  std::string Marks() const {
    std::string out;
    for (uint32_t at : chain_.records) {
      const uint8_t* r = host_.profile() + at;
      std::string label(reinterpret_cast<const char*>(r + Get32(r + 16)));
      label = label.substr(label.find_first_not_of(' '));
      if (label.back() == ' ') label.pop_back();
      const uint32_t kind = Get32(r + 4);
      if (!out.empty()) out += '|';
      out += label;
      if (kind & 0x30) out += std::string(":") + (kind & 0x10 ? "c" : "") + (kind & 0x20 ? "o" : "");
    }
    return out;
  }

  // U D L R arrows, E Enter, X Escape; each key one call of code 15.
  void Press(const std::string& keys) {
    for (char k : keys) {
      const char* code = k == 'U' ? "328" : k == 'D' ? "336" : k == 'L' ? "331" : k == 'R' ? "333" : k == 'E' ? "13" : "27";
      EXPECT_EQ(host_.Call(UTIL_MENU_KEY, code), 1);
    }
  }

  bool MenuMode() const { return (file_->stateFlags & FILE_MENU_MODE) != 0; }

  khost::Host host_;
  Chain chain_;
  FileRecord* file_ = nullptr;
};

TEST_F(MenuBar, CompilerLayoutOfTheFixture) {
  // The first record carries the compiler's kind 17; File's width is that of "  Save As".
  const uint8_t* file = host_.profile() + chain_.records[0];
  EXPECT_EQ(Get32(file + 4), 17u);
  EXPECT_EQ(Get32(file + 8), 9u);
  EXPECT_EQ(Marks(), "File:c|Open|Save As|Edit|Search|Find|Help");
}

TEST_F(MenuBar, OpenDrawsTheWholeBarWithTheFirstMenuDropped) {
  EXPECT_EQ(host_.Call(UTIL_MENU_OPEN), 1);
  EXPECT_EQ(host_.calls(), (Strings{
                               "Refresh()",
                               "WriteScreen(1, 0, \"\", 80, 29, 0)",
                               "WriteScreen(1, 1, \" File \", 6, 31, 0)",
                               "WriteScreen(2, 1, \"  Open\", 9, 30, 0)",
                               "WriteScreen(3, 1, \"  Save As\", 9, 30, 0)",
                               "WriteScreen(1, 8, \" Edit \", 6, 29, 0)",
                               "WriteScreen(1, 15, \" Search \", 8, 29, 0)",
                               "WriteScreen(1, 24, \" Help \", 6, 29, 0)",
                           }));
  EXPECT_EQ(Marks(), "File:co|Open|Save As|Edit|Search|Find|Help");
  EXPECT_EQ(host_.redrawFlags() & REDRAW_ALL, REDRAW_ALL);
  EXPECT_TRUE(MenuMode());
  EXPECT_EQ(host_.ScreenRow(1).substr(0, 32), "  File   Edit   Search   Help   ");
  EXPECT_EQ(host_.ScreenRow(3).substr(0, 12), "   Save As  ");
}

TEST_F(MenuBar, UpAndDownRedrawOnlyTheBarAndItsItems) {
  host_.Call(UTIL_MENU_OPEN);
  host_.ClearCalls();
  *host_.params()->redrawFlags = 0;
  Press("D");
  EXPECT_EQ(host_.calls(), (Strings{
                               "WriteScreen(1, 1, \" File \", 6, 29, 0)",
                               "WriteScreen(2, 1, \"  Open\", 9, 32, 0)",
                               "WriteScreen(3, 1, \"  Save As\", 9, 30, 0)",
                               "WriteScreen(1, 8, \" Edit \", 6, 29, 0)",
                               "WriteScreen(1, 15, \" Search \", 8, 29, 0)",
                               "WriteScreen(1, 24, \" Help \", 6, 29, 0)",
                           }));
  EXPECT_EQ(host_.redrawFlags(), 0);
  host_.ClearCalls();
  Press("R");  // left and right repaint the bar row first
  EXPECT_EQ(host_.calls(), (Strings{
                               "Refresh()",
                               "WriteScreen(1, 0, \"\", 80, 29, 0)",
                               "WriteScreen(1, 1, \" File \", 6, 29, 0)",
                               "WriteScreen(1, 8, \" Edit \", 6, 31, 0)",
                               "WriteScreen(1, 15, \" Search \", 8, 29, 0)",
                               "WriteScreen(1, 24, \" Help \", 6, 29, 0)",
                           }));
  EXPECT_EQ(host_.redrawFlags(), REDRAW_ALL);
}

TEST_F(MenuBar, SelectionWalk) {
  struct Case {
    const char* keys;  // after opening the bar
    const char* marks;
  } cases[] = {
      {"", "File:co|Open|Save As|Edit|Search|Find|Help"},
      {"R", "File|Open|Save As|Edit:co|Search|Find|Help"},
      {"RR", "File|Open|Save As|Edit|Search:co|Find|Help"},
      {"RRR", "File|Open|Save As|Edit|Search|Find|Help:co"},
      {"RRRR", "File:co|Open|Save As|Edit|Search|Find|Help"},  // right on the last wraps to the first
      {"L", "File|Open|Save As|Edit|Search|Find|Help:co"},     // left on the first wraps to the last
      {"LL", "File|Open|Save As|Edit|Search:co|Find|Help"},
      {"LLLL", "File:co|Open|Save As|Edit|Search|Find|Help"},
      {"D", "File:o|Open:c|Save As|Edit|Search|Find|Help"},     // down on a title: its first item
      {"DD", "File:o|Open|Save As:c|Edit|Search|Find|Help"},
      {"DDD", "File:o|Open|Save As:c|Edit|Search|Find|Help"},   // down on the last item keeps it
      {"DU", "File:co|Open|Save As|Edit|Search|Find|Help"},     // up on the first item: the title
      {"DDU", "File:o|Open:c|Save As|Edit|Search|Find|Help"},
      {"U", "File:co|Open|Save As|Edit|Search|Find|Help"},      // up on a title keeps it
      {"RD", "File|Open|Save As|Edit:co|Search|Find|Help"},     // a menu without items keeps its title
      {"RU", "File|Open|Save As|Edit:co|Search|Find|Help"},
      {"RRD", "File|Open|Save As|Edit|Search:o|Find:c|Help"},
      {"RRDD", "File|Open|Save As|Edit|Search:o|Find:c|Help"},  // a single item is also the last
      {"RRRD", "File|Open|Save As|Edit|Search|Find|Help:co"},   // the last menu, without items
      {"DR", "File|Open|Save As|Edit:co|Search|Find|Help"},     // right from an item
      {"DDR", "File|Open|Save As|Edit:co|Search|Find|Help"},
      {"DL", "File|Open|Save As|Edit|Search|Find|Help:co"},     // left from an item of the first menu
      {"RRDR", "File|Open|Save As|Edit|Search|Find|Help:co"},
      {"LRR", "File|Open|Save As|Edit:co|Search|Find|Help"},
      {"RRDL", "File|Open|Save As|Edit:co|Search|Find|Help"},   // left from an item to the menu before
      {"RRDLR", "File|Open|Save As|Edit|Search:co|Find|Help"},  // and back: one entry highlighted
      {"RRDLRD", "File|Open|Save As|Edit|Search:o|Find:c|Help"},
  };
  for (const Case& c : cases) {
    Load(kBar);  // a fresh profile for each walk
    host_.Call(UTIL_MENU_OPEN);
    Press(c.keys);
    EXPECT_EQ(Marks(), c.marks) << "keys " << c.keys;
    EXPECT_TRUE(MenuMode()) << "keys " << c.keys;
  }
}

TEST_F(MenuBar, WrapsWhenTheLastMenuHasItems) {
  Load({{true, "A", ""}, {false, "a1", "X"}, {true, "B", ""}, {false, "b1", "Y"}, {false, "b2", "Z"}});
  struct Case {
    const char* keys;
    const char* marks;
  } cases[] = {
      {"L", "A|a1|B:co|b1|b2"},
      {"LD", "A|a1|B:o|b1:c|b2"},
      {"LDDR", "A:co|a1|B|b1|b2"},  // right from the last item of the last menu
      {"LDDD", "A|a1|B:o|b1|b2:c"},
      {"RL", "A:co|a1|B|b1|b2"},
      {"LDL", "A:co|a1|B|b1|b2"},  // left from the first item of the last menu
      {"LDDL", "A:co|a1|B|b1|b2"},  // and from its last item
      {"LDDLR", "A|a1|B:co|b1|b2"},
      {"DRDDLD", "A:o|a1:c|B|b1|b2"},
  };
  for (const Case& c : cases) {
    Load({{true, "A", ""}, {false, "a1", "X"}, {true, "B", ""}, {false, "b1", "Y"}, {false, "b2", "Z"}});
    host_.Call(UTIL_MENU_OPEN);
    Press(c.keys);
    EXPECT_EQ(Marks(), c.marks) << "keys " << c.keys;
  }
}

TEST_F(MenuBar, SingleMenuWithoutItems) {
  Load({{true, "Only", "ONLY"}});
  host_.Call(UTIL_MENU_OPEN);
  for (const char* keys : {"L", "R", "U", "D", "LRUD"}) {
    Press(keys);
    EXPECT_EQ(Marks(), "Only:co") << keys;
  }
}

TEST_F(MenuBar, ReopeningStartsAfreshAtTheFirstMenu) {
  // Closed (by a key that is not an arrow) while an item was current: the
  // reopened bar highlights File alone, not File and the old item.
  host_.Call(UTIL_MENU_OPEN);
  Press("DDX");
  EXPECT_EQ(Marks(), "File:o|Open|Save As:c|Edit|Search|Find|Help");
  EXPECT_FALSE(MenuMode());
  host_.ClearCalls();
  host_.Call(UTIL_MENU_OPEN);
  EXPECT_EQ(Marks(), "File:co|Open|Save As|Edit|Search|Find|Help");
  EXPECT_EQ(host_.calls()[4], "WriteScreen(3, 1, \"  Save As\", 9, 30, 0)");

  Press("RRDX");
  host_.Call(UTIL_MENU_OPEN);
  EXPECT_EQ(Marks(), "File:co|Open|Save As|Edit|Search|Find|Help");
}

TEST_F(MenuBar, EnterRunsTheCurrentCommandAfterLeavingMenuMode) {
  struct Case {
    const char* keys;
    Strings commands;
    const char* marks;
  } cases[] = {
      {"DE", {"RunCommand(\"OPENFILE\", 1)"}, "File:o|Open|Save As|Edit|Search|Find|Help"},
      {"DDE", {"RunCommand(\"SAVEAS\", 1)"}, "File:o|Open|Save As|Edit|Search|Find|Help"},
      {"LE", {"RunCommand(\"HELP\", 1)"}, "File|Open|Save As|Edit|Search|Find|Help:o"},  // a title's command
      {"E", {}, "File:o|Open|Save As|Edit|Search|Find|Help"},   // a title without a command
      {"RE", {}, "File|Open|Save As|Edit:o|Search|Find|Help"},
  };
  for (const Case& c : cases) {
    Load(kBar);
    bool modeWhileRunning = false;
    host_.onCommand = [&](std::string_view) { modeWhileRunning = MenuMode(); };
    host_.Call(UTIL_MENU_OPEN);
    host_.ClearCalls();
    Press(c.keys);
    EXPECT_EQ(host_.Calls({"WriteScreen", "Refresh"}), c.commands) << c.keys;
    EXPECT_EQ(Marks(), c.marks) << c.keys;
    EXPECT_FALSE(MenuMode()) << c.keys;
    EXPECT_FALSE(modeWhileRunning) << c.keys;
    host_.onCommand = nullptr;
  }
}

TEST_F(MenuBar, KeyArguments) {
  struct Case {
    const char* argument;
    const char* marks;
    bool menuMode;
  } cases[] = {
      {"336", "File:o|Open:c|Save As|Edit|Search|Find|Help", true},
      {" 336", "File:o|Open:c|Save As|Edit|Search|Find|Help", true},
      {"336x", "File:o|Open:c|Save As|Edit|Search|Find|Help", true},
      {"+333", "File|Open|Save As|Edit:co|Search|Find|Help", true},
      {"65872", "File:co|Open|Save As|Edit|Search|Find|Help", false},  // 65536 + 336 is no arrow
      {"", "File:co|Open|Save As|Edit|Search|Find|Help", false},
      {nullptr, "File:co|Open|Save As|Edit|Search|Find|Help", false},
      {"-336", "File:co|Open|Save As|Edit|Search|Find|Help", false},
      {"\t336", "File:co|Open|Save As|Edit|Search|Find|Help", false},  // a tab is no blank
      {"down", "File:co|Open|Save As|Edit|Search|Find|Help", false},
  };
  for (const Case& c : cases) {
    Load(kBar);
    host_.Call(UTIL_MENU_OPEN);
    host_.ClearCalls();
    EXPECT_EQ(host_.Call(UTIL_MENU_KEY, c.argument), 1);
    EXPECT_EQ(Marks(), c.marks) << (c.argument ? c.argument : "(none)");
    EXPECT_EQ(MenuMode(), c.menuMode) << (c.argument ? c.argument : "(none)");
    if (!c.menuMode) {
      EXPECT_TRUE(host_.calls().empty());
    }
  }
}

TEST(MenuBarWithoutMenu, ChangesNothing) {
  khost::Host host;
  FileRecord* file = host.AddFile("a.txt", {"x"});
  EXPECT_EQ(host.Call(UTIL_MENU_OPEN), 0);
  EXPECT_EQ(file->stateFlags, 0);
  EXPECT_EQ(host.redrawFlags(), 0);
  for (const char* key : {"328", "331", "333", "336"}) EXPECT_EQ(host.Call(UTIL_MENU_KEY, key), 1);
  EXPECT_EQ(file->stateFlags, 0) << "arrows do not start menu mode";
  file->stateFlags = FILE_MENU_MODE | FILE_HIDDEN;
  EXPECT_EQ(host.Call(UTIL_MENU_KEY, "13"), 1);
  EXPECT_EQ(file->stateFlags, FILE_HIDDEN);
  file->stateFlags = FILE_MENU_MODE;
  EXPECT_EQ(host.Call(UTIL_MENU_KEY, "27"), 1);
  EXPECT_EQ(file->stateFlags, 0);
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(MenuBar, ALinkOutOfTheProfileEndsTheChain) {
  // Edit's link points past the end of the profile: Search, Find and Help are not reached.
  std::string bytes = chain_.bytes;
  Put32(bytes, chain_.records[3] + 12, 1u << 20);
  host_.LoadProfile(bytes);
  host_.SetMenu(file_, chain_.records.front());
  host_.Call(UTIL_MENU_OPEN);
  Press("L");
  EXPECT_EQ(host_.calls().back(), "WriteScreen(1, 8, \" Edit \", 6, 31, 0)");
  EXPECT_EQ(Marks(), "File|Open|Save As|Edit:co|Search|Find|Help");
}

}  // namespace
