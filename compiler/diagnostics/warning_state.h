// The state the warnings of -W keep from line to line (warnings.cc and the
// files of its checks).
#ifndef COMPILER_WARNING_STATE_H_
#define COMPILER_WARNING_STATE_H_

#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "compiler.h"
#include "warning_line.h"

// Where each key of each key map was bound last: the key map is the
// section's (nullptr: the global map).  A table of its own rather than a
// std::unordered_map: KEY lines are the lines a profile has most of, and
// one probe of open addressing over a power of two of slots (a code of 0:
// free; codes are never 0) is the cheapest lookup.
class KeyPlaces {
 public:
  struct Slot {
    const ExtensionEntry* section = nullptr;
    uint32_t code = 0;
    Place place;
    // The decimal digits of place.line once a warning has printed them
    // (the next warning about the key names the line again); 0: not yet.
    uint8_t digitCount = 0;
    char digits[TextBuffer::kNumberRoom] = {};
  };
  // The slot of the key, and whether it was free (then it holds the key,
  // and the caller sets its place).
  std::pair<Slot*, bool> Find(const ExtensionEntry* section, uint32_t code) {
    if (count_ >= growAt_) Grow();
    Slot* slot = Probe(section, code);
    if (slot->code != 0) return {slot, false};
    slot->section = section;
    slot->code = code;
    ++count_;
    return {slot, true};
  }

 private:
  Slot* Probe(const ExtensionEntry* section, uint32_t code) {
    uint64_t mixed = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(section)) << 9 ^ code) * 0x9E3779B97F4A7C15ull;
    for (size_t i = static_cast<size_t>(mixed >> 40) & mask_;; i = (i + 1) & mask_) {
      Slot& slot = first_[i];
      if (slot.code == 0 || (slot.code == code && slot.section == section)) return &slot;
    }
  }
  void Grow() {
    std::vector<Slot> old(slots_.empty() ? 64 : 2 * slots_.size());
    old.swap(slots_);
    first_ = slots_.data();
    mask_ = slots_.size() - 1;
    growAt_ = slots_.size() / 2;  // at most half the slots taken
    for (const Slot& s : old) {
      if (s.code != 0) *Probe(s.section, s.code) = s;
    }
  }
  std::vector<Slot> slots_;
  Slot* first_ = nullptr;  // slots_.data()
  size_t mask_ = 0;        // slots_.size() - 1
  size_t growAt_ = 0;      // the count at which the table doubles
  size_t count_ = 0;
};

// The decimal digits of the line number a warning printed last, counted up
// for the next: the lines that warn are mostly one after another.
class LineDigits {
 public:
  // Writes the number's digits into room of kNumberRoom + 4 bytes.
  char* Put(char* to, unsigned long number) {
    if (number != number_) Count(number);
    std::memcpy(to, digits_, sizeof digits_);
    return to + length_;
  }

 private:
  void Count(unsigned long number) {
    size_t i = length_;
    if (number == number_ + 1 && length_ != 0) {
      while (i > 0 && digits_[i - 1] == '9') digits_[--i] = '0';
    }
    if (i == 0 || number != number_ + 1) {
      length_ = static_cast<size_t>(TextBuffer::PutNumber(digits_, number) - digits_);
    } else {
      ++digits_[i - 1];
    }
    number_ = number;
  }
  unsigned long number_ = 0;
  size_t length_ = 0;  // 0: none yet
  char digits_[TextBuffer::kNumberRoom + 4] = {};
};

struct WarningState {
  // The rest of a line is read in scratch.line; scratch.copy holds the
  // line as ProcessLine was given it, and expanded the line before its
  // comment was cut (when one was).
  LineState scratch;
  char expanded[LineState::kBufferSize] = {};
  // The input file names, kept for the places the warnings remember.
  std::deque<std::string> files;
  const char* lastGiven = nullptr;  // the name as the driver gave it last
  const char* lastFile = nullptr;   // its kept copy
  size_t lastFileLength = 0;
  // The current section: where it began and how many of its lines applied.
  const ExtensionEntry* section = nullptr;
  Place sectionPlace;
  std::string sectionLine;  // "EXTENSION = C H"
  unsigned long sectionApplied = 0;
  bool sharedChainWarned = false;
  // The first key of the section's chain when a KEY line of the section
  // started it (no other record can share it), and the one last found
  // shared with no other extension.
  uint32_t ownHead = 0;
  uint32_t checkedHead = 0;
  uint32_t headBefore = 0;  // of the current line
  uint32_t posBefore = 0;   // the image's write position before the current line
  size_t snapshotUsed = LineState::kBufferSize;  // bytes of scratch.copy that may be other than zero
  // KEY lines so far, by key map and key code; COLOUR lines by area.
  KeyPlaces keys;
  LineDigits lineDigits;  // of the KEY warnings' second place
  std::vector<Place> colours = std::vector<Place>(kformat::colour::kAreaCount);
  // The last unknown keyword's token as written, and its hint.
  std::string lastUnknown;
  const char* lastUnknownHint = nullptr;
  bool haveUnknown = false;
  // The texts of the warnings made most often, and the printed line, built
  // again in the same buffers.
  TextBuffer text;
  TextBuffer out;
  unsigned long column = 0;  // of the word of the warning or hint being written
};

// The hints to the names a reported line got wrong (warning_hints.cc).
void Hints(Compiler& c, WarningState& w, const Line& line);

#endif  // COMPILER_WARNING_STATE_H_
