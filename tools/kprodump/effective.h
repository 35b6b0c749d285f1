// The effective view of a compiled profile: everything the editor takes
// from the file and nothing it does not (no offsets, no working fields, no
// record order), as one canonical text.  Two files the editor treats alike
// give the same text.
#ifndef TOOLS_KPRODUMP_EFFECTIVE_H_
#define TOOLS_KPRODUMP_EFFECTIVE_H_

#include <cstdint>
#include <string>

#include "profile.h"

namespace kprodump {

// The whole view of a profile that checks without problems: the global
// part, then for every name of the name table, in its order, the heading
// "extension NAME (pattern flag N)" and the settings of its record.
std::string Effective(const kpro::Profile& profile);

// The global part alone.
std::string GlobalEffective(const kpro::Profile& profile);

// A name as the headings show it: as it is, or quoted when it holds a blank,
// a quote or a byte outside printable ASCII.
std::string NameText(std::string_view name);

// Whether slot i of the string-keyword block holds a synonym (SYNONYM) or a
// string (STRING).
bool IsSynonymSlot(uint32_t slot);

}  // namespace kprodump

#endif  // TOOLS_KPRODUMP_EFFECTIVE_H_
