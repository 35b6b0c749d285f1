// The document's lines as the compiler reads them: for each line its
// keyword, the name some keywords take before the '=' (COLOUR's area, KEY's
// key), the '=' and the value, with byte positions in the document's line;
// and the sections (EXTENSION and FILE_PATTERN lines) with the names they
// define.  The reading uses the compiler's own rules (tab expansion and the
// line limit of LineState, RemoveComment, the keyword index), so that what
// the server shows is what the compiler sees.
#ifndef LSP_FEATURES_PROFILE_READING_H_
#define LSP_FEATURES_PROFILE_READING_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch.h"
#include "reference_entries.h"
#include "document.h"
#include "line_text.h"

namespace klsp {

// A part of a line: bytes [start, end) of the document's line.
struct Piece {
  size_t start = 0;
  size_t end = 0;
  bool empty() const { return start == end; }
};

struct ProfileLine {
  enum Kind {
    kBlank,     // nothing but blanks (or a comment)
    kComment,   // the first word begins with '*'
    kTooLong,   // the compiler reports the line as too long and skips it
    kUnknown,   // a first word that is no keyword
    kKeyword,
  };
  Kind kind = kBlank;
  const ProfileKeyword* keyword = nullptr;
  Piece word;                 // the first word as written
  Piece name;                 // the name before the '=' of a keyword that takes one
  size_t equals = std::string::npos;  // the '=' after the keyword (and name)
  Piece value;                // after the '=' and its blanks, up to the comment
  bool tab = false;           // the line holds a tab
  int section = -1;           // the section the line stands in; -1: the global part
};

// An extension name as a section defines it: upper-cased, a ".", ".*"
// ending dropped, as the compiler keeps it; where the line writes it.
struct SectionName {
  std::string name;
  Piece word;       // the name's characters in the line (without ".", ".*")
};

struct ProfileSection {
  size_t line = 0;       // the EXTENSION or FILE_PATTERN line
  size_t lastLine = 0;   // its last line that is not blank (the line itself at least)
  bool allExtensions = false;  // EXTENSION = *
  std::vector<SectionName> names;
};

struct ProfileReading {
  std::vector<ProfileLine> lines;  // one per line of the document
  std::vector<ProfileSection> sections;
};

// Reads the first `lines` lines of the document (all of them by default).
ProfileReading ReadProfileLines(const Document& doc, size_t lines = SIZE_MAX);

// Whether the keyword takes a name before its '=' (COLOUR, X-COLOUR, KEY,
// STRING, SYNONYM, FONT).
bool TakesName(const ProfileKeyword& keyword);

// The text of a piece of line `line`.
inline std::string_view PieceText(const Document& doc, size_t line, Piece piece) {
  return doc.Line(line).substr(piece.start, piece.end - piece.start);
}

// Whether the text is valid UTF-8 (a reply's JSON must be).
bool ValidUtf8(std::string_view text);
// The text for a reply: each byte of an invalid sequence as U+FFFD.
std::string DisplayText(std::string_view text);

// The keyword's entry of the reference, or nullptr (reference_entries.h).
const ::KeywordEntry* EntryOf(const ProfileKeyword& keyword);

}  // namespace klsp

#endif  // LSP_FEATURES_PROFILE_READING_H_
