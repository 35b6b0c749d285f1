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

#include "message_out.h"
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "coding.h"
#include "format.h"

// The image grows in steps of this many bytes.
inline constexpr size_t kImageStep = 60000;

// The largest compiled profile, in bytes.  Positions between records are
// stored as signed 32-bit distances (the extension records at the end refer
// back to lists anywhere before them), so no byte may stand past offset
// 2^31 - 1: any distance between two bytes then fits.  Unsigned fields (the
// name table's image positions, the string-keyword slots) hold more.
inline constexpr uint32_t kMaxProfileSize = 0x80000000u;

// Thrown by a write that would put a byte at or past the size limit; the
// run stops and writes nothing (RunCompiler catches it).
struct ProfileTooLarge {};

class ProfileImage {
 public:
  // Allocates the zero-filled buffer and writes the header.  False when
  // memory ran out ("Out of memory" printed).
  bool Create(MessageOut* out);
  bool exists() const { return created_; }

  // A hint that about n more bytes will be written: makes room for them in
  // one block now, so that a large profile is not copied as the image
  // grows.  Nothing happens with a memory limit set or when memory is short.
  void Reserve(size_t n);

  // Makes sure at least n bytes are free after the write position, or as
  // many as the size limit leaves (a write past it throws ProfileTooLarge).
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
  uint32_t AddString(std::string_view text, uint32_t base = 0);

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
  // image grows on demand so a write never lands outside the buffer.  A
  // span that would end past the size limit throws ProfileTooLarge (the
  // buffer never grows past the limit, so the quick test covers it).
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
  // Test hook: a smaller size limit than kMaxProfileSize.
  void set_size_limit(uint32_t limit) {
    size_limit_ = limit;
    if (size_ > limit) size_ = limit;
  }
  uint32_t size_limit() const { return size_limit_; }

  void Release();

 private:
  bool Grow(size_t needed);
  // EnsureSpace when the buffer is too small.
  bool MakeSpace(size_t n);
  // At when the span lies beyond the buffer: grows it, or throws
  // ProfileTooLarge past the size limit and bad_alloc without memory.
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
  uint32_t size_limit_ = kMaxProfileSize;
  MessageOut* out_ = nullptr;
};

#endif  // COMPILER_IMAGE_H_
