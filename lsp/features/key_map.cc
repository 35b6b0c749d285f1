/*
 * Finds the command behind one key by laying a compiled profile's records over the key table's
 * default. EffectiveBinding lets each matching global record overwrite the result, then follows
 * the linked key records whose start FirstKeyOf finds through the name table and the extension
 * record. A link that fails its check ends the walk and keeps the binding found so far.
 */
#include "key_map.h"

#include <set>
#include <string_view>

#include "check.h"
#include "format.h"
#include "keys.h"
#include "profile.h"
#include "records.h"

namespace klsp {

namespace {

using namespace kpro;

// The set of visited offsets stops a chain that loops; this bounds one that does not.
constexpr size_t kMaxSteps = 100000;

// The first key record of the extension's chain (0: none).
uint32_t FirstKeyOf(const Profile& p, const std::string& extension) {
  const Record* table = p.NameTable();
  NameTable t;
  std::string error;
  if (table == nullptr || !DecodeNameTable(p.bytes(), *table, &t, &error)) return 0;
  uint32_t first = 0;
  // The search goes on after a match, so the last matching extension record wins; if its chain is
  // missing or fails the check, the result is 0 even when an earlier one had keys.
  for (const NameEntry& n : t.names) {
    uint32_t at;
    if (n.name != extension || !ImagePositionToOffset(n.position, p.size(), &at)) continue;
    const Record* r = p.At(at);
    ExtensionFields x;
    if (r == nullptr || r->tag != kformat::kTagExtension || !DecodeExtension(p.bytes(), *r, &x, &error)) continue;
    if (x.firstKey == 0 || !ResolveRelative(at, x.firstKey, p.size(), &first) ||
        !IsTarget(p, first, Target::kExtensionKey)) {
      first = 0;
    }
  }
  return first;
}

}  // namespace

KeyBinding EffectiveBinding(const std::vector<uint8_t>& compiled, uint32_t code, const std::string& extension) {
  KeyBinding b;
  const char* standard = KeyCodeToText(code, 0);
  if (standard != nullptr) b = {true, standard, "default"};
  Profile p;
  std::vector<Problem> problems;
  p.Load(std::string_view(reinterpret_cast<const char*>(compiled.data()), compiled.size()), &problems);
  std::string error;
  for (const Record& r : p.records()) {
    KeyRecord k;
    if (r.tag != kformat::kTagKey || !DecodeKey(p.bytes(), r, &k, &error) || k.code != code) continue;
    // A global record holds "KEYIN x" shortened to x.
    b = {true, k.command.size() == 1 ? "KEYIN " + std::string(k.command) : std::string(k.command), "global"};
  }
  if (extension.empty()) return b;
  std::set<uint32_t> seen;
  for (uint32_t at = FirstKeyOf(p, extension); at != 0 && seen.insert(at).second && seen.size() < kMaxSteps;) {
    const Record* r = p.At(at);
    ExtensionKey k;
    if (r == nullptr || !DecodeExtensionKey(p.bytes(), *r, &k, &error)) break;
    // The command is the string record that starts where the key record ends; without one the key
    // is passed over and the chain goes on.
    const Record* s = p.At(r->end);
    if (k.code == code && s != nullptr && s->tag == kformat::kTagString) {
      b = {true, std::string(RecordText(p.bytes(), *s)), "extension " + extension};
    }
    uint32_t next;
    if (k.link == 0 || !ResolveRelative(at, k.link, p.size(), &next) || !IsTarget(p, next, Target::kExtensionKey)) break;
    at = next;
  }
  return b;
}

}  // namespace klsp
