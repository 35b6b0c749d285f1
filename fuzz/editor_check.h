// What a library call may change in the editor's records.  A snapshot taken
// before UtilEntry is compared with the records afterwards; everything the
// library must not write (everything but the fields each function code owns)
// has to be as it was, and every entry must have been called with the fixed
// arguments the editor expects.
#ifndef FUZZ_EDITOR_CHECK_H_
#define FUZZ_EDITOR_CHECK_H_

#include <cstdint>
#include <string>
#include <vector>

#include "host.h"

namespace kfuzz {

class EditorSnapshot {
 public:
  // `files`: every FileRecord of the ring, in the order the host added them.
  EditorSnapshot(khost::Host& host, const std::vector<FileRecord*>& files);

  // Aborts with a description when the records changed in a way `code` may
  // not change them, or an entry was called with a wrong fixed argument.
  void Verify(khost::Host& host, uint8_t code) const;

 private:
  struct LineCopy {
    LineRecord record;
    std::string text;
  };
  struct FileCopy {
    FileRecord* file;
    FileRecord record;
    std::vector<LineCopy> lines;
  };
  UtilParams params_;
  EditorState state_;
  std::vector<KeyDefinition> keys_;
  std::string profile_;
  uint8_t redraw_;
  std::vector<FileCopy> files_;
  size_t callsBefore_;
};

// Fills the block as the editor does for `code` (argument, current line),
// takes the snapshot, calls UtilEntry and verifies the records.
int32_t CheckedCall(khost::Host& host, const std::vector<FileRecord*>& files, uint8_t code,
                    const char* argument);

}  // namespace kfuzz

#endif  // FUZZ_EDITOR_CHECK_H_
