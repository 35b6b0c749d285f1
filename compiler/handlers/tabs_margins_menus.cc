// TABS, MARGINS and SAVE_OPTIONS of an extension, and its chain of MENU and
// MENUITEM records.
#include <cstring>
#include <string_view>

#include "coding.h"
#include "compiler.h"
#include "format.h"
#include "handlers.h"
#include "kcommon.h"
#include "menu_value.h"
#include "extension_record.h"
#include "values.h"

using namespace kformat;

namespace {

// A TABS line stores at most this many stops (the 33 slots keep room for
// the ending 0).
inline constexpr int kMaxTabStops = 30;

// Labels are formatted into 80 bytes: the text, two blanks and the NUL.
inline constexpr size_t kMaxLabel = 77;

// Both kinds of line append to one chain: c.menu.last is the record to link from, and
// c.menu.current the menu whose width its items may raise. Both are image offsets with 0 for none,
// and last moves on only when the new record is complete, so a rejected line leaves the chain
// intact.
int MenuLine(Compiler& c, bool item) {
  if (item && c.menu.last == 0) {
    c.Message("Error, menu item defined before menu");
    return 0;
  }
  if (!item) c.menu.current = 0;
  char* value = GetValue(c, item ? "menu item" : "menu", Scope::kExtension);
  if (value == nullptr) return 0;

  if (IsReset(value)) {
    c.menu = MenuState{};
    if (c.sections.allExtensions) ForEachNamedRecord(c, [](uint8_t* r) { Put32(r + kExtFirstMenu, 0); });
    // Written last because the current record can itself be among the named ones, where the 0
    // would otherwise replace this mark.
    Put32(CurrentRecord(c) + kExtFirstMenu, 0xFFFFFFFFu);
    return 1;
  }

  MenuText t = SplitMenuValue(c.line, value);
  if (item && t.command.empty()) return 0;
  if (t.label.size() > kMaxLabel) {
    c.Message("Menu label too long, the limit is %i characters", static_cast<int>(kMaxLabel));
    return 0;
  }

  ProfileImage& im = c.image;
  uint32_t at = im.AlignWrite();
  uint32_t kind = item ? menu::kKindItem : menu::kKindMenu;
  if (c.menu.last != 0) {
    // Links are relative to the record that holds them: from a record at 12 to one at 44 the value
    // is 32. A next of 0 marks the end of the chain.
    im.Put32(c.menu.last + menu::kNext, at - c.menu.last);
  } else {
    kind += menu::kKindFirst;
    SetExtensionField32(c, kExtFirstMenu, at);
  }
  uint8_t record[menu::kRecordSize] = {};
  record[0] = kTagMenu;
  Put32(record + menu::kKind, kind);
  im.Append(record, sizeof record);

  // "  label" for an item, " label " for a menu.
  char label[kMaxLabel + 3];
  size_t width = 0;
  label[width++] = ' ';
  if (item) label[width++] = ' ';
  // The length check above keeps this copy inside label: two blanks, 77 characters and the NUL
  // make exactly 80 bytes.
  std::memcpy(label + width, t.label.data(), t.label.size());
  width += t.label.size();
  if (!item) label[width++] = ' ';
  label[width] = '\0';
  im.Put32(at + menu::kLabel, im.AddString(std::string_view(label, width)) - at);
  if (!t.command.empty()) im.Put32(at + menu::kCommand, im.AddString(t.command) - at);

  if (c.menu.current != 0 && im.Get32(c.menu.current + menu::kWidth) < width) {
    im.Put32(c.menu.current + menu::kWidth, static_cast<uint32_t>(width));
  }
  c.menu.last = at;
  if (!item) c.menu.current = at;
  return 1;
}

}  // namespace

// TABS = stop stop ... [,increment]
int Tabs(Compiler& c) {
  char* value = GetValue(c, "tab stops", Scope::kExtension);
  if (value == nullptr) return 0;
  uint32_t increment = 0;
  // The NUL put at the comma also ends the line for NextToken, so the increment is not read as
  // another stop.
  if (char* comma = std::strchr(value, ',')) {
    *comma = '\0';
    increment = static_cast<uint32_t>(ReadDecimal(comma + 1));
  }
  uint32_t stops[kExtTabSlots] = {};
  int n = 0;
  // n is tested before a token is taken, so a 31st stop is still unread for the check below, which
  // warns but keeps the first 30.
  for (char* token; n < kMaxTabStops && (token = c.line.NextToken(" \t")) != nullptr; ++n) {
    stops[n] = static_cast<uint32_t>(ReadDecimal(token));
    // The first stop is compared with 0, so 0 or a word without a number fails too.
    if (stops[n] <= (n == 0 ? 0 : stops[n - 1])) {
      c.Message("Tabs not in ascending order");
      return 0;
    }
  }
  if (n == kMaxTabStops && c.line.NextToken(" \t") != nullptr) {
    c.Message("Too many tabs supplied, the limit is %i", kMaxTabStops);
  }
  if (n == 1 && increment == 0) {
    increment = stops[0];
    stops[0] = 1;
  }
  ForCurrentAndNamedRecords(c, [&](uint8_t* r) {
    // All slots are written, so the zeros clear stops left by an earlier, longer line.
    for (int i = 0; i < kExtTabSlots; ++i) Put32(r + kExtTabStops + 4 * i, stops[i]);
    Put32(r + kExtTabIncrement, increment);
  });
  return 1;
}

// MARGINS = a b c d (blank-separated)
int Margins(Compiler& c) {
  if (GetValue(c, "file margins", Scope::kExtension) == nullptr) return 0;
  uint32_t margins[4];
  for (uint32_t& m : margins) {
    char* token = c.line.NextToken(" \t");
    if (token == nullptr) return 0;
    m = static_cast<uint32_t>(ReadDecimal(token));
  }
  ForCurrentAndNamedRecords(c, [&](uint8_t* r) {
    for (int i = 0; i < 4; ++i) Put32(r + kExtMargins + 4 * i, margins[i]);
  });
  return 1;
}

int SaveOptions(Compiler& c) {
  char* value = GetValue(c, "save options", Scope::kExtension);
  if (value == nullptr) return 0;
  // Starting from 0 and not from the stored flags makes each line replace the one before it.
  SetExtensionField32(c, kExtSaveOptions, CommonSaveFlags(0, value));
  return 1;
}

int Menu(Compiler& c) { return MenuLine(c, false); }
int MenuItem(Compiler& c) { return MenuLine(c, true); }
