// KeywordIndex: a hash table from keyword text to a small number, built once
// from the keyword tables and then only read.  The hash is taken one
// character at a time (Step), so that a caller can compute it while it reads
// the keyword off the line.
#ifndef COMPILER_KEYWORD_INDEX_H_
#define COMPILER_KEYWORD_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <vector>

class KeywordIndex {
 public:
  static constexpr uint32_t kSeed = 2166136261u;
  static constexpr uint32_t Step(uint32_t hash, unsigned char ch) { return (hash ^ ch) * 16777619u; }
  static uint32_t Hash(const char* text, size_t length);

  // The table grows to stay at most a quarter full.
  KeywordIndex();

  // Adds the keyword with its value.  A keyword that is already there keeps
  // its first value (false is returned): the earlier table wins.
  bool Add(const char* keyword, uint16_t value);

  // The value of the keyword text[0, length) whose Hash is hash, or -1.
  int Find(const char* text, size_t length, uint32_t hash) const;

 private:
  struct Slot {
    const char* keyword = nullptr;
    uint32_t length = 0;
    uint16_t value = 0;
  };
  static constexpr size_t kInitialSlots = 64;
  void Place(const Slot& slot);

  std::vector<Slot> slots_;
  uint32_t mask_ = 0;
  size_t used_ = 0;
};

#endif  // COMPILER_KEYWORD_INDEX_H_
