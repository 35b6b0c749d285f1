// KeywordIndex: a hash table from keyword text to a small number, built once
// from the keyword tables and then only read.  Keywords are hashed and
// compared eight characters at a time: a text looked up must be followed by
// zero bytes up to the next multiple of 8 (a padded text).
#ifndef COMPILER_KEYWORD_INDEX_H_
#define COMPILER_KEYWORD_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class KeywordIndex {
 public:
  // The hash of a padded text of `length` characters: its words folded in
  // order (Fold), then the length (Finish), so that a scan can hash a text
  // as it goes.
  static uint64_t Fold(uint64_t hash, uint64_t word) {
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDu;
    return hash ^ (hash >> 32);
  }
  static uint32_t Finish(uint64_t hash, size_t length) {
    return static_cast<uint32_t>(((hash ^ length) * 0x9E3779B97F4A7C15u) >> 32);
  }
  static uint32_t Hash(const char* padded, size_t length) {
    uint64_t hash = 0;
    for (size_t i = 0; i < WordsOf(length); ++i) hash = Fold(hash, WordAt(padded, i));
    return Finish(hash, length);
  }

  KeywordIndex();

  // Adds the keyword with its value.  A keyword that is already there keeps
  // its first value (false is returned): the earlier table wins.
  bool Add(const char* keyword, uint16_t value);

  // The value of the padded text of `length` characters, or -1.  A text
  // of no characters is never found.
  int Find(const char* padded, size_t length) const { return Find(padded, length, Hash(padded, length)); }
  // The same with the text's hash already known.
  int Find(const char* padded, size_t length, uint32_t hash) const {
    uint64_t head = WordAt(padded, 0);
    for (uint32_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.length == 0) return -1;
      if (s.length == length && s.head == head && (length <= 8 || TailEquals(s, padded))) return s.value;
    }
  }

 private:
  static size_t WordsOf(size_t length) { return (length + 7) / 8; }
  static uint64_t WordAt(const char* padded, size_t i) {
    uint64_t w;
    std::memcpy(&w, padded + 8 * i, sizeof w);
    return w;
  }

  // A keyword's first word is kept in its slot, the words after it (for a
  // keyword of more than 8 characters) in tails_.
  struct Slot {
    uint64_t head = 0;
    uint32_t length = 0;  // 0: a free slot
    uint32_t tail = 0;    // the keyword's second word in tails_
    uint16_t value = 0;
  };
  bool TailEquals(const Slot& s, const char* padded) const {
    const uint64_t* w = tails_.data() + s.tail;
    for (size_t n = 1; n < WordsOf(s.length); ++n) {
      if (w[n - 1] != WordAt(padded, n)) return false;
    }
    return true;
  }
  static constexpr size_t kInitialSlots = 64;
  void Place(const Slot& slot, uint32_t hash);

  std::vector<Slot> slots_;
  std::vector<uint32_t> hashes_;  // of each slot's keyword, for growing
  std::vector<uint64_t> tails_;
  uint32_t mask_ = 0;
  size_t used_ = 0;
};

#endif  // COMPILER_KEYWORD_INDEX_H_
