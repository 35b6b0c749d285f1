// ProfileImage: the compiled profile built in memory before it is written.
//
// The image holds the file's bytes from its first byte (the "K" of "KPRO").
// Positions are file offsets; an *image position* (used only by the
// extension name table) is a file offset plus 8.  The buffer is zero-filled
// and nothing is written beyond the write position except the text of an
// open keyword run, so bytes a writer does not set are zero in the file.
//
// The file's layout is described in format/format.h and format/layout.md.
#ifndef COMPILER_IMAGE_H_
#define COMPILER_IMAGE_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "coding.h"
#include "format.h"

// The image grows in steps of this many bytes.
inline constexpr size_t kImageStep = 60000;

class ProfileImage {
 public:
  // Allocates the zero-filled buffer and writes the header.  False when
  // memory ran out ("Out of memory" printed).
  bool Create(std::FILE* out);
  bool exists() const { return created_; }

  // A hint that about n more bytes will be written: makes room for them in
  // one block now, so that a large profile is not copied as the image
  // grows.  Nothing happens with a memory limit set or when memory is short.
  void Reserve(size_t n);

  // Makes sure at least n bytes are free after the write position.
  // False (after "Out of memory") when the image cannot grow.
  bool EnsureSpace(size_t n) { return static_cast<size_t>(pos_) + n <= size_ || MakeSpace(n); }

  // Rounds position up to a multiple of 4, filling the skipped bytes with 22.
  uint32_t AlignImage(uint32_t position) {
    while (position % 4 != 0) *At(position++) = kformat::kTagFill;
    return position;
  }
  // Aligns the write position itself and returns it.
  uint32_t AlignWrite() { pos_ = AlignImage(pos_); return pos_; }

  // Appends a string record (17, text, NUL) and returns the offset of the
  // text's first character minus base.
  uint32_t AddString(const char* text, uint32_t base = 0);

  // Appends raw bytes at the write position.
  void Append(const void* bytes, size_t n) {
    if (n == 0) return;
    std::memcpy(At(pos_, n), bytes, n);
    pos_ += static_cast<uint32_t>(n);
  }
  void AppendByte(uint8_t b) {
    *At(pos_) = b;
    ++pos_;
  }

  // Byte access at a file offset.  Pointers are invalidated by growth; the
  // image grows on demand so a write never lands outside the buffer.
  uint8_t* At(uint32_t offset, size_t span = 1) {
    if (static_cast<size_t>(offset) + span <= size_) return bytes_.get() + offset;
    return GrowFor(offset, span);
  }
  void Put8(uint32_t offset, uint32_t v) { kformat::Put8(At(offset), v); }
  void Put32(uint32_t offset, uint32_t v) { kformat::Put32(At(offset, 4), v); }
  uint32_t Get32(uint32_t offset) const {
    return static_cast<size_t>(offset) + 4 > size_ ? 0 : kformat::Get32(bytes_.get() + offset);
  }
  uint8_t Get8(uint32_t offset) const { return offset < size_ ? bytes_[offset] : 0; }

  uint32_t pos() const { return pos_; }
  void set_pos(uint32_t p) { pos_ = p; }
  void Advance(uint32_t n) { pos_ += n; }

  const uint8_t* data() const { return bytes_.get(); }
  size_t capacity() const { return size_; }

  // Test hook: the image refuses to grow past this many bytes (0: no limit).
  void set_memory_limit(size_t limit) { memory_limit_ = limit; }

  void Release();

 private:
  bool Grow(size_t needed);
  // EnsureSpace when the buffer is too small.
  bool MakeSpace(size_t n);
  // At when the span lies beyond the buffer: grows it, or throws bad_alloc.
  uint8_t* GrowFor(uint32_t offset, size_t span);

  // Zero-filled by calloc: the fresh pages of a large block need no filling.
  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint8_t[], Free> bytes_;
  size_t size_ = 0;
  uint32_t pos_ = 0;
  bool created_ = false;
  size_t memory_limit_ = 0;
  std::FILE* out_ = nullptr;
};

#endif  // COMPILER_IMAGE_H_
