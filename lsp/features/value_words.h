// The words a keyword takes: after its '=' (switch values, colours and ON,
// cursor sizes, drives, flag words, save options, the extension names for
// BASE_EXTENSION) and before it (screen areas, key names, colours, string
// keyword names).  They come from the compiler's tables.
#ifndef LSP_FEATURES_VALUE_WORDS_H_
#define LSP_FEATURES_VALUE_WORDS_H_

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "dispatch.h"

namespace klsp {

struct ValueWord {
  ValueWord(std::string w, std::string d, std::string doc = "", bool isColour = false, bool check = true,
            size_t from = std::string::npos)
      : word(std::move(w)), detail(std::move(d)), documentation(std::move(doc)), colour(isColour), checked(check),
        replacesFrom(from) {}
  std::string word;
  std::string detail;         // one line: what the word means
  std::string documentation;  // "#rrggbb" for a colour, or empty
  bool colour = false;
  // Offered only when the line written with it compiles without a message
  // (false where a word alone cannot make a whole value: a colour before ON).
  bool checked = true;
  // Where in the value the word replaces from, when that is before the
  // word being typed (the first word of LIGHT GREY); npos: that word.
  size_t replacesFrom = std::string::npos;
};

struct ValueContext {
  const ProfileKeyword* keyword = nullptr;
  std::string before;  // the value as written before the word being typed
  // The extension names defined above the line outside its own section.
  const std::vector<std::pair<std::string, size_t>>& baseNames;
};

std::vector<ValueWord> ValueWords(const ValueContext& context);
std::vector<ValueWord> NameWords(const ProfileKeyword& keyword);

// A text of the tables shown in a reply: bytes beyond ASCII (code page
// 850 in the key table) as \xHH, so the reply stays valid UTF-8.
std::string Printable(const char* text);

}  // namespace klsp

#endif  // LSP_FEATURES_VALUE_WORDS_H_
