// The one search of the source printer.  Each kind of line has a generator
// that yields the lines a value may be written in, in the order the printer
// prefers them, built from the forms the language has: the keywords a value
// may stand under, the ways of writing the '=' after them, the forms of the
// value (reading.h: quoting, escapes, a guard after a closing quote), the
// separators of a list.  The search takes the first line that reads back,
// through the compiler's own reading rules, as the value.
#ifndef TOOLS_KPRODUMP_LINE_FORMS_H_
#define TOOLS_KPRODUMP_LINE_FORMS_H_

#include <string>
#include <string_view>
#include <vector>

#include "reading.h"

namespace kprodump {

// A generator is called with a `Try`: try(line, written) offers the line
// (written: the part of it the kind's reading reads back, usually the value
// as written) and returns true when it read back, which ends the search.  A
// generator returns whether one did, and builds its candidates as it goes,
// so that a value with many forms costs only those before its line.
//
// The first line the generator offers that `readsBack(line, written)`
// accepts, or "" when none does.
template <typename Generate, typename ReadsBack>
std::string FirstReadBack(const Generate& generate, const ReadsBack& readsBack) {
  std::string found;
  generate([&](std::string line, const std::string& written) {
    if (!readsBack(line, written)) return false;
    found = std::move(line);
    return true;
  });
  return found;
}

// The ways a kind of line may write the '=' besides " = ".
struct LineSeparators {
  // "KEYWORD= value" after a keyword of one word: the compiler ends such a
  // keyword at the '=' and skips the blanks before the value (one character
  // less for a value that only just does not fit).
  bool againstKeyword = true;
  // "KEYWORD =value \"" for a value without blanks: the value's first blank
  // ends it, and a double quote after that blank may keep a "/*" of the
  // value from starting a comment (the form left open there also takes a
  // value that ends with a backslash).  For the lines whose handler reads
  // nothing of the line but the value, and, with forms of their own, those
  // that read what follows the value from behind it (FUNCTION_ID and
  // STYLEWORD, where the token's end cuts the value).
  bool againstValue = true;
};
// Every way: the lines whose handler reads the value alone.
inline constexpr LineSeparators kEverySeparator{true, true};
// Lines packed with as many items as fit (EXTENSION, EXPAND_KEYWORD) keep
// " = ": with "= " an item would move from line to line.
inline constexpr LineSeparators kPacked{false, true};
// Lines whose handler reads the line on from the value, where a value
// against the '=' would end at its token: the letter case of a KEY command,
// a MENU label and command, the rest of a COMMENT_ESCAPE line, the TABS and
// FIELDTEMPLATE numbers, the OPENFILE_ID settings.
inline constexpr LineSeparators kValueRunsOn{true, false};
// " = " alone: the packed lines whose handler reads the text as written
// (HIGHLIGHT_KEYWORD), and the X-COLOUR lines, whose colour name ends the
// keyword and whose text is taken as written.
inline constexpr LineSeparators kSpacedOnly{false, false};

// What may stand between a keyword and a value: " = ", then "= " after a
// keyword of one word when the kind allows it.
std::vector<std::string> Separators(const std::string& keyword, LineSeparators allowed = kEverySeparator);

// The keywords a global string may be written under: STRING or SYNONYM with
// its slot keyword, then the slot keyword alone, which sets the slot
// anywhere in a profile unless a section keyword has that name (HELPFILE).
std::vector<std::string> GlobalStringKeywords(uint32_t slot);

// The generator of the value lines: each keyword in turn, with each of its
// separators and each form (the value as written and what the kind writes
// after it), then the forms against the '=': by default each form without
// blanks with the guard after it, or those the kind gives (the value then
// ends at its first blank and what follows is read from behind it).
struct ValueLines {
  const std::vector<std::string>& keywords;
  const std::vector<std::string>& forms;
  LineSeparators separators;
  const std::vector<std::string>* againstEquals = nullptr;

  template <typename Try>
  bool operator()(Try&& offer) const {
    for (const std::string& keyword : keywords) {
      for (const std::string& separator : Separators(keyword, separators))
        for (const std::string& f : forms)
          if (offer(keyword + separator + f, f)) return true;
      if (!separators.againstValue) continue;
      if (againstEquals != nullptr) {
        for (const std::string& f : *againstEquals)
          if (offer(keyword + " =" + f, f)) return true;
        continue;
      }
      for (const std::string& f : forms)
        if (f.find(' ') == std::string::npos && offer(keyword + " =" + f + " \"", f)) return true;
    }
    return false;
  }
};

// The value lines of each text in turn, each text with its own forms: a
// list written with each of its separators, or a value whose first item
// may be written two ways.
struct ValueLinesInTurn {
  const std::vector<std::string>& keywords;
  const std::vector<std::vector<std::string>>& formsInTurn;
  LineSeparators separators;

  template <typename Try>
  bool operator()(Try&& offer) const {
    for (const std::vector<std::string>& forms : formsInTurn)
      if (ValueLines{keywords, forms, separators}(offer)) return true;
    return false;
  }
};

// The candidates of one generator, then those of another.
template <typename First, typename Then>
struct Chained {
  First first;
  Then then;

  template <typename Try>
  bool operator()(Try&& offer) const {
    return first(offer) || then(offer);
  }
};
template <typename First, typename Then>
Chained(First, Then) -> Chained<First, Then>;

// The reading back of a value line: the compiler takes the line whole, and
// `accepts` the value as written.
template <typename Accepts>
auto WholeLineAnd(const Accepts& accepts) {
  return [&accepts](const std::string& line, const std::string& f) { return reading::ReadsWhole(line) && accepts(f); };
}

// The first value line that reads back; "" when none does.
template <typename Accepts>
std::string FirstValueLine(const std::vector<std::string>& keywords, const std::vector<std::string>& forms,
                           Accepts accepts, LineSeparators separators = kEverySeparator) {
  return FirstReadBack(ValueLines{keywords, forms, separators}, WholeLineAnd(accepts));
}

}  // namespace kprodump

#endif  // TOOLS_KPRODUMP_LINE_FORMS_H_
