// The effective view of a compiled profile: everything the editor takes
// from the file and nothing it does not (no offsets, no working fields, no
// record order), as one canonical text.  Two files the editor treats alike
// give the same text.
#ifndef TOOLS_KPRODUMP_EFFECTIVE_H_
#define TOOLS_KPRODUMP_EFFECTIVE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "profile.h"
#include "settings.h"

namespace kprodump {

// One part of the view: the global part, or the settings of one name of the
// name table.
struct Scope {
  std::string name;  // "global", or the extension's name as NameText shows it
  bool extension = false;
  uint32_t patternFlag = 0;
  std::vector<Block> blocks;
};

// The view as data: the global part, then for every name of the name table,
// in its order, the settings of its record.
struct EffectiveView {
  std::vector<Scope> scopes;
};

// The view of a profile that checks without problems.
EffectiveView EffectiveOf(const kpro::Profile& profile);

// Its text: the global part, then for every extension the heading
// "extension NAME (pattern flag N)" and its settings.
std::string PrintEffective(const EffectiveView& view);

std::string Effective(const kpro::Profile& profile);

// A name as the headings show it: as it is, or quoted when it holds a blank,
// a quote or a byte outside printable ASCII.
std::string NameText(std::string_view name);

// Whether slot i of the string-keyword block holds a synonym (SYNONYM) or a
// string (STRING).
bool IsSynonymSlot(uint32_t slot);

}  // namespace kprodump

#endif  // TOOLS_KPRODUMP_EFFECTIVE_H_
