/*
 * Renders a profile's colour scheme as text, with ANSI sequences or with colour names. ColoursView
 * gathers the extension records, lists the colour areas and passes each chosen record to MenuBar.
 * There the menu records are first flattened into a list, then painted into a grid of cells that
 * hold a character and an area number, and finally written out row by row. Areas become real
 * colours only at that last step, so painting does not depend on the output form.
 */
#include "colours.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "dump.h"
#include "global.h"
#include "names.h"
#include "records.h"
#include "view.h"

using namespace kformat;

namespace kprodump {

using namespace kpro;

namespace {

// Colour areas of the menu bar.
constexpr int kAreaMenu = 29, kAreaSubmenu = 30, kAreaMenuEmphasis = 31;
// Lies outside the area numbers, which start at 0, so it must be tested before an area is used as
// an index into the colours.
constexpr int kUnpainted = -1;

constexpr char kReset[] = "\x1b[0m";

// A painted screen: characters and their colour area per cell.
struct Screen {
  std::vector<std::string> text;
  std::vector<std::vector<int>> area;

  // Grows the screen down to the given row as needed. New rows start as unpainted blanks, and
  // later calls overwrite earlier ones cell by cell.
  void Paint(size_t row, int column, std::string_view s, int length, int colourArea) {
    if (text.size() <= row) {
      text.resize(row + 1, std::string(kScreenColumns, ' '));
      area.resize(row + 1, std::vector<int>(kScreenColumns, kUnpainted));
    }
    // Only the cells on the screen, however long the run is.
    int64_t from = std::max<int64_t>(0, -static_cast<int64_t>(column));
    // At column 78 a run of 5 is cut to 2 cells. The arithmetic is in 64 bits so that extreme
    // columns cannot overflow.
    int64_t to = std::min<int64_t>(length, static_cast<int64_t>(kScreenColumns) - column);
    for (int64_t i = from; i < to; ++i) {
      size_t c = static_cast<size_t>(column + i);
      text[row][c] = static_cast<size_t>(i) < s.size() ? s[static_cast<size_t>(i)] : ' ';
      area[row][c] = colourArea;
    }
  }
};

struct MenuEntry {
  bool item;
  uint32_t width;
  std::string_view label;
};

// Follows the links from the extension's first menu and returns the entries in chain order. The
// result is empty when the extension has no list or a removed one; a link that leads to no
// decodable menu record ends the list with what was read so far.
std::vector<MenuEntry> MenuChain(const Profile& p, const Record& r) {
  std::vector<MenuEntry> chain;
  ExtensionFields x;
  std::string error;
  if (!DecodeExtension(p.bytes(), r, &x, &error) || x.firstMenu == 0 || x.firstMenu == kRemovedList) return chain;
  std::set<uint32_t> seen;
  uint32_t at;
  if (!ResolveRelative(r.offset, x.firstMenu, p.size(), &at)) return chain;
  // An offset seen before ends the walk, so a chain cannot loop.
  while (seen.insert(at).second) {
    const Record* m = p.At(at);
    MenuRecord menuRecord;
    if (m == nullptr || !DecodeMenu(p.bytes(), *m, &menuRecord, &error)) break;
    uint32_t label;
    std::string_view text;
    if (ResolveRelative(at, menuRecord.label, p.size(), &label)) p.bytes().Text(label, &text);
    // The mark bits are masked off first, since they would otherwise make a marked menu look like
    // an item. An unreadable label leaves the text empty but keeps the entry in its place.
    chain.push_back({(menuRecord.kind & ~(menu::kMarkCurrent | menu::kMarkOpen)) != menu::kKindMenu, menuRecord.width, text});
    // The menu bar follows only links that lead forward.
    if (menuRecord.next <= 0 || !ResolveRelative(at, menuRecord.next, p.size(), &at)) break;
  }
  return chain;
}

// The bar as opening draws it: the row blank in MENU, the titles from column
// 1; opening marks the chain's first record current and open, so that
// record, when it is a menu, stands out with its items below it.
Screen DrawMenuBar(const std::vector<MenuEntry>& chain) {
  Screen s;
  s.Paint(0, 0, "", kScreenColumns, kAreaMenu);
  int column = 1;
  for (size_t i = 0; i < chain.size(); ++i) {
    if (chain[i].item) continue;
    // Compares the position in the chain, not among the titles: if the chain starts with an item,
    // no title is emphasised and no items are drawn.
    bool first = i == 0;
    int length = static_cast<int>(chain[i].label.size());
    s.Paint(0, column, chain[i].label, length, first ? kAreaMenuEmphasis : kAreaMenu);
    if (first) {
      size_t row = 1;
      // The items end at the next menu. They are painted in the width stored with the title, so
      // short labels are padded with blanks and long ones are cut.
      for (size_t k = i + 1; k < chain.size() && chain[k].item; ++k)
        s.Paint(row++, column, chain[k].label, static_cast<int>(chain[i].width), kAreaSubmenu);
    }
    // Leaves one blank between titles: after a four-letter title at column 1 the next starts at
    // column 6.
    column += length + 1;
  }
  return s;
}

std::string AreaColourText(const GlobalPart& g, int area) {
  return g.colours[area] ? AttributeText(*g.colours[area]) : std::string("(not given)");
}

std::string Sgr(const GlobalPart& g, int area) {
  // An unpainted cell or an area without a colour falls back to the terminal's default.
  return area != kUnpainted && g.colours[area] ? AnsiColour(*g.colours[area]) : std::string(kReset);
}

void PutScreen(const GlobalPart& g, const Screen& s, bool ansi, std::string* out) {
  for (size_t row = 0; row < s.text.size(); ++row) {
    // Up to the last painted cell; plain text also without trailing blanks.
    size_t end = kScreenColumns;
    while (end > 0 && s.area[row][end - 1] == kUnpainted) --end;
    if (!ansi) {
      while (end > 0 && s.text[row][end - 1] == ' ') --end;
      *out += "  " + s.text[row].substr(0, end) + "\n";
      continue;
    }
    std::string line = "  ";
    // Differs from every area number and from kUnpainted, so the first cell of a row emits a
    // sequence even when it is unpainted. After that a sequence is written just where the area
    // changes.
    int current = -2;
    for (size_t c = 0; c < end; ++c) {
      if (s.area[row][c] != current) {
        current = s.area[row][c];
        line += Sgr(g, current);
      }
      line += s.text[row][c];
    }
    *out += line + kReset + "\n";
  }
}

void MenuBar(const Profile& p, const GlobalPart& g, const Record& r, const std::string& names, bool ansi,
             std::string* out) {
  std::vector<MenuEntry> chain = MenuChain(p, r);
  *out += "menu bar of " + names + ":";
  // Items without any menu count as no bar. Past this check the chain has at least one entry,
  // which the use of chain[0] below relies on.
  if (std::none_of(chain.begin(), chain.end(), [](const MenuEntry& e) { return !e.item; })) {
    *out += " (none)\n";
    return;
  }
  *out += "\n";
  Screen s = DrawMenuBar(chain);
  PutScreen(g, s, ansi, out);
  if (!ansi) {
    *out += "  MENU (" + AreaColourText(g, kAreaMenu) + "): the bar and its titles\n";
    if (!chain[0].item)
      *out += "  MENU_EMPHASIS (" + AreaColourText(g, kAreaMenuEmphasis) + "): the open title " + Quote(chain[0].label) + "\n";
    // A second row exists only if items were painted below the first title.
    if (s.text.size() > 1) *out += "  SUBMENU (" + AreaColourText(g, kAreaSubmenu) + "): its items\n";
  }
}

}  // namespace

std::string AnsiColour(uint8_t attribute) {
  // Must be tested before the byte is split, because 255 would otherwise come out as bright white
  // on bright white.
  if (attribute == colour::kReverse) return "\x1b[0;7m";
  // The text-mode colours 0-7 in ANSI order (black, red, green, yellow,
  // blue, magenta, cyan, white); 8-15 are their bright forms.
  static const int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // For example 0x1F has foreground 15 and background 1: 90 + 7 and 40 + 4 give the codes 97 and
  // 44.
  int fg = attribute & 0x0F, bg = attribute >> 4;
  int f = fg < 8 ? 30 + kAnsi[fg] : 90 + kAnsi[fg - 8];
  int b = bg < 8 ? 40 + kAnsi[bg] : 100 + kAnsi[bg - 8];
  return "\x1b[0;" + std::to_string(f) + ";" + std::to_string(b) + "m";
}

bool ColoursView(const Profile& p, const char* extension, bool ansi, std::string* out) {
  GlobalPart g = ReadGlobalPart(p);
  // The records to draw, with the names that share each.
  std::vector<const Record*> records;
  // The map is ordered by address, so the vector beside it keeps the records in the order of the
  // name table. A record shared by several names is drawn once, with the names joined by blanks.
  std::map<const Record*, std::string> names;
  std::string wanted = extension != nullptr ? extension : "";
  for (char& c : wanted)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const Record* chosen = nullptr;
  for (const NameEntry& n : g.names) {
    const Record* r = NamedRecord(p, n);
    if (r == nullptr) continue;
    if (!names.count(r)) records.push_back(r);
    names[r] += (names[r].empty() ? "" : " ") + std::string(n.name);
    // If a name occurs twice, the first one that leads to a record wins.
    if (extension != nullptr && n.name == wanted && chosen == nullptr) chosen = r;
  }
  if (extension != nullptr) {
    if (chosen == nullptr) return false;
    records = {chosen};
  }

  // The text is collected here and appended to the output at the end, after the lookup that can
  // fail.
  std::string text = "colours:\n";
  size_t width = 0;
  for (int area = 0; area < colour::kAreaCount; ++area)
    width = std::max(width, std::string_view(kColourAreaNames[area]).size());
  for (int area = 0; area < colour::kAreaCount; ++area) {
    std::string name = kColourAreaNames[area];
    std::string cell = " " + name + std::string(width - name.size() + 1, ' ');
    // The padding is part of the coloured cell, so the samples form a block of even width.
    if (ansi && g.colours[area]) cell = AnsiColour(*g.colours[area]) + cell + kReset;
    text += "  " + cell + " " + AreaColourText(g, area) + "\n";
  }
  for (const Record* r : records) {
    // In the overview of all extensions a record without menus is left out; an extension asked for
    // by name gets the line "(none)" instead.
    if (extension == nullptr && MenuChain(p, *r).empty()) continue;
    MenuBar(p, g, *r, names[r], ansi, &text);
  }
  *out += text;
  return true;
}

}  // namespace kprodump
