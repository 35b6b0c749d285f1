// ProfileImage: the compiled profile built in memory before it is written.
//
// The image holds the file's bytes from its first byte (the "K" of "KPRO").
// Positions are file offsets; an *image position* (used only by the
// extension name table) is a file offset plus 8.  The buffer is zero-filled
// and nothing is written beyond the write position except the text of an
// open keyword run, so bytes a writer does not set are zero in the file.
//
// File layout:
//   0-10   "KPRO" "2.01.1" NUL
//   11..   records; each starts with a tag byte.  Aligned records stand at a
//          multiple of 4, the skipped bytes filled with 22.
//   ...    fill to 4, extension records (tag 11), name table (tag 13)
//   last   the end byte 27
#ifndef COMPILER_IMAGE_H_
#define COMPILER_IMAGE_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

inline constexpr char kVersion[] = "2.01.1";
inline constexpr uint32_t kHeaderSize = 11;
inline constexpr uint8_t kFillByte = 22;
inline constexpr uint8_t kEndByte = 27;
inline constexpr uint32_t kImagePositionBias = 8;
inline constexpr size_t kImageStep = 60000;

// Record tags.
enum Tag : uint8_t {
  kTagList = 2,
  kTagBrackets = 3,
  kTagColour = 4,
  kTagTextBlock = 5,
  kTagDefaultExt = 6,
  kTagDiskTable = 7,
  kTagExpansion = 9,
  kTagExpansionText = 10,
  kTagExtension = 11,
  kTagExtensionKey = 12,
  kTagNameTable = 13,
  kTagGlobalFlags = 14,
  kTagGlobalSettings = 15,
  kTagKey = 16,
  kTagString = 17,
  kTagStringKeywords = 18,
  kTagStyleWord = 19,
  kTagTagList = 20,
  kTagXColour = 21,
  kTagMenu = 23,
  kTagInputKeywords = 24,
  kTagIndentList = 25,
  kTagFieldTemplate = 26,
};

class ProfileImage {
 public:
  // Allocates the zero-filled buffer and writes the header.  False when
  // memory ran out ("Out of memory" printed).
  bool Create(std::FILE* out);
  bool exists() const { return created_; }

  // Makes sure at least n bytes are free after the write position.
  // False (after "Out of memory") when the image cannot grow.
  bool EnsureSpace(size_t n);

  // Rounds position up to a multiple of 4, filling the skipped bytes with 22.
  uint32_t AlignImage(uint32_t position);
  // Aligns the write position itself and returns it.
  uint32_t AlignWrite() { pos_ = AlignImage(pos_); return pos_; }

  // Appends a string record (17, text, NUL) and returns the offset of the
  // text's first character minus base.
  uint32_t AddString(const char* text, uint32_t base = 0);

  // Appends raw bytes at the write position.
  void Append(const void* bytes, size_t n);
  void AppendByte(uint8_t b) { Append(&b, 1); }

  // Byte access at a file offset.  Pointers are invalidated by growth; the
  // image grows on demand so a write never lands outside the buffer.
  uint8_t* At(uint32_t offset, size_t span = 1);
  void Put8(uint32_t offset, uint32_t v);
  void Put32(uint32_t offset, uint32_t v);
  uint32_t Get32(uint32_t offset) const;
  uint8_t Get8(uint32_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }

  uint32_t pos() const { return pos_; }
  void set_pos(uint32_t p) { pos_ = p; }
  void Advance(uint32_t n) { pos_ += n; }

  const uint8_t* data() const { return bytes_.data(); }
  size_t capacity() const { return bytes_.size(); }

  // Test hook: the image refuses to grow past this many bytes (0: no limit).
  void set_memory_limit(size_t limit) { memory_limit_ = limit; }

  void Release();

 private:
  bool Grow(size_t needed);

  std::vector<uint8_t> bytes_;
  uint32_t pos_ = 0;
  bool created_ = false;
  size_t memory_limit_ = 0;
  std::FILE* out_ = nullptr;
};

#endif  // COMPILER_IMAGE_H_
