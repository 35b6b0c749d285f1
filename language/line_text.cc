/*
 * Expands the tabs of a profile line, cuts its comment and upper-cases its letters, keeping no
 * state between calls. Expansion has to come before the cut, which trims only blanks in front of
 * the comment and would leave a tab there.
 */
#include "line_text.h"

#include <cstdint>
#include <cstring>

#include "words.h"

void UpperCase(char* text) {
  for (; *text != '\0'; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
  }
}

void UpperCaseSpan(char* text, size_t n) {
  if constexpr (words::kUsable) {
    char* end = text + n;
    for (; end - text >= 8; text += 8) words::Store(text, words::UpperLetters(words::Load(text)));
    if (text < end) {
      uint64_t w = words::Load(text);
      // With 3 bytes left, the mask covers three bytes of the word, which take the upper-cased
      // form; the other five go back as loaded.
      uint64_t within = words::LowBytes(static_cast<size_t>(end - text));
      words::Store(text, (words::UpperLetters(w) & within) | (w & ~within));
    }
    return;
  }
  for (char* end = text + n; text < end; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
  }
}

size_t CommonExpandTabs(const char* source, char* destination, size_t limit) {
  size_t length = 0;
  destination[0] = '\0';
  const char* rest = source;
  for (const char* tab; (tab = std::strchr(rest, '\t')) != nullptr; rest = tab + 1) {
    // A tab still ahead counts as one character, so the check is repeated after each expansion:
    // 185 letters, a tab and 4 letters pass with 198 of 200, then fail with 204.
    size_t need = std::strlen(rest) + length + 8;
    if (limit < need) return need;
    size_t before = static_cast<size_t>(tab - rest);
    std::memcpy(destination + length, rest, before);
    length += before;
    // Eight blanks reach the next stop from any column, and the NUL below cuts the surplus: from
    // length 3 the line ends at 8.
    std::memset(destination + length, ' ', 8);
    length = (length + 8) / 8 * 8;
    destination[length] = '\0';
  }
  size_t need = std::strlen(rest) + length + 8;
  if (limit < need) return need;
  std::strcpy(destination + length, rest);
  return 0;
}

size_t RemoveComment(char* line) {
  char* comment = line;
  while ((comment = std::strchr(comment, '/')) != nullptr && comment[1] != '*') ++comment;
  if (comment == nullptr) return std::strlen(line);
  // A first double quote before the comment, closed only after it, protects it.
  auto* open = static_cast<char*>(std::memchr(line, '"', static_cast<size_t>(comment - line)));
  if (open != nullptr && std::memchr(open + 1, '"', static_cast<size_t>(comment - open - 1)) == nullptr &&
      std::strchr(comment + 2, '"') != nullptr) {
    return std::strlen(line);
  }
  while (comment > line && comment[-1] == ' ') --comment;
  *comment = '\0';
  return static_cast<size_t>(comment - line);
}

std::string UpperCased(std::string_view text) {
  // UpperCaseSpan reads and writes back the 8 bytes after the text.
  std::string out(text.size() + 8, '\0');
  std::memcpy(out.data(), text.data(), text.size());
  UpperCaseSpan(out.data(), text.size());
  out.resize(text.size());
  return out;
}
