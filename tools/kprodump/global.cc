/*
 * Collects a profile's global settings in one pass over its records, in file order, and then takes
 * the extension names from the name table. A record's values are stored only when it decodes, so a
 * bad one leaves what an earlier one gave. For the switches, the settings block and the disk table
 * the first good record counts; for the other kinds a later value replaces an earlier one. Texts
 * are kept as views, so the profile must outlive the result.
 */
#include "global.h"

#include <string>

#include "check.h"
#include "vocabulary.h"

using namespace kformat;

namespace kprodump {

using namespace kpro;

GlobalSettings DefaultGlobalSettings() {
  GlobalSettings s;
  s.linendChar = '^';
  s.escapeChar = '`';
  s.nullChar = '?';
  s.cmdWindowSize = 10;
  s.cmdWindowWidth = 30;
  s.bookmarkCount = 1;
  s.completionThreshold = 1;
  s.cursorReplace = static_cast<int32_t>(kCursorSmall);
  s.cursorInsert = static_cast<int32_t>(kCursorMedium);
  return s;
}

GlobalPart ReadGlobalPart(const Profile& p) {
  GlobalPart g;
  const Bytes& b = p.bytes();
  std::string error;
  for (const Record& r : p.records()) {
    switch (r.tag) {
      case kTagGlobalFlags: {
        uint32_t bits;
        if (!g.switches && DecodeGlobalFlags(b, r, &bits, &error)) g.switches = bits;
        break;
      }
      case kTagGlobalSettings: {
        GlobalSettings s;
        if (!g.settings && DecodeGlobalSettings(b, r, &s, &error)) g.settings = s;
        break;
      }
      case kTagColour: {
        ColourRecord c;
        // The area comes from the file and indexes an array of kAreaCount elements, so a larger
        // one is dropped.
        if (DecodeColour(b, r, &c, &error) && c.area < colour::kAreaCount) g.colours[c.area] = c.attribute;
        break;
      }
      case kTagXColour: {
        XColour x;
        if (DecodeXColour(b, r, &x, &error)) g.xColours[x.colour] = x.text;
        break;
      }
      case kTagBracketList: {
        ItemList items;
        if (DecodeItems(b, r, &items, &error)) g.brackets = items.items;
        break;
      }
      case kTagDefaultExtList: {
        TextBlock t;
        if (DecodeTextBlock(b, r, &t, &error)) g.defaultExtensions = t.strings;
        break;
      }
      case kTagStringKeywords: {
        StringKeywords s;
        if (!DecodeStringKeywords(b, r, &s, &error)) break;
        for (uint32_t i = 0; i < strings::kSlotCount; ++i) {
          std::string_view text;
          // A slot counts from the start of this record, and 0 means it is not set, which leaves
          // an earlier block's text in place. The sum is made in 64 bits so a large slot cannot
          // wrap round.
          if (s.slots[i] != 0 && b.Text(static_cast<uint64_t>(r.offset) + s.slots[i], &text)) g.strings[i] = text;
        }
        break;
      }
      case kTagKey: {
        KeyRecord k;
        if (DecodeKey(b, r, &k, &error)) g.keys[k.code] = k.command;
        break;
      }
      case kTagDiskTable: {
        DiskTable d;
        if (!g.disks && DecodeDiskTable(b, r, &d, &error)) g.disks = d.drives;
        break;
      }
      default:
        break;
    }
  }
  NameTable t;
  if (const Record* table = p.NameTable(); table != nullptr && DecodeNameTable(b, *table, &t, &error))
    g.names = t.names;
  return g;
}

const Record* NamedRecord(const Profile& p, const NameEntry& name) {
  uint32_t at;
  if (!ImagePositionToOffset(name.position, p.size(), &at)) return nullptr;
  const Record* r = p.At(at);
  return r != nullptr && r->tag == kTagExtension ? r : nullptr;
}

}  // namespace kprodump
