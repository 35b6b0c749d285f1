// Lookups on the key table and the "Key Definitions" listing.

#include "keys.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr uint8_t kKeyModified = 0x40;
constexpr int32_t kKindProfileText = -1;

// The table's entries by name in an open-addressing table built on first
// use; a name written twice keeps its first entry.  No name is longer than
// eight characters, so a name is compared as one number: its characters
// packed into 64 bits, the first in the lowest byte.
class NameIndex {
 public:
  NameIndex() {
    for (uint16_t i = 0; KeyNameTable[i].keyCode != 0; ++i) {
      uint64_t name = 0;
      if (!Pack(KeyNameTable[i].keyName, &name)) continue;  // longer than any lookup reads
      uint32_t slot = Hash(name);
      while (slots_[slot] != 0 && names_[slot] != name) slot = (slot + 1) & kMask;
      if (slots_[slot] == 0) {
        slots_[slot] = static_cast<uint16_t>(i + 1);
        names_[slot] = name;
      }
    }
  }

  const KeyNameEntry* Find(const char* text) const {
    uint64_t name = 0;
    if (!Pack(text, &name)) return nullptr;
    for (uint32_t slot = Hash(name); slots_[slot] != 0; slot = (slot + 1) & kMask) {
      if (names_[slot] == name) return &KeyNameTable[slots_[slot] - 1];
    }
    return nullptr;
  }

 private:
  static constexpr uint32_t kMask = 1023;  // four times the names, and more
  static constexpr int kMaxName = 8;

  // The text's characters packed into *name; false when it is longer than kMaxName.
  static bool Pack(const char* text, uint64_t* name) {
    uint64_t packed = 0;
    for (int i = 0; i < kMaxName; ++i) {
      auto ch = static_cast<unsigned char>(text[i]);
      if (ch == 0) break;
      packed |= static_cast<uint64_t>(ch) << (8 * i);
    }
    *name = packed;
    return packed >> (8 * (kMaxName - 1)) == 0 || text[kMaxName] == '\0';
  }
  static uint32_t Hash(uint64_t name) {
    return static_cast<uint32_t>((name * 0x9E3779B97F4A7C15u) >> 54) & kMask;
  }

  uint16_t slots_[kMask + 1] = {};  // index + 1 of the entry, 0 for none
  uint64_t names_[kMask + 1] = {};  // the packed name of the slot's entry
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

namespace {

// The kind -1 text at `offset`, when it ends inside the profile's bytes.
const char* ProfileText(const char* textBase, size_t textSize, uint32_t offset) {
  if (textBase == nullptr || offset >= textSize) return nullptr;
  return std::memchr(textBase + offset, '\0', textSize - offset) != nullptr ? textBase + offset : nullptr;
}

}  // namespace

void ListKeyDefinitions(const KeyDefinition* keys, KeyListOutput output, const char* textBase, size_t textSize) {
  output("", 1, 0, 0);
  output("Key Definitions", 1, 0, 0);
  output("", 1, 0, 0);

  for (const KeyNameEntry* e = KeyNameTable; e->keyCode != 0; ++e) {
    const KeyDefinition& k = keys[e->keyCode];
    const bool modified = (k.keyFlags & kKeyModified) != 0;

    std::string command;
    const char* text = k.kind == kKindProfileText ? ProfileText(textBase, textSize, k.value) : nullptr;
    if (text != nullptr) {
      command = text;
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
