// The effective view: everything the editor takes from a compiled profile,
// in one canonical order, without offsets or working fields.
#include "effective.h"

#include <algorithm>
#include <set>

#include "dump.h"
#include "global.h"
#include "keys.h"
#include "names.h"
#include "view.h"

using namespace kformat;

namespace kprodump {

using namespace kpro;

namespace {

std::string Number(int32_t n) { return std::to_string(n); }

// "  KEYWORD = ON" for a set bit, "  KEYWORD = not ON" for a clear one.
void SwitchLines(uint32_t bits, const SwitchWord* table, std::string* out) {
  // Set and clear switches both get a line, so the views of two profiles have the same switch
  // lines and differ only in the value. The table ends at a null keyword.
  for (const SwitchWord* row = table; row->keyword != nullptr; ++row)
    *out += "  " + std::string(row->keyword) + " = " + (bits & row->bit ? "" : "not ") + row->setValue + "\n";
}

// An empty section keeps its heading and shows "(none)".
void Heading(const char* name, std::string* out, const std::string& body) {
  *out += std::string(name) + ":\n" + (body.empty() ? "  (none)\n" : body);
}

}  // namespace

// Leaves a name bare only if it has no blank, quote or unprintable byte and is not empty, so that
// it stays one clear word in the heading line. The name a b is quoted; *.c is not.
std::string NameText(std::string_view name) {
  bool plain = !name.empty();
  for (unsigned char c : name) plain = plain && c > 0x20 && c < 0x7F && c != '"';
  return plain ? std::string(name) : Quote(name);
}

// Synonyms are recognised by the last seven letters of the slot's description, so rewording a
// description can move its string to another section.
bool IsSynonymSlot(uint32_t slot) {
  std::string_view d = kGlobalStringSlots[slot].description;
  return d.size() >= 7 && d.substr(d.size() - 7) == "synonym";
}

// Writes the sections in a fixed order whatever the order of the records, so two profiles with
// equal settings give equal text.
std::string GlobalEffective(const Profile& p) {
  GlobalPart g = ReadGlobalPart(p);
  std::string out = "version: " + Quote(p.version()) + "\n";

  // A clear bit stands for a keyword that never appeared: no switch word is
  // a word of clear bits, and no settings record holds the defaults.
  std::string switches;
  SwitchLines(g.switches.value_or(0), kGlobalSwitches, &switches);
  Heading("global switches", &out, switches);

  const GlobalSettings s = g.settings.value_or(DefaultGlobalSettings());
  std::string body;
  auto line = [&body](const char* name, const std::string& value) { body += "  " + std::string(name) + " = " + value + "\n"; };
  auto size = [](int32_t v) {
    const char* name = CursorSizeName(static_cast<uint32_t>(v));
    return name != nullptr ? std::string(name) : Number(v);
  };
  line("LINEND_CHAR", CharText(s.linendChar));
  line("ESCAPE_CHAR", CharText(s.escapeChar));
  line("NULL_CHAR", CharText(s.nullChar));
  line("CMD_WINDOWSIZE", Number(s.cmdWindowSize));
  line("CMD_WINDOWWIDTH", Number(s.cmdWindowWidth));
  line("BOOKMARKS", Number(s.bookmarkCount));
  line("FN_COMPLETION", Number(s.completionThreshold));
  line("CURSOR_REPLACE", size(s.cursorReplace));
  line("CURSOR_INSERT", size(s.cursorInsert));
  line("AUTO_BOOKMARKS", Number(s.autoBookmarkFirst) + " " + Number(s.autoBookmarkSecond));
  Heading("global settings", &out, body);

  std::string colours;
  // Areas the profile does not set get no line; walking the area numbers fixes the order.
  for (int area = 0; area < colour::kAreaCount; ++area)
    if (g.colours[area]) colours += "  " + std::string(ColourAreaName(area)) + " = " + AttributeText(*g.colours[area]) + "\n";
  Heading("colours", &out, colours);

  std::string x;
  for (const auto& [number, text] : g.xColours) {
    const char* name = number == colour::kReverse ? kReverseName : ColourName(number);
    x += "  " + (name != nullptr ? std::string(name) : Number(number)) + " = " + Quote(text) + "\n";
  }
  Heading("X colours", &out, x);

  // "(not given)" means the profile has no such list, while Items gives "(none)" for a list that
  // is there but empty.
  out += "brackets: " + (g.brackets ? Items(*g.brackets) : std::string("(not given)")) + "\n";
  out += "default extensions: " + (g.defaultExtensions ? Items(*g.defaultExtensions) : std::string("(not given)")) + "\n";

  std::string strings, synonyms;
  for (uint32_t i = 0; i < strings::kSlotCount; ++i) {
    if (!g.strings[i]) continue;
    (IsSynonymSlot(i) ? synonyms : strings) +=
        "  " + std::string(kGlobalStringSlots[i].keyword) + " = " + Quote(*g.strings[i]) + "\n";
  }
  Heading("strings", &out, strings);
  Heading("synonyms", &out, synonyms);

  // Keys in the order of the key table, each code once (its first name).
  std::string keys;
  std::set<uint32_t> listed;
  for (int i = 0; i < kKeyNameCount; ++i) {
    uint32_t code = KeyNameTable[i].keyCode;
    auto it = g.keys.find(code);
    // The lookup comes first, so only keys with a binding enter `listed`. The insert then fails
    // for a code already shown, which skips its further names in the table.
    if (it == g.keys.end() || !listed.insert(code).second) continue;
    keys += "  " + KeyName(code) + " = " + Quote(it->second) + "\n";
  }
  // Bindings whose code the key table lacks follow here, so none is dropped.
  for (const auto& [code, command] : g.keys)
    if (!listed.count(code)) keys += "  " + KeyName(code) + " = " + Quote(command) + "\n";
  Heading("global keys", &out, keys);

  // Drives by letter (the editor looks them up); a table without drives is none.
  std::vector<DiskEntry> drives = g.disks.value_or(std::vector<DiskEntry>());
  // The sort is stable, so entries for the same drive letter keep their order in the file.
  std::stable_sort(drives.begin(), drives.end(), [](const DiskEntry& a, const DiskEntry& b) { return a.drive < b.drive; });
  std::string disks;
  for (const DiskEntry& d : drives)
    disks += "  " + Quote(std::string_view(reinterpret_cast<const char*>(&d.drive), 1)) + ": LINEND=" +
             LinendName(d.flags) + " TABS=" + (d.flags & disk::kTabsOn ? "ON" : "OFF") +
             " EA=" + (d.flags & disk::kEaOff ? "OFF" : "ON") + "\n";
  Heading("disks", &out, disks);

  std::vector<std::string_view> names;
  for (const NameEntry& n : g.names) names.push_back(n.name);
  // The names keep the order of the table and are not sorted.
  out += "extension names: " + Items(names) + "\n";
  return out;
}

// Appends one section per name, in table order. Two names for the same record both get its full
// settings, and a name that leads to no record gets the heading line alone.
std::string Effective(const Profile& p) {
  std::string out = GlobalEffective(p);
  for (const NameEntry& n : ReadGlobalPart(p).names) {
    out += "extension " + NameText(n.name) + " (pattern flag " + std::to_string(n.patternFlag) + ")\n";
    if (const Record* r = NamedRecord(p, n)) ExtensionSettings(p, *r, true, &out);
  }
  return out;
}

}  // namespace kprodump
