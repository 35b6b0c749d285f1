/*
 * Suggests the known name closest to a mistyped word and builds the lists to compare it with.
 * NearestName scores candidates with EditDistance under a limit set by the word's length.
 * NearestKeyName shortens a leading modifier first, then hands the result to NearestName with the
 * list from KeyNames. Lists and results are pointers taken from the tables, not copies of the
 * text.
 */
#include "hints.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "dispatch.h"
#include "keys.h"
#include "vocabulary.h"

using namespace kformat;

size_t EditDistance(std::string_view a, std::string_view b) {
  const size_t n = a.size(), m = b.size();
  std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1));
  for (size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (size_t i = 1; i <= n; ++i) {
    for (size_t j = 1; j <= m; ++j) {
      size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // A swapped pair costs one step from two rows and columns back, so RDE is 1 from RED where
      // two replacements would cost 2. The bounds keep the unsigned indices from wrapping.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[n][m];
}

const char* NearestName(std::string_view word, const std::vector<const char*>& candidates) {
  if (word.size() < 2) return nullptr;
  const size_t limit = word.size() <= 4 ? 1 : word.size() <= 8 ? 2 : 3;
  const char* best = nullptr;
  // One past the limit, so the strict comparison below both enforces the limit and keeps the
  // earliest of equal candidates.
  size_t bestDistance = limit + 1;
  for (const char* name : candidates) {
    if (word == name) return nullptr;
    size_t d = EditDistance(word, name);
    // A name no longer than the distance shares nothing with the word.
    if (d < bestDistance && d < std::strlen(name)) {
      best = name;
      bestDistance = d;
    }
  }
  return best;
}

std::vector<const char*> KeywordNames() {
  std::vector<const char*> names;
  std::set<std::string_view> seen;
  for (const ProfileKeyword* k = ProfileKeywords(); k->keyword != nullptr; ++k) {
    if (seen.insert(k->keyword).second) names.push_back(k->keyword);
  }
  return names;
}

std::vector<const char*> KeyNames() {
  std::vector<const char*> names;
  for (const KeyNameEntry* e = KeyNameTable; e->keyCode != 0; ++e) names.push_back(e->keyName);
  return names;
}

const char* NearestKeyName(std::string_view word) {
  // The long spellings of the modifiers the table's names abbreviate.
  static const struct {
    const char* written;
    const char* name;
  } kModifiers[] = {{"CTRL-", "C-"}, {"CTRL+", "C-"}, {"CTL-", "C-"}, {"C+", "C-"},
                    {"ALT-", "A-"},  {"ALT+", "A-"},  {"A+", "A-"},   {"SHIFT-", "S-"},
                    {"SHIFT+", "S-"}, {"SHFT-", "S-"}, {"S+", "S-"}};
  std::string shortForm(word);
  for (const auto& m : kModifiers) {
    // A bare CTRL- stays as written, since nothing follows the modifier. Only one prefix is
    // replaced: CTRL-ALT-X becomes C-ALT-X.
    if (shortForm.rfind(m.written, 0) == 0 && shortForm.size() > std::strlen(m.written)) {
      shortForm = m.name + shortForm.substr(std::strlen(m.written));
      break;
    }
  }
  std::vector<const char*> names = KeyNames();
  // NearestName gives nullptr for an exact match, yet here that match is the hint itself: CTRL-A
  // yields C-A if the table has it.
  if (shortForm != word) {
    for (const char* name : names) {
      if (shortForm == name) return name;
    }
  }
  return NearestName(shortForm, names);
}

std::vector<const char*> ColourNames() {
  std::vector<const char*> names(kColourNames, kColourNames + kColourCount);
  names.push_back(kReverseName);
  return names;
}

std::vector<const char*> AreaNames() {
  return std::vector<const char*>(kColourAreaNames, kColourAreaNames + colour::kAreaCount);
}

const char* SwitchOpposite(const char* setValue) {
  // The comparison is exact, letter case included.
  static const char* const kPairs[][2] = {{"ON", "OFF"}, {"TRUE", "FALSE"}};
  for (const auto& pair : kPairs) {
    if (std::strcmp(setValue, pair[0]) == 0) return pair[1];
    if (std::strcmp(setValue, pair[1]) == 0) return pair[0];
  }
  return nullptr;
}
