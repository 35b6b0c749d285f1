// Formatting helpers shared by the record dump and the extension view.
#ifndef TOOLS_KPRODUMP_VIEW_H_
#define TOOLS_KPRODUMP_VIEW_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "names.h"
#include "profile.h"

namespace kprodump {

std::string Hex(uint32_t value);
// "F1", or "code N" for a code the key table does not know.
std::string KeyName(uint32_t code);
// Quoted items separated by blanks, "(none)" for none.
std::string Items(const std::vector<std::string_view>& items);
// A character quoted, with its code.
std::string CharText(uint8_t c);
// "none", "removed (-1)", "-> 0x1234" with the text of a string target, or
// what is wrong with the position.
std::string PositionText(const kpro::Profile& p, uint32_t holder, int32_t value, kpro::Target kind,
                         bool keepRemoved);
// "WRAP=OFF SHADOW=OFF" for the set bits of a switch word.
std::string SwitchText(uint32_t bits, const kformat::SwitchWord* table);
// Keywords of the set bits ("WRAP SHADOW").
std::string OffNames(uint32_t bits, const kformat::SwitchWord* table);

}  // namespace kprodump

#endif  // TOOLS_KPRODUMP_VIEW_H_
