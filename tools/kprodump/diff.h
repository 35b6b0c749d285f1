// Differences between the effective views of two compiled profiles, one
// line per setting: "[EXT] setting: value-in-A -> value-in-B", "[global]"
// for the global part.
#ifndef TOOLS_KPRODUMP_DIFF_H_
#define TOOLS_KPRODUMP_DIFF_H_

#include <string>
#include <vector>

#include "effective.h"

namespace kprodump {

// A setting one file does not give shows as "(none)"; an extension only one
// file names is one line of its own.  Settings come in the order of the
// first file's view, then those only the second has.
std::vector<std::string> DiffEffective(const EffectiveView& a, const EffectiveView& b);

}  // namespace kprodump

#endif  // TOOLS_KPRODUMP_DIFF_H_
