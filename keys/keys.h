// The key module: the table of key names, codes and default commands, and
// the lookups and listing built on it.  Linked into both kprofile and k2utils.
#ifndef KEYS_KEYS_H_
#define KEYS_KEYS_H_

#include <cstddef>
#include <cstdint>

#include "k2utils.h"

struct KeyNameEntry {
  uint32_t keyCode;            // 0 only in the terminating entry
  const char* keyName;         // upper case, as a profile writes it
  const char* defaultCommand;  // nullptr when the key has none
};

// 207 entries in their fixed order, then an entry whose code is 0.
inline constexpr int kKeyNameCount = 207;
extern const KeyNameEntry KeyNameTable[kKeyNameCount + 1];

// One more than the highest code in the table: a KeyDefinition array passed
// to ListKeyDefinitions must hold at least this many entries.
inline constexpr uint32_t kKeyCodeLimit = 478;

// Code of the first entry whose name equals `name` exactly, or 0.
uint32_t KeyNameToCode(const char* name);

// Name (wantName != 0) or default command of the first entry with `code`;
// nullptr when no entry has the code or the entry has no default command.
const char* KeyCodeToText(uint32_t code, int wantName);

// Signature of the line sink ListKeyDefinitions writes to (the editor's AddLine).
using KeyListOutput = AddLineFn;

// Writes the "Key Definitions" listing, one call of `output` per line with
// (text, 1, 0, 0): keys is the table indexed by key code (kKeyCodeLimit
// entries at least), textBase and textSize the loaded profile that kind -1
// values are offsets into.  A kind -1 key whose text does not end inside
// those textSize bytes (or without a textBase) is listed like any other key.
void ListKeyDefinitions(const KeyDefinition* keys, KeyListOutput output, const char* textBase, size_t textSize);

#endif  // KEYS_KEYS_H_
