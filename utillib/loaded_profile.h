// The loaded profile as the services may read it: the contents of the first
// ProfileBlock the editor hands over, and not one byte past them.
//
// The editor loads K.PRO as it finds it on disk and makes its pointers (a
// file's menu, style words and field template, the bracket strings) and its
// key commands' offsets from what the file says.  A damaged file can put any
// of them anywhere, and a record near the block's end can run past it.  So
// every record of the profile is looked at through this view: a record that
// does not lie whole inside the block is treated as absent, which is the
// answer each service already gives when the profile has no such record.
//
// Texts are the one kind of pointer the editor may also point at memory of
// its own (a synonym, a comment text, the OpenFile paths): a text outside the
// block is the editor's and is read as it is; a text inside must end inside.
#ifndef UTILLIB_LOADED_PROFILE_H_
#define UTILLIB_LOADED_PROFILE_H_

#include <cstddef>
#include <cstdint>

#include "k2utils.h"

class LoadedProfile {
 public:
  explicit LoadedProfile(const EditorState* state);

  // The first content byte, or nullptr when no profile is loaded.
  const uint8_t* begin() const { return begin_; }
  size_t size() const { return size_; }

  // Whether the n bytes from `p` lie inside the profile.  False for a null
  // pointer and whenever no profile is loaded.
  bool Holds(const void* p, size_t n) const;

  // The record `distance` bytes from `from` (a record inside the profile),
  // when its n bytes lie inside; else nullptr.  Distances of any value are
  // safe: nothing is computed outside the profile.
  uint8_t* Step(const uint8_t* from, int64_t distance, size_t n) const;

  // The text at `offset` from the first content byte, when it ends (with its
  // NUL) inside the profile; else nullptr.
  const char* TextAt(uint64_t offset) const;
  // The text `distance` bytes from `from`, on the same terms.
  const char* TextFrom(const uint8_t* from, int64_t distance) const;

  // A text pointer the editor gives: nullptr stays nullptr; inside the
  // profile it must end there (else nullptr); outside it is the editor's own.
  const char* Text(const char* text) const;

 private:
  // Offset of `p` from the first content byte when `p` lies inside, else -1.
  int64_t OffsetOf(const void* p) const;

  const uint8_t* begin_ = nullptr;
  size_t size_ = 0;
};

#endif  // UTILLIB_LOADED_PROFILE_H_
