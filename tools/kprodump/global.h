// What the editor takes from the global records of a compiled profile and
// from its name table: the switch word, the settings block, the colours, the
// brackets and default extensions, the string keywords, the keys, the disk
// table and the extension names.  Records nothing points to count in file
// order, the last one of a kind winning (the last COLOUR line of an area,
// the last KEY line of a key, the last BRACKETS line).
#ifndef TOOLS_KPRODUMP_GLOBAL_H_
#define TOOLS_KPRODUMP_GLOBAL_H_

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "format.h"
#include "profile.h"
#include "records.h"

namespace kprodump {

struct GlobalPart {
  std::optional<uint32_t> switches;                  // the tag-14 word, when there is one
  std::optional<kpro::GlobalSettings> settings;      // the tag-15 record
  std::optional<uint8_t> colours[kformat::colour::kAreaCount];  // attribute by area index
  std::map<uint8_t, std::string_view> xColours;      // X colour text by colour byte
  std::optional<std::vector<std::string_view>> brackets;
  std::optional<std::vector<std::string_view>> defaultExtensions;
  std::optional<std::string_view> strings[kformat::strings::kSlotCount];  // by slot
  std::map<uint32_t, std::string_view> keys;         // command by key code
  std::optional<std::vector<kpro::DiskEntry>> disks;
  std::vector<kpro::NameEntry> names;                // in table order
};

// The settings record as the compiler first writes it: what the editor
// goes by when a profile has none.
kpro::GlobalSettings DefaultGlobalSettings();

// Reads the global part of a walked profile that checks without problems.
GlobalPart ReadGlobalPart(const kpro::Profile& profile);

// The extension record a name refers to, or nullptr.
const kpro::Record* NamedRecord(const kpro::Profile& profile, const kpro::NameEntry& name);

}  // namespace kprodump

#endif  // TOOLS_KPRODUMP_GLOBAL_H_
