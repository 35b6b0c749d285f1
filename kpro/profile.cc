/*
 * Splits the bytes of a compiled profile into records and answers questions about where they
 * stand. Profile::Load checks the header, then hands the bytes to a Walker, whose Run goes from
 * the header to the end, skipping fill bytes and asking Frame for the extent of each record.
 * Records are stored in file order, and the lookups At and Containing search by halves because of
 * that. Problems are appended to the caller's list; only those that leave no sure place for the
 * next record end the walk early. All reads go through Bytes, which checks bounds before touching
 * the data.
 */
#include "profile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "coding.h"
#include "format.h"
#include "names.h"

using namespace kformat;

namespace kpro {

// Like the wider reads below, leaves *value as it was when it fails, so a default set by the
// caller survives.
bool Bytes::U8(uint64_t offset, uint8_t* value) const {
  if (!Has(offset, 1)) return false;
  *value = static_cast<uint8_t>(data_[offset]);
  return true;
}

bool Bytes::U16(uint64_t offset, uint16_t* value) const {
  if (!Has(offset, 2)) return false;
  *value = static_cast<uint16_t>(Get16(reinterpret_cast<const uint8_t*>(data_.data() + offset)));
  return true;
}

bool Bytes::U32(uint64_t offset, uint32_t* value) const {
  if (!Has(offset, 4)) return false;
  *value = Get32(reinterpret_cast<const uint8_t*>(data_.data() + offset));
  return true;
}

bool Bytes::I32(uint64_t offset, int32_t* value) const {
  uint32_t raw;
  if (!U32(offset, &raw)) return false;
  *value = static_cast<int32_t>(raw);
  return true;
}

bool Bytes::Text(uint64_t offset, std::string_view* text, uint64_t limit) const {
  if (offset >= data_.size()) return false;
  uint64_t stop = std::min<uint64_t>(limit, data_.size());
  // Keeps the length given to memchr from wrapping round when `limit` lies at or before `offset`.
  if (offset >= stop) return false;
  const void* nul = std::memchr(data_.data() + offset, 0, stop - offset);
  if (nul == nullptr) return false;
  *text = std::string_view(data_.data() + offset,
                           static_cast<const char*>(nul) - (data_.data() + offset));
  return true;
}

std::string_view Bytes::Slice(uint64_t offset, uint64_t count) const {
  // A request for zero bytes gives an empty view too, so a caller cannot tell it from a failure.
  if (!Has(offset, count)) return {};
  return data_.substr(offset, count);
}

bool ResolveRelative(uint32_t holder, int32_t value, uint32_t size, uint32_t* target) {
  // The sum is made in 64 bits so that a large holder or a negative value cannot wrap round into
  // the file.
  int64_t t = static_cast<int64_t>(holder) + value;
  if (t < 0 || t >= static_cast<int64_t>(size)) return false;
  *target = static_cast<uint32_t>(t);
  return true;
}

bool ImagePositionToOffset(uint32_t position, uint32_t size, uint32_t* offset) {
  // The first test must come before the subtraction, which would wrap for a position below the
  // bias. Position 20 gives offset 12, while position 7 is refused.
  if (position < kImageBias || position - kImageBias >= size) return false;
  *offset = position - kImageBias;
  return true;
}

namespace {

// Gives the offset itself when it is already a multiple: 11 becomes 12, and 12 stays 12.
uint32_t AlignUp(uint32_t offset) { return (offset + kAlign - 1) / kAlign * kAlign; }

// Takes an int because Bytes::At gives -1 past the end. The range is tested before the cast, which
// would otherwise turn -1 into 255.
bool IsTag(int byte) { return byte >= kTagList && byte <= kTagEnd && byte != kTagFill && TagName(static_cast<uint8_t>(byte)) != nullptr; }

// Makes one pass over the bytes and appends to lists it does not own, so the bytes and both lists
// must outlive it. The framing helpers set a record's end and give false after reporting why they
// could not.
class Walker {
 public:
  Walker(const Bytes& bytes, std::vector<Record>* records, std::vector<Problem>* problems)
      : b_(bytes), records_(records), problems_(problems) {}

  bool Run();

 private:
  void Report(uint32_t offset, std::string message) {
    problems_->push_back({offset, std::move(message)});
  }
  // Extent of the record at `offset`; false when it cannot be framed.
  bool Frame(uint32_t offset, uint8_t tag, Record* r);
  bool FixedSize(Record* r, uint32_t size);
  bool FilledRecord(Record* r);
  bool TextRecord(Record* r, uint32_t textAt);
  bool ItemList(Record* r);
  bool SizedRecord(Record* r, uint32_t minimum);
  bool LooksLikeRecordAt(uint32_t p);
  // Blames the tag byte and gives false, so a helper can return its result directly. The tag must
  // be one TagName knows, which holds since Frame calls the helpers for known tags only.
  bool Truncated(const Record& r) {
    Report(r.offset, std::string(TagName(r.tag)) + " runs past the end of the file");
    return false;
  }

  const Bytes& b_;
  std::vector<Record>* records_;
  std::vector<Problem>* problems_;
  bool lookAhead_ = true;  // item lists look at what follows them
};

// The size counts from the tag byte, tag included.
bool Walker::FixedSize(Record* r, uint32_t size) {
  r->end = r->deadFrom = r->offset + size;
  if (!b_.Has(r->offset, size)) return Truncated(*r);
  return true;
}

bool Walker::FilledRecord(Record* r) {
  // A tag at 11 has its body at 12 and no fill; a tag at 12 has its body at 16, and bytes 13 to 15
  // must be fill.
  r->body = AlignUp(r->offset + 1);
  for (uint32_t p = r->offset + 1; p < r->body && p < b_.size(); ++p) {
    if (b_.At(p) != kTagFill) {
      Report(p, std::string(TagName(r->tag)) + " has byte " + std::to_string(b_.At(p)) +
                    " where a fill byte 22 belongs");
      // One report per record is enough. Framing goes on, because the place of the body depends on
      // the offset alone and not on what the fill holds.
      break;
    }
  }
  // This record has no length field, just a word of four bytes. With the tag at 13 the body is at
  // 16, and the size is 7.
  if (r->tag == kTagGlobalFlags) return FixedSize(r, r->body + 4 - r->offset);
  uint32_t length;
  if (!b_.U32(r->body, &length)) return Truncated(*r);
  // Added in 64 bits: with the body at 12, a length of 4294967295 would wrap to 15 in 32 bits and
  // could pass for an end inside the file.
  uint64_t end = static_cast<uint64_t>(r->body) + 4 + length;
  if (end > b_.size()) {
    Report(r->body, std::string(TagName(r->tag)) + " length " + std::to_string(length) +
                        " runs past the end of the file");
    return false;
  }
  r->end = r->deadFrom = static_cast<uint32_t>(end);
  return true;
}

// `textAt` lies past any fixed fields between tag and text. These need no check of their own,
// since finding a NUL after them proves they are in the file. A string "ab" with its tag at 11
// ends at 15.
bool Walker::TextRecord(Record* r, uint32_t textAt) {
  std::string_view text;
  if (!b_.Text(textAt, &text)) return Truncated(*r);
  r->end = r->deadFrom = textAt + static_cast<uint32_t>(text.size()) + 1;
  return true;
}

// Whether a record (or the fill before one) can start at `p`: its tag frames
// a record that ends where another one can begin.  Used to tell the record
// after an item list from items the compiler left behind that list's end.
bool Walker::LooksLikeRecordAt(uint32_t p) {
  auto boundary = [this](uint32_t e) {
    return e == b_.size() || IsTag(b_.At(e)) || b_.At(e) == kTagFill;
  };
  int c = b_.At(p);
  if (c == kTagFill) {
    uint32_t q = p;
    while (q < b_.size() && b_.At(q) == kTagFill) ++q;
    // Alignment to 4 never needs more than three fill bytes, and they must lead to a multiple of
    // 4. What follows is no fill byte, so the call below goes one level deep at most.
    if (q - p > 3 || q % kAlign != 0 || q >= b_.size() || b_.At(q) == kTagFill) return false;
    return LooksLikeRecordAt(q);
  }
  if (!IsTag(c)) return false;
  // The end byte counts only as the very last byte; anywhere else it is taken for part of a
  // leftover item.
  if (c == kTagEnd) return p + 1 == b_.size();
  if (IsAlignedTag(static_cast<uint8_t>(c)) && p % kAlign != 0) return false;
  // The trial has its own lists, so a failed guess leaves no trace in the caller's records and
  // problems.
  std::vector<Record> records;
  std::vector<Problem> problems;
  Walker probe(b_, &records, &problems);
  // Without this, a list met in the trial would start trials of its own, and a row of lists would
  // nest them ever deeper.
  probe.lookAhead_ = false;
  Record r;
  // A frame with problems of its own (a wrong fill byte) is no record.
  return probe.Frame(p, static_cast<uint8_t>(c), &r) && problems.empty() && boundary(r.end);
}

// NUL-terminated items ended by an empty item.  The items the compiler left
// behind the empty item (those after a doubled separator, the NUL after a
// trailing comma) are kept with the record, one whole item at a time, until
// a record can start where the next item would.
bool Walker::ItemList(Record* r) {
  uint32_t p = r->offset + 1;
  for (;;) {
    std::string_view item;
    if (!b_.Text(p, &item)) return Truncated(*r);
    p += static_cast<uint32_t>(item.size()) + 1;
    if (item.empty()) break;
  }
  // Readers stop at the empty item, so everything from here to the end is leftover. For "BEGIN,"
  // the tag, the name with its NUL and the empty item take 8 bytes, so this is offset + 8 and the
  // end is offset + 9.
  r->deadFrom = p;
  // Looking ahead from another list, items are kept while they begin with a
  // byte no record begins with.
  auto more = [this](uint32_t at) {
    return lookAhead_ ? !LooksLikeRecordAt(at) : !IsTag(b_.At(at)) && b_.At(at) != kTagFill;
  };
  // Each turn moves on by at least the NUL. Leftover bytes with no NUL after them end the loop
  // without a report, and the walk then tries them as the next record.
  std::string_view item;
  while (p < b_.size() && more(p) && b_.Text(p, &item)) p += static_cast<uint32_t>(item.size()) + 1;
  r->end = p;
  return true;
}

// The size field counts from the tag byte, unlike the length in FilledRecord, which counts only
// what follows it.
bool Walker::SizedRecord(Record* r, uint32_t minimum) {
  uint32_t size;
  if (!b_.U32(r->offset + 4, &size)) return Truncated(*r);
  // Also keeps the walk moving: a size of 0 would put the end at the start, and Run would frame
  // the same record for ever.
  if (size < minimum) {
    Report(r->offset + 4, std::string(TagName(r->tag)) + " size " + std::to_string(size) +
                              " is below its least size " + std::to_string(minimum));
    return false;
  }
  if (!b_.Has(r->offset, size)) {
    Report(r->offset + 4, std::string(TagName(r->tag)) + " size " + std::to_string(size) +
                              " runs past the end of the file");
    return false;
  }
  r->end = r->deadFrom = r->offset + size;
  return true;
}

// Offset and tag are set before any helper runs, as the helpers and their messages use both.
// FilledRecord then replaces the body with the aligned one.
bool Walker::Frame(uint32_t offset, uint8_t tag, Record* r) {
  r->offset = offset;
  r->tag = tag;
  r->body = offset + 1;
  switch (tag) {
    case kTagList: return SizedRecord(r, list::kOverhead);
    case kTagBracketList:
    case kTagTagList:
    case kTagIndentList: return ItemList(r);
    case kTagColour: return FixedSize(r, colour::kRecordSize);
    case kTagTextBlock:
    case kTagDefaultExtList:
    case kTagDiskTable:
    case kTagGlobalFlags:
    case kTagFieldTemplate:
    case kTagNameTable: return FilledRecord(r);
    case kTagExpansion:
    case kTagEnd: return FixedSize(r, 1);
    case kTagExpansionText:
    case kTagString: return TextRecord(r, offset + 1);
    case kTagExtension: return FixedSize(r, kExtensionRecordSize);
    case kTagExtensionKey: return FixedSize(r, extkey::kRecordSize);
    case kTagGlobalSettings: return FixedSize(r, settings::kRecordSize);
    case kTagKey: return TextRecord(r, offset + key::kText);
    case kTagStringKeywords: return FixedSize(r, strings::kRecordSize);
    case kTagStyleWord: return FixedSize(r, style::kRecordSize);
    case kTagXColour: return TextRecord(r, offset + xcolour::kText);
    case kTagMenu: return FixedSize(r, menu::kRecordSize);
    case kTagInputKeywords: return SizedRecord(r, input::kKeywords + 2);
    default:
      Report(offset, "unknown tag " + std::to_string(tag));
      return false;
  }
}

bool Walker::Run() {
  // Where the closing tables stand: image records, then tag 11s, then the
  // name table, then the end byte.
  enum Phase { kImage, kExtensions, kNames, kClosed } phase = kImage;
  uint32_t p = kHeaderSize;
  while (p < b_.size()) {
    int byte = b_.At(p);
    if (byte == kTagFill) {
      uint32_t q = p;
      while (q < b_.size() && b_.At(q) == kTagFill) ++q;
      int next = q < b_.size() ? b_.At(q) : -1;
      // Both halves are needed: five fill bytes from 11 to 15 do end at a multiple of 4, yet
      // alignment would have put one there.
      bool aligned = (q - p) <= 3 && q % kAlign == 0;
      bool beforeAligned = IsAlignedTag(static_cast<uint8_t>(next)) ||
                           next == kTagTextBlock || next == kTagEnd;
      if (next < 0) {
        Report(p, "fill bytes at the end of the file");
        return false;
      }
      if (!aligned || !beforeAligned)
        Report(p, std::to_string(q - p) + " fill byte" + (q - p == 1 ? "" : "s") +
                      " where no alignment puts them");
      // The walk resumes after the run even when it was reported, as the next record's place is
      // known.
      p = q;
      continue;
    }
    Record r;
    if (!Frame(p, static_cast<uint8_t>(byte), &r)) return false;
    if (IsAlignedTag(r.tag) && r.offset % kAlign != 0)
      Report(r.offset, std::string(TagName(r.tag)) + " is not at a multiple of 4");
    switch (r.tag) {
      case kTagExtension:
        if (phase == kImage) phase = kExtensions;
        if (phase != kExtensions) Report(r.offset, "extension record after the extension name table");
        break;
      case kTagNameTable: {
        // A section whose every name was rejected leaves no record to write
        // and a table holding only its closing entry: that pair is sound.
        uint32_t size = 0;
        // If the size cannot be read it stays 0, and the table does not count as empty.
        bool empty = b_.U32(r.offset + names::kSize, &size) && size == kNameEntrySize;
        if (phase == kImage && !empty) Report(r.offset, "extension name table without extension records");
        else if (phase != kExtensions && phase != kImage) Report(r.offset, "second extension name table");
        phase = kNames;
        break;
      }
      case kTagEnd:
        if (r.offset + 1 != b_.size()) Report(r.offset, "end byte 27 before the end of the file");
        else if (r.offset % kAlign != 0) Report(r.offset, "end byte 27 is not at a multiple of 4");
        if (phase == kExtensions) Report(r.offset, "extension records without an extension name table");
        phase = kClosed;
        break;
      default:
        if (phase == kClosed) {
          Report(r.offset, std::string(TagName(r.tag)) + " after the end byte");
        } else if (phase != kImage) {
          Report(r.offset, std::string(TagName(r.tag)) + " among the extension records");
        }
        break;
    }
    // Each record begins where the last ended or after fill, so offsets rise strictly. At and
    // Containing depend on that order.
    records_->push_back(r);
    p = r.end;
  }
  // Also catches a file that ends right after the header. A true result means the walk reached the
  // end, not that no problem was reported.
  if (records_->empty() || records_->back().tag != kTagEnd) {
    Report(b_.size(), "file does not end with the end byte 27");
    return false;
  }
  return true;
}

}  // namespace

bool Profile::Load(std::string_view data, std::vector<Problem>* problems) {
  // Holds a view and no copy, so the caller's data must live as long as this profile is used.
  // Results of an earlier Load are dropped, but `problems` keeps what it had.
  bytes_ = Bytes(data);
  records_.clear();
  version_.clear();
  if (data.size() < kHeaderSize || data.substr(0, kMagicSize) != kMagic) {
    problems->push_back({0, "not a compiled profile: no \"KPRO\" header"});
    return false;
  }
  std::string_view version = data.substr(kMagicSize, kHeaderSize - kMagicSize);
  size_t nul = version.find('\0');
  // Without a NUL the whole field is taken as the version. A wrong version is reported and the
  // walk still goes on.
  version_ = std::string(version.substr(0, nul));
  if (version_ != kVersion || nul != std::strlen(kVersion))
    problems->push_back({kMagicSize, "header version \"" + version_ + "\" is not \"" + kVersion + "\""});
  Walker walker(bytes_, &records_, problems);
  return walker.Run();
}

// Finds the first record not before `offset` and accepts an exact match only. The pointer is good
// until the next Load.
const Record* Profile::At(uint32_t offset) const {
  auto it = std::lower_bound(records_.begin(), records_.end(), offset,
                             [](const Record& r, uint32_t off) { return r.offset < off; });
  if (it == records_.end() || it->offset != offset) return nullptr;
  return &*it;
}

// Finds the first record after `offset` and steps back one. With records at 12 to 14 and at 16,
// offset 13 gives the first, and 15, a fill byte, gives nullptr.
const Record* Profile::Containing(uint32_t offset) const {
  auto it = std::upper_bound(records_.begin(), records_.end(), offset,
                             [](uint32_t off, const Record& r) { return off < r.offset; });
  if (it == records_.begin()) return nullptr;
  --it;
  return offset < it->end ? &*it : nullptr;
}

const Record* Profile::NameTable() const {
  // Searched from the back, as the table stands near the end of the file. If there are several,
  // the last one is given.
  for (auto it = records_.rbegin(); it != records_.rend(); ++it)
    if (it->tag == kTagNameTable) return &*it;
  return nullptr;
}

}  // namespace kpro
