// The keywords and separators of a value line.
#include "line_forms.h"

#include "effective.h"
#include "vocabulary.h"

namespace kprodump {

std::vector<std::string> Separators(const std::string& keyword, LineSeparators allowed) {
  // A two-word keyword such as "STRING HELPFILE" gets " = " alone, whatever `allowed` says.
  if (!allowed.againstKeyword || keyword.find(' ') != std::string::npos) return {" = "};
  return {" = ", "= "};
}

std::vector<std::string> GlobalStringKeywords(uint32_t slot) {
  // `slot` indexes the table unchecked, so it must be a valid global slot.
  const char* keyword = kformat::kGlobalStringSlots[slot].keyword;
  std::vector<std::string> out{std::string(IsSynonymSlot(slot) ? "SYNONYM " : "STRING ") + keyword};
  // HELPFILE also names an extension slot, so only its "STRING HELPFILE" form is returned.
  if (kformat::FindStringSlot(kformat::kExtensionStringSlots, keyword) == nullptr) out.emplace_back(keyword);
  return out;
}

}  // namespace kprodump
