// Lookups on the key table and the "Key Definitions" listing.

#include "keys.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

constexpr uint8_t kKeyModified = 0x40;
constexpr int32_t kKindProfileText = -1;

// The table's codes by name, built on first use; a name written twice keeps
// the code of its first entry.
const std::unordered_map<std::string_view, uint32_t>& CodesByName() {
  static const auto codes = [] {
    std::unordered_map<std::string_view, uint32_t> m;
    for (const KeyNameEntry* e = KeyNameTable; e->keyCode != 0; ++e) m.emplace(e->keyName, e->keyCode);
    return m;
  }();
  return codes;
}

}  // namespace

uint32_t KeyNameToCode(const char* name) {
  if (name == nullptr) return 0;
  const auto& codes = CodesByName();
  auto it = codes.find(name);
  return it == codes.end() ? 0 : it->second;
}

const char* KeyCodeToText(uint32_t code, int wantName) {
  if (code == 0) return nullptr;
  for (const KeyNameEntry* e = KeyNameTable; e->keyCode != 0; ++e) {
    if (e->keyCode == code) return wantName ? e->keyName : e->defaultCommand;
  }
  return nullptr;
}

void ListKeyDefinitions(const KeyDefinition* keys, KeyListOutput output, const char* textBase) {
  output("", 1, 0, 0);
  output("Key Definitions", 1, 0, 0);
  output("", 1, 0, 0);

  for (const KeyNameEntry* e = KeyNameTable; e->keyCode != 0; ++e) {
    const KeyDefinition& k = keys[e->keyCode];
    const bool modified = (k.keyFlags & kKeyModified) != 0;

    std::string command;
    if (k.kind == kKindProfileText && textBase != nullptr) {
      command = textBase + k.value;
    } else if (modified) {
      command = "KEYIN ";
      // A NUL character ends the text, as it would in the editor's own string.
      if (char c = static_cast<char>(k.value & 0xFF); c != '\0') command += c;
    } else if (e->defaultCommand != nullptr) {
      command = e->defaultCommand;
    } else {
      continue;
    }

    // Built without a fixed buffer: a profile's command text may be of any length.
    char name[16];
    std::snprintf(name, sizeof name, "%-10s", e->keyName);
    std::string line = "  Key ";
    line += name;
    line += " = ";
    line += command;
    if (modified) line += " (Modified)";
    output(line.c_str(), 1, 0, 0);
  }
}
