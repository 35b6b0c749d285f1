// Lookups on the key table and the "Key Definitions" listing.

#include "keys.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr uint8_t kKeyModified = 0x40;
constexpr int32_t kKindProfileText = -1;

// The table's entries by name in an open-addressing table built on first
// use; a name written twice keeps its first entry.
class NameIndex {
 public:
  NameIndex() {
    for (uint16_t i = 0; KeyNameTable[i].keyCode != 0; ++i) {
      uint32_t slot = Hash(KeyNameTable[i].keyName) & kMask;
      while (slots_[slot] != 0 && std::strcmp(KeyNameTable[slots_[slot] - 1].keyName, KeyNameTable[i].keyName) != 0) {
        slot = (slot + 1) & kMask;
      }
      if (slots_[slot] == 0) slots_[slot] = static_cast<uint16_t>(i + 1);
    }
  }

  const KeyNameEntry* Find(const char* name) const {
    for (uint32_t slot = Hash(name) & kMask; slots_[slot] != 0; slot = (slot + 1) & kMask) {
      const KeyNameEntry* e = &KeyNameTable[slots_[slot] - 1];
      if (std::strcmp(e->keyName, name) == 0) return e;
    }
    return nullptr;
  }

 private:
  static constexpr uint32_t kMask = 1023;  // four times the names, and more
  static uint32_t Hash(const char* text) {
    uint32_t hash = 2166136261u;
    for (; *text != '\0'; ++text) hash = (hash ^ static_cast<unsigned char>(*text)) * 16777619u;
    return hash;
  }

  uint16_t slots_[kMask + 1] = {};  // index + 1 of the entry, 0 for none
};

}  // namespace

uint32_t KeyNameToCode(const char* name) {
  if (name == nullptr) return 0;
  static const NameIndex index;
  const KeyNameEntry* e = index.Find(name);
  return e == nullptr ? 0 : e->keyCode;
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
