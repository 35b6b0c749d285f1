/*
 * Pulls profile texts out of C++ source, such as that of tests. StringLiterals scans the source
 * once and decodes its literals, LooksLikeProfile picks those with a keyword line, and
 * ProfileTexts joins the two steps.
 */
#include "profile_texts.h"

#include <cctype>

namespace ktest {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The string literals of a C++ source; literals separated only by blanks
// and comments form one text.
std::vector<std::string> StringLiterals(const std::string& src) {
  std::vector<std::string> out;
  std::string current;
  bool open = false;  // `current` may still be continued
  size_t i = 0, n = src.size();
  // The open flag, not the text's length, decides, so an empty literal still counts as a text.
  auto flush = [&] {
    if (open) out.push_back(current);
    current.clear();
    open = false;
  };
  while (i < n) {
    char c = src[i];
    // Comments and blanks are skipped without a flush, which lets the literals on either side
    // join.
    if (c == '/' && i + 1 < n && src[i + 1] == '/') {
      while (i < n && src[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
      size_t e = src.find("*/", i + 2);
      i = e == std::string::npos ? n : e + 2;
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++i;
    } else if (c == 'R' && i + 1 < n && src[i + 1] == '"' &&
               (i == 0 || !(std::isalnum(static_cast<unsigned char>(src[i - 1])) || src[i - 1] == '_'))) {
      // The characters between the quote and the parenthesis are the raw string's delimiter and
      // must recur before the closing quote. An unfinished raw string ends the scan.
      size_t paren = src.find('(', i + 2);
      if (paren == std::string::npos) break;
      std::string close = ")" + src.substr(i + 2, paren - i - 2) + "\"";
      size_t e = src.find(close, paren + 1);
      if (e == std::string::npos) break;
      current += src.substr(paren + 1, e - paren - 1);
      open = true;
      i = e + close.size();
    } else if (c == '"') {
      ++i;
      while (i < n && src[i] != '"') {
        if (src[i] == '\\' && i + 1 < n) {
          char e = src[i + 1];
          i += 2;
          switch (e) {
            case 'n': current += '\n'; break;
            case 't': current += '\t'; break;
            case 'r': current += '\r'; break;
            case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
              int v = e - '0';
              // Takes at most two more digits: \101 goes 1, 8, 65 and gives "A".
              for (int k = 0; k < 2 && i < n && src[i] >= '0' && src[i] <= '7'; ++k) v = v * 8 + (src[i++] - '0');
              current += static_cast<char>(v);
              break;
            }
            case 'x': {
              int v = 0;
              while (i < n && HexValue(src[i]) >= 0) v = v * 16 + HexValue(src[i++]);
              current += static_cast<char>(v);
              break;
            }
            // Covers escaped quotes and backslashes, which stand for themselves.
            default: current += e; break;
          }
        } else {
          current += src[i++];
        }
      }
      ++i;
      open = true;
    } else if (c == '\'') {
      // Character constants are stepped over whole, so a quote inside one does not start a string.
      flush();
      ++i;
      while (i < n && src[i] != '\'') i += src[i] == '\\' ? 2 : 1;
      ++i;
    } else {
      // Other code ends the text: literals with a comma between them stay two.
      flush();
      ++i;
    }
  }
  flush();
  return out;
}

// Profile text: a keyword line, that is a "=" with a word before it.
bool LooksLikeProfile(const std::string& s) {
  // Only what precedes the first "=" counts: "TABS = 8" passes, "tabs = A" does not.
  size_t eq = s.find('=');
  if (eq == std::string::npos || s.size() < 4) return false;
  for (size_t i = 0; i < eq; ++i)
    if (std::isupper(static_cast<unsigned char>(s[i]))) return true;
  return false;
}

std::vector<std::string> ProfileTexts(const std::string& source) {
  std::vector<std::string> out;
  for (std::string& s : StringLiterals(source))
    if (LooksLikeProfile(s)) out.push_back(std::move(s));
  return out;
}

}  // namespace ktest
