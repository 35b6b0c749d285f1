// "Did you mean" hints: the known name nearest to a mistyped one.
#ifndef COMPILER_HINTS_H_
#define COMPILER_HINTS_H_

#include <string>
#include <string_view>
#include <vector>

// Edit distance with adjacent transpositions (optimal string alignment):
// MAGNETA is one step from MAGENTA.
size_t EditDistance(std::string_view a, std::string_view b);
// The same when it is at most limit; limit + 1 otherwise.  It stops as soon
// as the limit cannot be met, so a long word costs little against short names.
size_t BoundedDistance(std::string_view a, std::string_view b, size_t limit);

// The largest distance a hint may have from a word: 1 for words of up to 4
// characters, 2 up to 8, 3 beyond.
size_t HintLimit(size_t wordLength);

// Names to hint from, kept by length: a word is compared only with the
// names whose length lies within its limit of its own.
class NameSet {
 public:
  explicit NameSet(const std::vector<const char*>& names);
  // The name nearest to word within its limit, the first in the order
  // given when several are as near; nullptr when none is near enough or the
  // word is one of the names.  Words of fewer than 2 characters get no hint.
  const char* Nearest(std::string_view word) const;

 private:
  struct Name {
    const char* text;
    size_t order;
  };
  std::vector<std::vector<Name>> byLength_;
};

// NearestName over a list given once.
const char* NearestName(std::string_view word, const std::vector<const char*>& candidates);

// Every keyword of the profile language once, in the order ProcessLine tries
// them, and the same as a NameSet (built once).
std::vector<const char*> KeywordNames();
const NameSet& KeywordNameSet();
// The key names of the key table, in table order.
std::vector<const char*> KeyNames();
// The key name a mistyped or differently spelt one means.  A long modifier
// (CTRL-A, ALT+X, SHIFT-F1) is read in its short form (C-A, A-X, S-F1), and
// the usual other names of a key (PAGEDOWN, PGDOWN, PAGE-DOWN for PGDN,
// RETURN for ENTER, DEL for DELETE...) as the table's spelling with the same
// modifier, before the spelling is compared.  Among names as near, one with
// the same modifier and of the same family of keys (function keys, letters,
// digits, the cursor and editing keys) comes first.  nullptr when no name
// is near.
const char* NearestKeyName(std::string_view word);
// The colour names (the 16 colours and REVERSE) and the screen areas.
std::vector<const char*> ColourNames();
std::vector<const char*> AreaNames();

// The word that stands for the cleared bit of a switch whose set value is
// setValue, where the pair is plain (ON and OFF, TRUE and FALSE); nullptr
// for the other set values (BOTTOM, LF, CHARONLY, EXACT), whose other words
// are free.
const char* SwitchOpposite(const char* setValue);

#endif  // COMPILER_HINTS_H_
