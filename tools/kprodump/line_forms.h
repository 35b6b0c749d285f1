// The lines a value may be written in, in the order the source view tries
// them: each keyword the value may stand under, each way of writing the '='
// after it, each form of the value.  The first line that the compiler takes
// whole and whose value reads back as the value is the one written.
#ifndef TOOLS_KPRODUMP_LINE_FORMS_H_
#define TOOLS_KPRODUMP_LINE_FORMS_H_

#include <string>
#include <vector>

#include "reading.h"

namespace kprodump {

// What may stand between a keyword and a value read with quote removal:
// " = ", then, after a keyword of one word, "= " (the compiler ends such a
// keyword at the '=' and skips the blanks before the value): one character
// less for a value that only just does not fit.
std::vector<std::string> Separators(const std::string& keyword);

// The keywords a global string may be written under: STRING or SYNONYM with
// its slot keyword, then the slot keyword alone, which sets the slot
// anywhere in a profile unless a section keyword has that name (HELPFILE).
std::vector<std::string> GlobalStringKeywords(uint32_t slot);

// Lines packed with as many items as fit (the EXTENSION lines) keep " = ":
// with "= " an item would move from line to line.
enum class Separator { kAny, kBlanks };

// The first line over the keywords (in their order), their separators and
// the forms of the value that reads whole and that `accepts`; failing
// those, a form without blanks against the '=' ("KEYWORD =form"), where the
// value's first blank ends it and a double quote after that blank may keep
// a "/*" of the value from starting a comment (the form left open there
// also takes a value that ends with a backslash).  "" when none does.
template <typename Accepts>
std::string FirstValueLine(const std::vector<std::string>& keywords, const std::vector<std::string>& forms,
                           Accepts accepts, Separator separators = Separator::kAny) {
  for (const std::string& keyword : keywords) {
    std::vector<std::string> between{" = "};
    if (separators == Separator::kAny) between = Separators(keyword);
    for (const std::string& separator : between) {
      std::string line = reading::FirstLine(keyword + separator, forms, accepts);
      if (!line.empty()) return line;
    }
    for (const std::string& f : forms) {
      if (f.find(' ') != std::string::npos) continue;
      std::string attached = keyword + " =" + f + " \"";
      if (reading::ReadsWhole(attached) && accepts(f)) return attached;
    }
  }
  return "";
}

}  // namespace kprodump

#endif  // TOOLS_KPRODUMP_LINE_FORMS_H_
