// Scratch folders for tests and fuzzers: each a fresh folder of its own,
// removed with everything in it when it goes.
#ifndef COMPILER_TESTING_SCRATCH_DIR_H_
#define COMPILER_TESTING_SCRATCH_DIR_H_

#include <filesystem>
#include <string>

namespace ktest {

class ScratchDir {
 public:
  // Under TMPDIR (/tmp when unset); kMemory prefers /dev/shm where there is
  // one (the output step syncs what it writes) unless KPROFILE_TEST_TMPDIR
  // names a folder.  With anyUser, every user may work in it.  path() is
  // empty when no folder could be made.
  enum class Where { kTemporary, kMemory };
  explicit ScratchDir(bool anyUser = false, Where where = Where::kTemporary);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A fresh folder inside this one, which goes with it ("" when none can be made).
  std::string NewFolder(const char* prefix = "run") const;

 private:
  std::filesystem::path path_;
};

// The process's own scratch folder, made on first use and removed when the
// process ends.
const ScratchDir& ProcessScratch();

}  // namespace ktest

#endif  // COMPILER_TESTING_SCRATCH_DIR_H_
