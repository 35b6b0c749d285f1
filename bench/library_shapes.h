// Library workloads on the stand-in editor: the file, ring or search path of
// each service at a given size, and the one UtilEntry call that works on it.
#ifndef BENCH_LIBRARY_SHAPES_H_
#define BENCH_LIBRARY_SHAPES_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host.h"

namespace kbench {

class LibraryCase {
 public:
  virtual ~LibraryCase() = default;
  // Builds the editor state for size n in a fresh host.
  virtual void Prepare(size_t n) = 0;
  // Whether Call changes the state so that it must be prepared again.
  virtual bool Consumes() const { return false; }
  // Calls UtilEntry once (directly, not through Host::Call, so that an
  // instruction count can start at UtilEntry).
  int32_t Call();
  khost::Host& host() { return *host_; }

 protected:
  void NewHost();
  uint8_t code_ = 0;
  std::unique_ptr<khost::Host> host_;
};

struct LibraryShape {
  const char* name;
  const char* what;
  const char* sizeUnit;
  size_t benchSize;
  size_t ratioSize;
  std::unique_ptr<LibraryCase> (*make)();
};

const std::vector<LibraryShape>& LibraryShapes();
const LibraryShape* FindLibraryShape(const std::string& name);

}  // namespace kbench

#endif  // BENCH_LIBRARY_SHAPES_H_
