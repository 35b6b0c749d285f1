// Switches (the global switch word and the extension switch words), the
// global numbers and characters of the settings record, AUTO_BOOKMARKS,
// BRACKETS and the per-extension numbers.
#include <cstring>
#include <string>

#include "coding.h"
#include "compiler.h"
#include "format.h"
#include "handlers.h"
#include "kcommon.h"
#include "string_list.h"
#include "extension_record.h"
#include "values.h"
#include "vocabulary.h"

using namespace kformat;

namespace {

// The switch word of the tag-14 record stands at the first multiple of 4
// after its tag byte.
uint32_t GlobalFlagsWord(uint32_t tag) { return (tag + 4) & ~3u; }

// Sets or clears mask in the switch word at `field`; a cleared bit is also
// recorded in the "off" word at `offField`.
int SetExtensionSwitch(Compiler& c, const char* setValue, uint32_t mask, const char* description,
                       uint32_t field, uint32_t offField) {
  char* value = GetValue(c, description, Scope::kExtension);
  if (value == nullptr) return 0;
  UpperCase(value);
  // Any word other than setValue counts as off, and the line still succeeds. The value is in
  // capitals here, so a setValue with small letters would never match.
  bool on = std::strcmp(value, setValue) == 0;
  ForCurrentAndNamedRecords(c, [&](uint8_t* record) {
    if (on) {
      Put32(record + field, Get32(record + field) | mask);
    } else {
      Put32(record + field, Get32(record + field) & ~mask);
      Put32(record + offField, Get32(record + offField) | mask);
    }
  });
  return 1;
}

}  // namespace

// Returns the offset of the one settings record, appending it with its defaults on the first call.
// Offset 0 can stand for "not made yet" because the file header occupies the start of the image.
// Callers patch single fields afterwards, so a field that no line sets keeps its default.
uint32_t EnsureGlobalSettings(Compiler& c) {
  if (c.globalSettings != 0) return c.globalSettings;
  ProfileImage& im = c.image;
  uint32_t at = im.AlignWrite();
  uint8_t r[settings::kRecordSize] = {};
  r[0] = kTagGlobalSettings;
  r[settings::kLinendChar] = '^';
  r[settings::kEscapeChar] = '`';
  r[settings::kNullChar] = '?';
  Put32(r + settings::kCmdWindowSize, 10);
  Put32(r + settings::kCmdWindowWidth, 30);
  Put32(r + settings::kBookmarkCount, 1);
  Put32(r + settings::kCompletionThreshold, 1);
  Put32(r + settings::kCursorReplace, kCursorSmall);
  Put32(r + settings::kCursorInsert, kCursorMedium);
  im.Append(r, sizeof r);
  // An offset is kept and not a pointer, because the image's buffer can move whenever it grows.
  c.globalSettings = at;
  return at;
}

int GlobalSwitch(Compiler& c, const char* setValue, uint32_t mask, const char* description) {
  char* value = GetValue(c, description);
  if (value == nullptr) return 0;
  UpperCase(value);
  ProfileImage& im = c.image;
  if (c.globalFlags == 0) {
    c.globalFlags = im.pos();
    im.AppendByte(kTagGlobalFlags);
    // This must land where GlobalFlagsWord looks. With the tag at 12 the write position goes from
    // 13 up to 16, and (12 + 4) & ~3 is 16; with the tag at 15 the position is already 16, and (15
    // + 4) & ~3 gives 16 too.
    im.AlignWrite();
    // Put32 does not move the write position, so Advance has to step over the word or the next
    // record would overwrite it.
    im.Put32(im.pos(), 0);
    im.Advance(4);
  }
  uint32_t word = GlobalFlagsWord(c.globalFlags);
  uint32_t bits = im.Get32(word);
  im.Put32(word, std::strcmp(value, setValue) == 0 ? bits | mask : bits & ~mask);
  return 1;
}

int ExtensionSwitch(Compiler& c, const char* setValue, uint32_t mask, const char* description) {
  return SetExtensionSwitch(c, setValue, mask, description, kExtSwitches, kExtSwitchesOff);
}

int ExtensionSwitch2(Compiler& c, const char* setValue, uint32_t mask, const char* description) {
  return SetExtensionSwitch(c, setValue, mask, description, kExtSwitches2, kExtSwitches2Off);
}

int NumberSetting(Compiler& c, const char* description, uint32_t field) {
  if (GetValue(c, description) == nullptr) return 0;
  char* token = c.line.NextToken(" \t,");
  if (token == nullptr) return 0;
  uint32_t at = EnsureGlobalSettings(c);
  uint32_t number;
  // The two cursor fields take a word for a size, compared as it stands because no UpperCase runs
  // here; the other fields take a decimal number.
  if (field == settings::kCursorReplace || field == settings::kCursorInsert) {
    if (std::strcmp(token, "SMALL") == 0) {
      number = kCursorSmall;
    } else if (std::strcmp(token, "MEDIUM") == 0) {
      number = kCursorMedium;
    } else if (std::strcmp(token, "LARGE") == 0) {
      number = kCursorLarge;
    } else {
      return 0;
    }
  } else {
    number = static_cast<uint32_t>(ReadDecimal(token));
    // Text without a number, such as x, reads as 0 and is refused here too. The field is not
    // written, so the default of 1 or an earlier count stays.
    if (field == settings::kBookmarkCount && number == 0) {
      c.MessageAbout(token, "Invalid number of bookmarks requested");
      return 0;
    }
  }
  c.image.Put32(at + field, number);
  return 1;
}

int CharacterSetting(Compiler& c, const char* description, uint32_t field) {
  char* value = GetValue(c, description);
  if (value == nullptr) return 0;
  uint32_t at = EnsureGlobalSettings(c);
  // Only the first byte of the value is stored; whatever follows it is ignored.
  c.image.Put8(at + field, static_cast<uint8_t>(value[0]));
  return 1;
}

int CursorSetting(Compiler& c, bool big) {
  char* value = GetValue(c, "cursor");
  if (value == nullptr) return 0;
  uint32_t at = EnsureGlobalSettings(c);
  uint32_t replace, insert;
  // ON picks medium and large when big is set, and small for both when it is not. OFF ignores big
  // and restores the pair that EnsureGlobalSettings starts with.
  if (std::strcmp(value, "ON") == 0) {
    replace = big ? kCursorMedium : kCursorSmall;
    insert = big ? kCursorLarge : kCursorSmall;
  } else if (std::strcmp(value, "OFF") == 0) {
    replace = kCursorSmall;
    insert = kCursorMedium;
  } else {
    return 0;
  }
  c.image.Put32(at + settings::kCursorReplace, replace);
  c.image.Put32(at + settings::kCursorInsert, insert);
  return 1;
}

int ExtensionNumber(Compiler& c, uint32_t field, const char* description) {
  char* value = GetValue(c, description, Scope::kExtension);
  if (value == nullptr) return 0;
  SetExtensionField32(c, field, static_cast<uint32_t>(ReadDecimal(value)));
  return 1;
}

int UndoLimit(Compiler& c) { return ExtensionNumber(c, kExtUndoLimit, "undo limit"); }

int AutoBookmarks(Compiler& c) {
  if (GetValue(c, "auto bookmarks") == nullptr) return 0;
  char* first = c.line.NextToken(" \t,");
  if (first == nullptr) return 0;
  char* second = c.line.NextToken(" \t,");
  if (second == nullptr) return 0;
  // Both tokens are in hand before the record is made or changed, so a line with a single number
  // leaves the image as it was.
  uint32_t at = EnsureGlobalSettings(c);
  c.image.Put32(at + settings::kAutoBookmarkFirst, static_cast<uint32_t>(ReadDecimal(first)));
  c.image.Put32(at + settings::kAutoBookmarkSecond, static_cast<uint32_t>(ReadDecimal(second)));
  return 1;
}

void AddStringList(Compiler& c, const char* text) {
  bool endsEmpty = false;
  std::string items = StringListItems(text, &endsEmpty);
  uint32_t list = c.image.pos();
  // The extra byte is the NUL that closes the last item. Unless the text already ended in an empty
  // item, one more 0 follows to serve as the empty item that ends the list.
  c.image.Append(items.c_str(), items.size() + 1);
  if (!endsEmpty) c.image.AppendByte(0);
  EndStringListAtFirstEmptyItem(c, list);
}

void EndStringListAtFirstEmptyItem(Compiler& c, uint32_t list) {
  ProfileImage& im = c.image;
  const char* bytes = reinterpret_cast<const char*>(im.data()) + list;
  uint32_t end = list + static_cast<uint32_t>(StringListSize(bytes, im.pos() - list));
  if (end >= im.pos()) return;
  // Items after the first empty one are dropped. Their bytes are zeroed before the write position
  // goes back, so that the space beyond it holds zeros as freshly grown space does.
  std::memset(im.At(end, im.pos() - end), 0, im.pos() - end);
  im.set_pos(end);
}

int Brackets(Compiler& c) {
  char* value = GetValue(c, "brackets");
  if (value == nullptr) return 0;
  c.image.AppendByte(kTagBracketList);
  AddStringList(c, value);
  return 1;
}
