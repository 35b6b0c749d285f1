// Value parsers shared by the compiler's handlers: colours, save options
// and field templates (the line's text rules are in line_text.h).
#ifndef COMPILER_KCOMMON_H_
#define COMPILER_KCOMMON_H_

#include <cstddef>
#include <cstdint>

#include "line_text.h"
#include "vocabulary.h"

// --- Colours ---------------------------------------------------------------

// A colour name of the profile (format/vocabulary.h): one of the 16 colours
// by number, or REVERSE.  The attribute byte takes the foreground in its low
// half and the background in its high half; REVERSE is 255 in both.
inline constexpr uint8_t kReverseColour = 16;
struct ColourEntry {
  const char* name;
  uint8_t number;  // 0-15, or kReverseColour
  uint8_t foreground() const { return number == kReverseColour ? 255 : number; }
  uint8_t background() const { return number == kReverseColour ? 255 : static_cast<uint8_t>(number << 4); }
};

// The colour whose name is a prefix of text, or nullptr.  No name is a
// prefix of another, so at most one matches.
const ColourEntry* MatchColour(const char* text);

// Marks a foreground or background that CommonColour did not read.
inline constexpr uint8_t kColourNotRead = 238;

// Reads one colour name at *position: skips blanks, finds the first entry
// whose name is a prefix of the text there and moves *position past the
// name and the rest of its word.  nullptr at the end of the text, or when no
// name matches (*position then rests on the word).
const ColourEntry* GetColour(const char** position);

// Reads "foreground [... ON background]" (or REVERSE alone).  Both outputs
// start as kColourNotRead.  Returns the position where reading stopped.
const char* CommonColour(const char* text, uint8_t* foreground, uint8_t* background);

// --- Save options ------------------------------------------------------------

// The save option bits (kSave*) are in format/vocabulary.h.
struct SaveOption {
  const char* name;
  uint32_t length;  // characters compared
  uint32_t set;
  uint32_t clear;
};

// The eight save options in the order they are tried, ended by an entry
// whose name is nullptr.
extern const SaveOption SaveOptionTable[];

// Applies every "/option" word of text to flags, in order, and returns the
// result.  Options match on their table length, letters in either case;
// double-quoted words, other words and unknown options are skipped.
uint32_t CommonSaveFlags(uint32_t flags, const char* text);

// --- Field templates ---------------------------------------------------------

inline constexpr uint16_t kFieldKindUnprotected = 0xFFFD;  // U
inline constexpr uint16_t kFieldKindProtected = 0xFFFE;    // P
inline constexpr uint16_t kFieldEnd = 0xFFFF;              // column of the end entry

struct FieldEntry {
  uint16_t column;  // the column written, less 1
  uint16_t kind;
};

// Parses "column kind column kind ..." (kind U or P) into entries and
// returns the end entry (column kFieldEnd), or nullptr when the text is not
// a valid template.  A column of 0 is not valid (columns count from 1).
// An empty text writes nothing and returns entries.  capacity is the number
// of entries the array holds, the end entry included; a template that needs
// more also gives nullptr, with *overflow set (when overflow is given).
FieldEntry* CommonFields(const char* text, FieldEntry* entries, size_t capacity,
                         bool* overflow = nullptr);

#endif  // COMPILER_KCOMMON_H_
