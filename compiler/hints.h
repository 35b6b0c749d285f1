// "Did you mean" hints: the known name nearest to a mistyped one.
#ifndef COMPILER_HINTS_H_
#define COMPILER_HINTS_H_

#include <string>
#include <string_view>
#include <vector>

// Edit distance with adjacent transpositions (optimal string alignment):
// MAGNETA is one step from MAGENTA.
size_t EditDistance(std::string_view a, std::string_view b);

// The candidate nearest to word within a small distance (1 for words of up
// to 4 characters, 2 up to 8, 3 beyond), the first in the order given when
// several are as near; nullptr when none is near enough or the word is
// one of them.  Words of fewer than 2 characters get no hint.
const char* NearestName(std::string_view word, const std::vector<const char*>& candidates);

// Every keyword of the profile language once, in the order ProcessLine tries them.
std::vector<const char*> KeywordNames();
// The key names of the key table, in table order.
std::vector<const char*> KeyNames();
// The key name nearest to word: a name written with a long modifier
// (CTRL-A, ALT+X, SHIFT-F1) is compared in its short form (C-A, A-X, S-F1).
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
