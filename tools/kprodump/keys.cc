// The key map in effect: the key table's defaults, then the global key
// records in file order, then the extension's key chain in chain order; a
// later binding of a key replaces an earlier one.
#include <algorithm>
#include <map>
#include <set>

#include "dump.h"
#include "format.h"
#include "keys.h"
#include "records.h"
#include "view.h"

using namespace kformat;

namespace kprodump {

using namespace kpro;

namespace {

constexpr int kMaxSteps = 100000;

struct Binding {
  std::string command;  // as the editor runs it
  std::string source;
};

// A global record holds "KEYIN x" shortened to x: one character is typed.
std::string GlobalCommand(std::string_view text) {
  if (text.size() == 1) return "KEYIN " + std::string(text);
  return std::string(text);
}

// The extensions of the name table: each tag-11 record with its names, in
// file order (the order in which the sections were defined).
struct Extension {
  uint32_t record = 0;
  std::string names;  // "C H"
  uint32_t firstKey = 0;  // file offset of the chain's first record, 0 none
};

std::vector<Extension> Extensions(const Profile& p) {
  std::vector<Extension> all;
  const Record* table = p.NameTable();
  NameTable t;
  std::string error;
  if (table == nullptr || !DecodeNameTable(p.bytes(), *table, &t, &error)) return all;
  for (const NameEntry& n : t.names) {
    uint32_t at;
    if (!ImagePositionToOffset(n.position, p.size(), &at)) continue;
    const Record* r = p.At(at);
    if (r == nullptr || r->tag != kTagExtension) continue;
    auto it = std::find_if(all.begin(), all.end(), [at](const Extension& e) { return e.record == at; });
    if (it != all.end()) {
      it->names += " " + std::string(n.name);
      continue;
    }
    Extension e;
    e.record = at;
    e.names = n.name;
    ExtensionFields x;
    uint32_t first;
    if (DecodeExtension(p.bytes(), *r, &x, &error) && x.firstKey != 0 &&
        ResolveRelative(at, x.firstKey, p.size(), &first) && IsTarget(p, first, Target::kExtensionKey)) {
      e.firstKey = first;
    }
    all.push_back(e);
  }
  std::sort(all.begin(), all.end(), [](const Extension& a, const Extension& b) { return a.record < b.record; });
  return all;
}

void Bind(std::map<uint32_t, Binding>& map, uint32_t code, std::string command, std::string source) {
  map[code] = Binding{std::move(command), std::move(source)};
}

std::string Lines(const std::map<uint32_t, Binding>& map) {
  std::string out;
  auto line = [&out](const std::string& name, const Binding& b) {
    std::string padded = name;
    if (padded.size() < 10) padded.resize(10, ' ');
    out += "  " + padded + " = " + Quote(b.command) + "  (" + b.source + ")\n";
  };
  std::set<uint32_t> listed;
  for (const KeyNameEntry* e = KeyNameTable; e->keyCode != 0; ++e) {
    auto it = map.find(e->keyCode);
    if (it == map.end()) continue;
    line(e->keyName, it->second);
    listed.insert(e->keyCode);
  }
  for (const auto& [code, b] : map) {
    if (listed.count(code) == 0) line("code " + std::to_string(code), b);
  }
  return out;
}

}  // namespace

bool DumpKeys(const Profile& profile, const char* extension, std::string* out) {
  std::map<uint32_t, Binding> map;
  for (const KeyNameEntry* e = KeyNameTable; e->keyCode != 0; ++e) {
    if (e->defaultCommand != nullptr && map.count(e->keyCode) == 0) Bind(map, e->keyCode, e->defaultCommand, "default");
  }
  const Bytes& b = profile.bytes();
  std::string error;
  for (const Record& r : profile.records()) {
    KeyRecord k;
    if (r.tag == kTagKey && DecodeKey(b, r, &k, &error)) Bind(map, k.code, GlobalCommand(k.command), "global");
  }
  if (extension == nullptr) {
    *out += "key map: global\n" + Lines(map);
    return true;
  }

  std::string wanted(extension);
  for (char& c : wanted) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  std::vector<Extension> all = Extensions(profile);
  auto named = [&wanted](const Extension& e) {
    size_t at = 0;
    for (;;) {
      size_t end = e.names.find(' ', at);
      if (e.names.compare(at, end == std::string::npos ? std::string::npos : end - at, wanted) == 0) return true;
      if (end == std::string::npos) return false;
      at = end + 1;
    }
  };
  auto self = std::find_if(all.begin(), all.end(), named);
  if (self == all.end()) return false;

  // A chain that several extensions start from (BASE_EXTENSION, a name
  // defined again) is one list in the file: it came from the first of them.
  std::string sharing;
  const Extension* base = &*self;
  for (const Extension& e : all) {
    if (&e == &*self || e.firstKey == 0 || e.firstKey != self->firstKey) continue;
    sharing += (sharing.empty() ? "" : ", ") + e.names;
    if (e.record < base->record) base = &e;
  }
  std::string source = base == &*self ? "extension " + wanted : "base extension " + base->names;

  std::set<uint32_t> seen;
  for (uint32_t at = self->firstKey; at != 0 && seen.insert(at).second && seen.size() < kMaxSteps;) {
    const Record* r = profile.At(at);
    ExtensionKey k;
    if (r == nullptr || !DecodeExtensionKey(b, *r, &k, &error)) break;
    const Record* s = profile.At(r->end);
    if (s != nullptr && s->tag == kTagString) Bind(map, k.code, std::string(RecordText(b, *s)), source);
    uint32_t next;
    if (k.link == 0 || !ResolveRelative(at, k.link, profile.size(), &next) ||
        !IsTarget(profile, next, Target::kExtensionKey)) {
      break;
    }
    at = next;
  }
  *out += "key map: extension " + wanted + "\n" + Lines(map);
  if (!sharing.empty()) {
    *out += "note: the key chain is shared with " + sharing +
            ": a KEY line in any of their sections binds the key for all of them\n";
  }
  return true;
}

}  // namespace kprodump
