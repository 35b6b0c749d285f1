/*
 * Fills an open-addressing table: Add copies the keyword into zero-padded words, rejects it if
 * Find already knows it, grows the slots when needed and lets Place probe for a free one.
 */
#include "keyword_index.h"

#include <cstring>

KeywordIndex::KeywordIndex() : slots_(kInitialSlots), mask_(kInitialSlots - 1) {}

void KeywordIndex::Place(const Slot& slot) {
  const char* text = reinterpret_cast<const char*>(words_.data() + slot.words);
  uint32_t i = Hash(text, slot.length) & mask_;
  while (slots_[i].used) i = (i + 1) & mask_;
  slots_[i] = slot;
}

bool KeywordIndex::Add(const char* keyword, uint16_t value) {
  size_t length = std::strlen(keyword);
  std::vector<uint64_t> padded(WordsOf(length) + 1, 0);
  std::memcpy(padded.data(), keyword, length);
  if (Find(reinterpret_cast<const char*>(padded.data()), length) >= 0) return false;
  // At most a quarter of the slots are used, so probing in Find and Place always meets a free one;
  // with 64 slots the 17th keyword doubles them.
  if (4 * (used_ + 1) > slots_.size()) {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    mask_ = static_cast<uint32_t>(slots_.size() - 1);
    for (const Slot& s : old) {
      if (s.used) Place(s);
    }
  }
  Slot slot{static_cast<uint32_t>(length), static_cast<uint32_t>(words_.size()), value, true};
  words_.insert(words_.end(), padded.begin(), padded.begin() + static_cast<std::ptrdiff_t>(WordsOf(length)));
  Place(slot);
  ++used_;
  return true;
}
