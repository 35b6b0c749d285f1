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

// "KEYWORD = ON" for a set bit, "KEYWORD = not ON" for a clear one.
void SwitchLines(uint32_t bits, const SwitchWord* table, Blocks* out) {
  // The table has no count; a row with a null keyword ends it. A row whose bit is clear still
  // gives a line, so two views list the same switches and can be compared name by name.
  for (const SwitchWord* row = table; row->keyword != nullptr; ++row)
    out->Keyed(row->keyword, (bits & row->bit ? "" : "not ") + std::string(row->setValue));
}

void Settings(const GlobalSettings& s, Blocks* out) {
  // A size without a name is shown as its number, so an unusual value still appears in the view.
  auto size = [](int32_t v) {
    const char* name = CursorSizeName(static_cast<uint32_t>(v));
    return name != nullptr ? std::string(name) : Number(v);
  };
  out->Heading("global settings", true);
  out->Keyed("LINEND_CHAR", CharText(s.linendChar));
  out->Keyed("ESCAPE_CHAR", CharText(s.escapeChar));
  out->Keyed("NULL_CHAR", CharText(s.nullChar));
  out->Keyed("CMD_WINDOWSIZE", Number(s.cmdWindowSize));
  out->Keyed("CMD_WINDOWWIDTH", Number(s.cmdWindowWidth));
  out->Keyed("BOOKMARKS", Number(s.bookmarkCount));
  out->Keyed("FN_COMPLETION", Number(s.completionThreshold));
  out->Keyed("CURSOR_REPLACE", size(s.cursorReplace));
  out->Keyed("CURSOR_INSERT", size(s.cursorInsert));
  out->Keyed("AUTO_BOOKMARKS", Number(s.autoBookmarkFirst) + " " + Number(s.autoBookmarkSecond));
}

void Colours(const GlobalPart& g, Blocks* out) {
  out->Heading("colours", true, "COLOUR ");
  // An area the file does not set gives no line, which keeps it apart from one set explicitly to
  // some colour.
  for (int area = 0; area < colour::kAreaCount; ++area)
    if (g.colours[area]) out->Keyed(ColourAreaName(area), AttributeText(*g.colours[area]));
  out->Heading("X colours", true, "X-COLOUR ");
  for (const auto& [number, text] : g.xColours) {
    const char* name = number == colour::kReverse ? kReverseName : ColourName(number);
    out->Keyed(name != nullptr ? std::string(name) : Number(number), Quote(text));
  }
}

void Strings(const GlobalPart& g, Blocks* out) {
  // Strings and synonyms share one slot array, so it is walked twice, first for the STRING slots
  // and then for the SYNONYM slots. Empty slots are left out.
  for (bool synonyms : {false, true}) {
    out->Heading(synonyms ? "synonyms" : "strings", true, synonyms ? "SYNONYM " : "STRING ");
    for (uint32_t i = 0; i < strings::kSlotCount; ++i)
      if (g.strings[i] && IsSynonymSlot(i) == synonyms) out->Keyed(kGlobalStringSlots[i].keyword, Quote(*g.strings[i]));
  }
}

// Keys in the order of the key table, each code once (its first name).
void Keys(const GlobalPart& g, Blocks* out) {
  // Walks the key table rather than the bindings, so the order in which the file binds its keys
  // does not affect the text.
  out->Heading("global keys", true, "KEY ");
  std::set<uint32_t> listed;
  for (int i = 0; i < kKeyNameCount; ++i) {
    uint32_t code = KeyNameTable[i].keyCode;
    auto it = g.keys.find(code);
    // The order of the two tests matters: a code enters listed only once it is known to be bound.
    // A second table row with the same code then fails the insert and is skipped.
    if (it == g.keys.end() || !listed.insert(code).second) continue;
    out->Keyed(KeyName(code), Quote(it->second));
  }
  // Bound codes that the key table does not contain would be lost without this second pass.
  for (const auto& [code, command] : g.keys)
    if (!listed.count(code)) out->Keyed(KeyName(code), Quote(command));
}

// Drives by letter (the editor looks them up); a table without drives is none.
void Disks(const GlobalPart& g, Blocks* out) {
  // Works on a copy, so sorting leaves the global part as it was read. The sort is stable: two
  // entries for one drive keep their file order, while drives D, C come out as C, D.
  std::vector<DiskEntry> drives = g.disks.value_or(std::vector<DiskEntry>());
  std::stable_sort(drives.begin(), drives.end(), [](const DiskEntry& a, const DiskEntry& b) { return a.drive < b.drive; });
  out->Heading("disks", true, "DISK ");
  for (const DiskEntry& d : drives)
    out->Keyed(Quote(std::string_view(reinterpret_cast<const char*>(&d.drive), 1)),
               std::string("LINEND=") + LinendName(d.flags) + " TABS=" + (d.flags & disk::kTabsOn ? "ON" : "OFF") +
                   " EA=" + (d.flags & disk::kEaOff ? "OFF" : "ON"),
               ": ");
}

// Builds the global scope in a fixed order of sections. A missing switch or settings record is
// replaced by a default value, so its lines are still written and a comparison finds the same
// names on both sides.
std::vector<Block> GlobalBlocks(const Profile& p, const GlobalPart& g) {
  Blocks out;
  out.Value("version", Quote(p.version()));
  // A clear bit stands for a keyword that never appeared: no switch word is
  // a word of clear bits, and no settings record holds the defaults.
  out.Heading("global switches", true);
  SwitchLines(g.switches.value_or(0), kGlobalSwitches, &out);
  Settings(g.settings.value_or(DefaultGlobalSettings()), &out);
  Colours(g, &out);
  // Leaving out the brackets or the default extensions is a state of its own, shown as "(not
  // given)" rather than as an empty list.
  out.Value("brackets", g.brackets ? Items(*g.brackets) : std::string("(not given)"));
  out.Value("default extensions", g.defaultExtensions ? Items(*g.defaultExtensions) : std::string("(not given)"));
  Strings(g, &out);
  Keys(g, &out);
  Disks(g, &out);
  std::vector<std::string_view> names;
  for (const NameEntry& n : g.names) names.push_back(n.name);
  out.Value("extension names", Items(names));
  return out.Take();
}

}  // namespace

// An empty name is quoted too, otherwise a heading would show nothing where the name belongs.
std::string NameText(std::string_view name) {
  bool plain = !name.empty();
  for (unsigned char c : name) plain = plain && c > 0x20 && c < 0x7F && c != '"';
  return plain ? std::string(name) : Quote(name);
}

// Decided by the last seven characters of the slot's description, so rewording a description in
// the table can move its slot to the other section. The size test keeps size() - 7 from wrapping
// around on a short text. The slot is not range-checked here; callers pass values below
// strings::kSlotCount.
bool IsSynonymSlot(uint32_t slot) {
  std::string_view d = kGlobalStringSlots[slot].description;
  return d.size() >= 7 && d.substr(d.size() - 7) == "synonym";
}

// Settings are built per name, not per record. A name for which NamedRecord gives no record still
// gets a scope, with no blocks, so it remains visible in the text and in a comparison.
EffectiveView EffectiveOf(const Profile& p) {
  GlobalPart g = ReadGlobalPart(p);
  EffectiveView view;
  view.scopes.push_back(Scope{"global", false, 0, GlobalBlocks(p, g)});
  for (const NameEntry& n : g.names) {
    Blocks blocks;
    if (const Record* r = NamedRecord(p, n)) ExtensionSettings(p, *r, true, &blocks);
    view.scopes.push_back(Scope{NameText(n.name), true, n.patternFlag, blocks.Take()});
  }
  return view;
}

// The global scope gets no heading line of its own; its blocks start the text directly.
std::string PrintEffective(const EffectiveView& view) {
  std::string out;
  for (const Scope& s : view.scopes) {
    if (s.extension) out += "extension " + s.name + " (pattern flag " + std::to_string(s.patternFlag) + ")\n";
    out += PrintBlocks(s.blocks);
  }
  return out;
}

std::string Effective(const Profile& p) { return PrintEffective(EffectiveOf(p)); }

}  // namespace kprodump
