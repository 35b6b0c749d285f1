// LineReader: the lines of an input profile, read a block at a time.
#ifndef LANGUAGE_LINE_READER_H_
#define LANGUAGE_LINE_READER_H_

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>

// One line as read.  The text is writable and ends with a NUL; it stays
// valid until the next line is read.
struct ReadLine {
  char* text = nullptr;
  size_t length = 0;   // characters up to the first NUL, as strlen(text) gives
  bool ended = true;   // false when the rest of a longer physical line follows
  bool tab = false;    // text[0, length) holds a tab
  bool slash = false;  // text[0, length) holds a '/'
  // text[0, length) holds a byte beyond ASCII; told only by a reader asked
  // to watch for them (false otherwise).
  bool wide = false;
  // The column of text[0] in its physical line, from 1: further right for
  // the rest of a longer line, which goes on after the character dropped.
  unsigned long column = 1;
};

class LineReader {
 public:
  static constexpr size_t kBlockSize = 64 * 1024;

  // Reads from in, which stays open and owned by the caller, lines of at
  // most limit characters; watchWide: telling which lines hold a byte
  // beyond ASCII (ReadLine::wide).
  LineReader(std::FILE* in, size_t limit, bool watchWide = false);

  // The next line: at most limit characters up to a newline, then exactly
  // one more character (the newline, or the character after the limit of a
  // longer line).  False at end of input, and when a read fails before the
  // line is complete (the stream's error flag then tells the failure from
  // the end).  A line that lies within the block is handed out where it is,
  // with a NUL written over the character after it; a line that crosses
  // into the next block is put together in a buffer of its own.
  bool Next(ReadLine* line) {
    size_t room = end_ - pos_;
    if (room == 0) return Refill(line);
    const void* newline = std::memchr(block_.get() + pos_, '\n', room < limit_ ? room : limit_);
    if (newline == nullptr) return Long(line);
    line->ended = true;
    Hand(line, static_cast<size_t>(static_cast<const char*>(newline) - block_.get()));
    return true;
  }

 private:
  // The characters a line is told to hold.  Their next places in the block
  // are searched a block at a time rather than in every line.
  // The last, a byte beyond ASCII, is watched only when asked for.
  static constexpr char kWatched[] = {'\0', '\t', '/'};
  static constexpr size_t kWatchedCount = sizeof kWatched + 1;
  static constexpr size_t kWide = kWatchedCount - 1;

  bool Fill();
  // Sets next_[k] to the first place of watched character k from `from` on.
  void Search(size_t k, size_t from);
  // Sets the line's length and what it holds from the watched characters'
  // places, for the line block[start, stop).
  void Tell(ReadLine* line, size_t start, size_t stop);
  // Hands out block[pos_, stop) as the line and moves past the character at
  // stop, which becomes its NUL.
  void Hand(ReadLine* line, size_t stop) {
    size_t start = pos_;
    pos_ = stop + 1;
    line->text = block_.get() + start;
    // (At most: after a fill or a placed line nearest_ is 0, and the line at
    // the block's start may be empty.)
    if (nearest_ <= stop) {
      Tell(line, start, stop);
    } else {
      // Most lines: none of the watched characters before the line's end.
      line->length = stop - start;
      line->tab = false;
      line->slash = false;
      line->wide = false;
    }
    // Written once the line is searched, so that no search finds it.
    block_[stop] = '\0';
  }
  // Next at the end of the block.
  bool Refill(ReadLine* line);
  // Next for a line without a newline among its first limit characters in
  // the block: longer than the limit, or crossing into the next block.
  bool Long(ReadLine* line);
  // A line that does not lie within the block: copied into joined_.
  bool Join(ReadLine* line);
  // Sets the line's column.  Only Tell and Join do: a line handed out
  // without them keeps the column of the line before, so every line of a
  // column other than 1, and the line after it, comes through them.
  void Place(ReadLine* line) {
    line->column = nextColumn_;
    nextColumn_ = line->ended ? 1 : nextColumn_ + limit_ + 1;
    if (line->column != 1 || nextColumn_ != 1) nearest_ = 0;
  }

  std::FILE* in_;
  size_t limit_;
  size_t watched_;  // how many of the watched characters are looked for
  std::unique_ptr<char[]> block_;   // kBlockSize
  std::unique_ptr<char[]> joined_;  // limit + 1
  size_t pos_ = 0;
  size_t end_ = 0;
  // Each watched character's first place at or after where it was last
  // searched from (end_ when there is none).  Searches start at the
  // beginning of a line, after every NUL the reader wrote into the block.
  size_t next_[kWatchedCount] = {};
  // At most the smallest of next_: a line that ends before it holds none
  // of them (0 after a fill, so that the block's first line is told by Tell).
  size_t nearest_ = 0;
  unsigned long nextColumn_ = 1;  // of the next line handed out
};

#endif  // LANGUAGE_LINE_READER_H_
