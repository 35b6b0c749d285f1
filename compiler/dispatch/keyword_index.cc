/*
 * Fills the hash table that Find reads. Add pads the keyword with zeros, turns away empty and
 * repeated ones, and lets Place put it in the first free slot from its hash onward. The slot count
 * stays a power of two, because mask_ picks the slot.
 */
#include "keyword_index.h"

#include <cstring>

KeywordIndex::KeywordIndex() : slots_(kInitialSlots), hashes_(kInitialSlots), mask_(kInitialSlots - 1) {}

void KeywordIndex::Place(const Slot& slot, uint32_t hash) {
  uint32_t i = hash & mask_;
  while (slots_[i].length != 0) i = (i + 1) & mask_;
  slots_[i] = slot;
  hashes_[i] = hash;
}

bool KeywordIndex::Add(const char* keyword, uint16_t value) {
  size_t length = std::strlen(keyword);
  if (length == 0) return false;
  std::vector<uint64_t> padded(WordsOf(length) + 1, 0);
  std::memcpy(padded.data(), keyword, length);
  const char* text = reinterpret_cast<const char*>(padded.data());
  if (Find(text, length) >= 0) return false;
  // At most a quarter of the slots are used: with 64 slots, the 17th keyword doubles them to 128.
  // The free slots are what end the probing in Find and Place.
  if (4 * (used_ + 1) > slots_.size()) {
    std::vector<Slot> oldSlots(2 * slots_.size());
    std::vector<uint32_t> oldHashes(oldSlots.size());
    oldSlots.swap(slots_);
    oldHashes.swap(hashes_);
    mask_ = static_cast<uint32_t>(slots_.size() - 1);
    for (size_t i = 0; i < oldSlots.size(); ++i) {
      if (oldSlots[i].length != 0) Place(oldSlots[i], oldHashes[i]);
    }
  }
  Slot slot{padded[0], static_cast<uint32_t>(length), static_cast<uint32_t>(tails_.size()), value};
  tails_.insert(tails_.end(), padded.begin() + 1, padded.begin() + static_cast<std::ptrdiff_t>(WordsOf(length)));
  Place(slot, Hash(text, length));
  ++used_;
  return true;
}
