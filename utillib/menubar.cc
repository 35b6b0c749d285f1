// The menu bar (codes 14 and 15): the selection walk over the file's chain of
// menu records in the loaded profile, the drawing, and the keys of menu mode.
//
// A menu record (format/format.h, namespace menu): the kind word (menu or
// item, with the marks current and open), the width of a menu's items, the
// distances to the next record (0 on the last), to the label and to the
// command (0: none).
#include <cstdint>
#include <cstring>

#include "coding.h"
#include "decimal.h"
#include "format.h"
#include "k2utils.h"
#include "loaded_profile.h"
#include "services.h"

namespace {

namespace menu = kformat::menu;
using kformat::Get32;
using kformat::Put32;

constexpr uint32_t kMarks = menu::kMarkCurrent | menu::kMarkOpen;
constexpr size_t kRecordSize = menu::kRecordSize;

constexpr int32_t kUp = -2, kLeft = -1, kStart = 0, kRight = 1, kDown = 2;

// The file's chain.  Its records and their texts are read only inside the
// loaded profile: a first record that does not lie whole inside it means no
// menu, a link that leaves it or does not lead forward ends the chain, and a
// text that does not end inside it draws as empty.
class MenuChain {
 public:
  explicit MenuChain(const UtilParams* p) : profile_(p->state) {
    uint8_t* first = p->currentFile != nullptr ? p->currentFile->menu : nullptr;
    if (profile_.Holds(first, kRecordSize)) first_ = first;
  }

  uint8_t* first() const { return first_; }

  uint8_t* Next(uint8_t* r) const {
    int32_t distance = static_cast<int32_t>(Get32(r + menu::kNext));
    if (distance <= 0) return nullptr;
    return profile_.Step(r, distance, kRecordSize);
  }

  static uint32_t Marks(const uint8_t* r) { return Get32(r + menu::kKind) & kMarks; }
  static bool IsMenu(const uint8_t* r) { return (Get32(r + menu::kKind) & ~kMarks) == menu::kKindMenu; }
  static void Mark(uint8_t* r, uint32_t marks) {
    if (r != nullptr) Put32(r + menu::kKind, Get32(r + menu::kKind) | marks);
  }
  static void Clear(uint8_t* r, uint32_t marks) { Put32(r + menu::kKind, Get32(r + menu::kKind) & ~marks); }
  static int32_t Width(const uint8_t* r) { return static_cast<int32_t>(Get32(r + menu::kWidth)); }

  const char* Label(const uint8_t* r) const { return Text(r, Get32(r + menu::kLabel)); }
  const char* Command(const uint8_t* r) const {
    uint32_t distance = Get32(r + menu::kCommand);
    return distance != 0 ? Text(r, distance) : nullptr;
  }

 private:
  const char* Text(const uint8_t* r, uint32_t distance) const {
    const char* text = profile_.TextFrom(r, static_cast<int32_t>(distance));
    return text != nullptr ? text : "";
  }

  LoadedProfile profile_;
  uint8_t* first_ = nullptr;
};

void Move(const MenuChain& chain, int32_t d) {
  uint8_t* first = chain.first();
  if (d == kStart) {
    // Opening starts afresh: no mark left from the last time the bar was open.
    for (uint8_t* r = first; r != nullptr; r = chain.Next(r)) MenuChain::Clear(r, kMarks);
    MenuChain::Mark(first, kMarks);
    return;
  }
  uint8_t* prev = nullptr;
  uint8_t* lastMenu = nullptr;
  uint8_t* openMenu = nullptr;
  bool wrapToLast = false;
  bool wrapToNext = false;
  for (uint8_t* r = first; r != nullptr; prev = r, r = chain.Next(r)) {
    const uint32_t marks = MenuChain::Marks(r);
    if (marks != 0) {
      if (marks & menu::kMarkOpen) openMenu = r;
      MenuChain::Clear(r, kMarks);
      if (d == kLeft) {
        if (lastMenu != nullptr) {
          // The walk ends here, before the items of the menu it leaves: their
          // marks go now, as a walk that goes on clears them when it meets them.
          for (uint8_t* item = chain.Next(r); item != nullptr && !MenuChain::IsMenu(item);
               item = chain.Next(item)) {
            MenuChain::Clear(item, kMarks);
          }
          MenuChain::Mark(lastMenu, kMarks);
          return;
        }
        wrapToLast = true;
      } else if (d == kRight) {
        wrapToNext = true;
      } else if (d == kUp) {
        MenuChain::Mark(openMenu, menu::kMarkOpen);
        if (marks & menu::kMarkCurrent) {
          MenuChain::Mark(MenuChain::IsMenu(r) ? r : prev, menu::kMarkCurrent);
          return;
        }
      } else if (d == kDown) {
        MenuChain::Mark(openMenu, menu::kMarkOpen);
        if (marks & menu::kMarkCurrent) {
          uint8_t* next = chain.Next(r);
          if (next == nullptr) next = r;
          MenuChain::Mark(MenuChain::IsMenu(next) ? r : next, menu::kMarkCurrent);
          return;
        }
      }
    } else if (MenuChain::IsMenu(r)) {
      if (wrapToNext) {
        MenuChain::Mark(r, kMarks);
        return;
      }
      lastMenu = r;
    }
  }
  // With a single menu there is no other one to wrap to: it stays selected.
  if (wrapToLast) MenuChain::Mark(lastMenu != nullptr ? lastMenu : first, kMarks);
  if (wrapToNext) MenuChain::Mark(first, kMarks);
}

void Draw(UtilParams* p, const MenuChain& chain, int32_t d) {
  if (d == kLeft || d == kStart || d == kRight) {
    *p->redrawFlags |= REDRAW_ALL;
    p->Refresh();
    p->WriteScreen(1, 0, "", p->state->screenColumns, COLOUR_MENU, 0);
  }
  int32_t column = 1;
  for (uint8_t* title = chain.first(); title != nullptr; title = chain.Next(title)) {
    if (!MenuChain::IsMenu(title)) continue;
    const char* text = chain.Label(title);
    const int32_t length = static_cast<int32_t>(std::strlen(text));
    const uint32_t marks = MenuChain::Marks(title);
    p->WriteScreen(1, column, text, length, marks & menu::kMarkCurrent ? COLOUR_MENU_EMPHASIS : COLOUR_MENU, 0);
    if (marks & menu::kMarkOpen) {
      int32_t row = 2;
      for (uint8_t* item = chain.Next(title); item != nullptr && !MenuChain::IsMenu(item);
           item = chain.Next(item)) {
        p->WriteScreen(row++, column, chain.Label(item), MenuChain::Width(title),
                       MenuChain::Marks(item) & menu::kMarkCurrent ? COLOUR_SUBMENU_EMPHASIS : COLOUR_SUBMENU, 0);
      }
    }
    column += length + 1;
  }
  p->currentFile->stateFlags |= FILE_MENU_MODE;
}

void EndMenuMode(UtilParams* p) {
  if (p->currentFile != nullptr) p->currentFile->stateFlags &= ~FILE_MENU_MODE;
}

}  // namespace

int32_t MenuOpen(UtilParams* p) {
  MenuChain chain(p);
  if (chain.first() == nullptr) return 0;
  Move(chain, kStart);
  Draw(p, chain, kStart);
  return 1;
}

int32_t MenuKey(UtilParams* p) {
  MenuChain chain(p);
  const int32_t key = static_cast<int32_t>(ReadDecimal(p->argument));
  int32_t d;
  switch (key) {
    case 328: d = kUp; break;
    case 331: d = kLeft; break;
    case 333: d = kRight; break;
    case 336: d = kDown; break;
    case 13: {
      const char* command = nullptr;
      for (uint8_t* r = chain.first(); r != nullptr; r = chain.Next(r)) {
        if (MenuChain::Marks(r) & menu::kMarkCurrent) {
          MenuChain::Clear(r, menu::kMarkCurrent);
          command = chain.Command(r);
          break;
        }
      }
      // Menu mode ends before the command runs: the command may close the file.
      EndMenuMode(p);
      if (command != nullptr) p->RunCommand(command, 1);
      return 1;
    }
    default:
      EndMenuMode(p);
      return 1;
  }
  if (chain.first() != nullptr) {
    Move(chain, d);
    Draw(p, chain, d);
  }
  return 1;
}
