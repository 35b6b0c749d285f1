// What a compiled profile binds a key to: the key table's default, then
// the global key records in file order, then the key chain of an
// extension; a later binding replaces an earlier one (as kprodump --keys
// builds the key map).
#ifndef LSP_FEATURES_KEY_MAP_H_
#define LSP_FEATURES_KEY_MAP_H_

#include <cstdint>
#include <string>
#include <vector>

namespace klsp {

struct KeyBinding {
  bool bound = false;   // a command runs (a default one too)
  std::string command;  // as the editor runs it
  std::string source;   // "default", "global", "extension C"
};

// The key `code` in the compiled profile for files of the extension (empty:
// the global key map).  An unreadable profile gives the default.
KeyBinding EffectiveBinding(const std::vector<uint8_t>& compiled, uint32_t code, const std::string& extension);

}  // namespace klsp

#endif  // LSP_FEATURES_KEY_MAP_H_
