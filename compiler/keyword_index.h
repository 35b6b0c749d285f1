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

  // The value of the padded text of `length` characters, or -1.
  int Find(const char* padded, size_t length) const { return Find(padded, length, Hash(padded, length)); }
  // The same with the text's hash already known.
  int Find(const char* padded, size_t length, uint32_t hash) const {
    size_t words = WordsOf(length);
    for (uint32_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (!s.used) return -1;
      if (s.length != length) continue;
      const uint64_t* w = words_.data() + s.words;
      size_t n = 0;
      while (n < words && w[n] == WordAt(padded, n)) ++n;
      if (n == words) return s.value;
    }
  }

 private:
  static size_t WordsOf(size_t length) { return (length + 7) / 8; }
  static uint64_t WordAt(const char* padded, size_t i) {
    uint64_t w;
    std::memcpy(&w, padded + 8 * i, sizeof w);
    return w;
  }

  struct Slot {
    uint32_t length = 0;
    uint32_t words = 0;  // first word of the keyword's padded text in words_
    uint16_t value = 0;
    bool used = false;
  };
  static constexpr size_t kInitialSlots = 64;
  void Place(const Slot& slot);

  std::vector<Slot> slots_;
  std::vector<uint64_t> words_;  // the keywords' padded texts
  uint32_t mask_ = 0;
  size_t used_ = 0;
};

#endif  // COMPILER_KEYWORD_INDEX_H_
