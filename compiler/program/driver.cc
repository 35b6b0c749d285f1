#include "driver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "compiler.h"
#include "dispatch.h"
#include "handlers.h"
#include "kcommon.h"
#include "leftovers.h"
#include "line_reader.h"
#include "section_lists.h"
#include "sections.h"
#include "warnings.h"

using namespace kformat;

namespace {

constexpr size_t kSpacePerLine = 3000;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The path a write must replace: K.PRO itself, or the file it links to.
std::string ResolveTarget(const std::string& path) {
  std::string target = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    char link[PATH_MAX];
    ssize_t n = readlink(target.c_str(), link, sizeof link - 1);
    if (n < 0) break;
    link[n] = '\0';
    if (link[0] == '/') {
      target = link;
    } else {
      size_t slash = target.rfind('/');
      target = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + link;
    }
  }
  return target;
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The image ready for the next input: created, or its end byte taken back.
bool StartInput(Compiler& c) {
  if (!c.image.exists()) {
    c.endMarkerWritten = false;
    return c.image.Create(&c.out);
  }
  if (c.endMarkerWritten) {
    c.image.set_pos(c.image.pos() - 1);
    c.endMarkerWritten = false;
  }
  return true;
}

int ReadLines(Compiler& c, const char* fileName, std::FILE* in);

}  // namespace

int ReadProfile(Compiler& c, const char* fileName) {
  c.Message("%s", "");
  c.Message("  Reading input profile %s", fileName);
  if (!StartInput(c)) return 0;
  File in(std::fopen(fileName, "r"));
  if (!in) {
    c.Message("Unable to find input file %s.", fileName);
    return 0;
  }
  // The compiled profile is about as large as the profile read.
  struct stat input;
  if (fstat(fileno(in.get()), &input) == 0 && S_ISREG(input.st_mode)) {
    c.image.Reserve(static_cast<size_t>(input.st_size));
  }
  int result = ReadLines(c, fileName, in.get());
  c.out.WriteHeld();  // what a file's lines held back is printed at its end
  return result;
}

int ReadProfileFrom(Compiler& c, const char* fileName, std::FILE* in) {
  c.Message("%s", "");
  c.Message("  Reading input profile %s", fileName);
  if (!StartInput(c)) return 0;
  int result = ReadLines(c, fileName, in);
  c.out.WriteHeld();
  return result;
}

namespace {

int ReadLines(Compiler& c, const char* fileName, std::FILE* in) {
  LineState& l = c.line;
  unsigned long physicalLine = 1;
  unsigned long lastReported = 0;  // both pieces of an over-long line count once
  LineReader reader(in, LineState::kMaxLine, c.warnings);
  ReadLine raw;
  // The loaded line's columns count from where the reader says it starts.
  struct ColumnsFrom {
    LineState& l;
    ~ColumnsFrom() { l.firstColumn = nullptr; }
  } columns{l};
  l.firstColumn = &raw.column;
  while (reader.Next(&raw)) {
    unsigned long lineNumber = physicalLine;
    if (raw.ended) ++physicalLine;
    if (!c.image.EnsureSpace(kSpacePerLine)) return 0;
    size_t length = raw.length;
    if (length == 0) continue;
    if (raw.text[length - 1] == '\r') raw.text[--length] = '\0';
    c.where = {fileName, lineNumber, false};
    if (!l.Load(raw.text, length, raw.tab)) {
      c.Message("ERROR:  Input line is too long!");
      c.MessageMore("  %s", raw.text);
    } else if (c.warnings) {
      CompileLineWithWarnings(c, raw);
    } else {
      // Without a '/' there is no comment to cut.
      if (raw.slash) l.CutComment();
      ProcessLine(c);
    }
    if (c.where.reported && lineNumber != lastReported) {
      ++c.reportedLines;
      lastReported = lineNumber;
    }
    c.where = {};
  }
  if (std::ferror(in)) {
    // Not the end of the file (a directory fails at its first read): the
    // file was not read, whatever its lines gave so far.
    c.Message("Unable to find input file %s.", fileName);
    return 0;
  }
  CloseKeywordRun(c, 0);
  CloseKeywordRun(c, 1);
  FinishExtension(c);
  c.image.AppendByte(kTagEnd);
  c.endMarkerWritten = true;
  c.Message("  %s has been successfully processed", fileName);
  c.Message("%s", "");
  return 1;
}

// One piece of the file as it is written.
struct Part {
  const uint8_t* data;
  size_t size;
};

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Writes every part in order; whileWriting (a test hook) runs after the first.
bool WriteParts(int fd, const std::vector<Part>& parts, void (*whileWriting)()) {
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!WriteAll(fd, parts[i].data, parts[i].size)) return false;
    if (i == 0 && whileWriting != nullptr) whileWriting();
  }
  return true;
}

struct FdCloser {
  int fd;
  ~FdCloser() {
    if (fd >= 0) close(fd);
  }
};

enum class Outcome { kWritten, kOpenFailed, kWriteFailed };
struct FileResult {
  Outcome outcome;
  int error;
};

// A file that exists and is not a regular one (a FIFO, a device), or a
// regular one that cannot be replaced, is written through the open target as
// a direct open for writing would: a regular file is truncated first.
FileResult WriteInPlace(int fd, bool regular, const std::vector<Part>& parts, void (*whileWriting)()) {
  errno = 0;
  bool ok = !regular || ftruncate(fd, 0) == 0;
  if (ok) ok = WriteParts(fd, parts, whileWriting);
  if (ok && regular) ok = fsync(fd) == 0;
  return {ok ? Outcome::kWritten : Outcome::kWriteFailed, ok ? 0 : errno};
}

// A name beside the target for a temporary file: ".NAME." and six letters.
std::string TemporaryName(const std::string& directory, const std::string& base) {
  static unsigned long counter = 0;
  unsigned long seed = static_cast<unsigned long>(getpid()) * 2654435761ul ^
                       static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                       ++counter * 40503ul;
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = directory + "/." + base + ".";
  for (int i = 0; i < 6; ++i) {
    name += kLetters[seed % 62];
    seed = seed / 62 + (seed % 62) * 1103515245ul;
  }
  return name;
}

// The new file, made in the target's directory: unnamed (O_TMPFILE) where the
// file system allows it, so that a run killed while it writes leaves nothing;
// else a named temporary file.  It is locked from before it has a name until
// it has none, so that a later run can tell it from what a killed run left
// (leftovers.h).
class Temporary {
 public:
  Temporary(std::string directory, std::string base) : directory_(std::move(directory)), base_(std::move(base)) {}
  ~Temporary() { Discard(); }

  // False with errno set when no file can be made there.
  bool Create(bool namedOnly) {
#ifdef O_TMPFILE
    if (!namedOnly) {
      // Mode 0666 as a direct open would create it (less the umask).
      fd_ = open(directory_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
      if (fd_ >= 0) {
        LockTemporary(fd_, &lock_);  // nobody else knows the file yet
        return true;
      }
    }
#else
    (void)namedOnly;
#endif
    if (!CreateNamed()) return false;
    mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd_, 0666 & ~mask) != 0) {
      // Left 0600: the file is still written.
    }
    return true;
  }
  int fd() const { return fd_; }
  bool named() const { return !name_.empty(); }

  // Gives the written file the name target (rename over an existing file).
  // False with errno set; cannotLink tells that an unnamed file cannot be
  // given any name here (then write a named one instead).  beforeRename (a
  // test hook) runs once the complete file has its temporary name.
  bool Install(const std::string& target, bool targetIsNew, bool* cannotLink, void (*beforeRename)()) {
    *cannotLink = false;
    if (!named()) {
      // A new target takes the name at once; an existing one (or one made
      // meanwhile by another run) is replaced by a rename.
      if (targetIsNew && Link(target)) return CloseLinked(target);
      if (targetIsNew && errno != EEXIST) {
        *cannotLink = true;
        return false;
      }
      for (int attempt = 0;; ++attempt) {
        std::string name = TemporaryName(directory_, base_);
        if (Link(name)) {
          name_ = name;
          break;
        }
        if (errno != EEXIST || attempt == 100) {
          *cannotLink = errno != EEXIST;
          return false;
        }
      }
    }
    int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) return false;
    if (beforeRename != nullptr) beforeRename();
    if (std::rename(name_.c_str(), target.c_str()) != 0) return false;
    name_.clear();
    Unlock();
    return true;
  }

  // Closes and removes whatever was made; the lock goes last.
  void Discard() {
    int error = errno;
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!name_.empty()) unlink(name_.c_str());
    name_.clear();
    Unlock();
    errno = error;
  }

 private:
  bool Link(const std::string& name) {
#ifdef O_TMPFILE
    if (linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno == EEXIST) return false;
    std::string self = "/proc/self/fd/" + std::to_string(fd_);
    return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
#else
    (void)name;
    errno = ENOSYS;
    return false;
#endif
  }
  // After linking straight to the target: a close that fails takes it away.
  bool CloseLinked(const std::string& target) {
    int fd = fd_;
    fd_ = -1;
    Unlock();
    if (close(fd) == 0) return true;
    int error = errno;
    unlink(target.c_str());
    errno = error;
    return false;
  }

  // A named file of its own, locked.  A run cleaning up the folder may take
  // a name away in the moment before it is locked: then another is made.
  bool CreateNamed() {
    int error = EEXIST;
    for (int attempt = 0; attempt < 100; ++attempt) {
      name_ = directory_ + "/." + base_ + ".XXXXXX";
      fd_ = mkstemp(name_.data());
      if (fd_ < 0) {
        error = errno;
        break;
      }
      struct stat opened, named;
      if (LockTemporary(fd_, &lock_) != TemporaryLock::kTaken && fstat(fd_, &opened) == 0 &&
          lstat(name_.c_str(), &named) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
        return true;
      }
      // Not unlinked: the name is no longer this file's.
      close(fd_);
      fd_ = -1;
      Unlock();
    }
    name_.clear();
    errno = error;
    return false;
  }
  void Unlock() {
    if (lock_ >= 0) close(lock_);
    lock_ = -1;
  }

  std::string directory_;
  std::string base_;
  std::string name_;  // the temporary file's name, while it has one
  int fd_ = -1;
  int lock_ = -1;  // keeps the lock once fd_ is closed, until the name is gone
};

// The new file takes the old one's owner (where this user may set it) and mode.
void KeepOwnerAndMode(int fd, const struct stat& old) {
  struct stat now;
  if (fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
    if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
      // Neither may be set: the file is this user's, as a new file would be.
    }
  }
  if (fchmod(fd, old.st_mode & 07777) != 0) {
    // Left as created.
  }
}

bool MayWriteInPlaceInstead(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Writes the parts to path.  The target is what a direct open for binary
// writing of path would reach, and the step fails where that open would:
// an existing file must open for writing.  A regular file is replaced only
// once the new one is complete; anything else is written in place.
FileResult WriteProfileFile(const char* path, const std::vector<Part>& parts, const Compiler::Hooks& hooks) {
  FdCloser existing{open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC)};
  if (existing.fd < 0 && errno != ENOENT) return {Outcome::kOpenFailed, errno};
  struct stat old = {};
  if (existing.fd >= 0) {
    if (fstat(existing.fd, &old) != 0) return {Outcome::kOpenFailed, errno};
    if (!S_ISREG(old.st_mode)) return WriteInPlace(existing.fd, false, parts, hooks.whileWriting);
  }
  // No file yet: the direct open would create the file its links lead to.
  std::string target = ResolveTarget(path);
  if (existing.fd >= 0) {
    struct stat st;
    if (stat(target.c_str(), &st) != 0 || st.st_dev != old.st_dev || st.st_ino != old.st_ino) {
      return WriteInPlace(existing.fd, true, parts, hooks.whileWriting);
    }
  }
  const std::string directory = DirectoryOf(target);
  const std::string base = BaseNameOf(target);
  // What killed runs left beside this target goes before a new one is made.
  RemoveLeftovers(directory, base);
  for (bool namedOnly = hooks.namedTemporary;; namedOnly = true) {
    Temporary file(directory, base);
    if (!file.Create(namedOnly)) {
      int error = errno;
      if (existing.fd < 0) return {Outcome::kOpenFailed, error};
      // A folder this user may not write in: the file itself is written.
      if (MayWriteInPlaceInstead(error)) return WriteInPlace(existing.fd, true, parts, hooks.whileWriting);
      return {Outcome::kWriteFailed, error};
    }
    if (existing.fd >= 0) KeepOwnerAndMode(file.fd(), old);
    errno = 0;
    if (!WriteParts(file.fd(), parts, hooks.whileWriting) || fsync(file.fd()) != 0) {
      return {Outcome::kWriteFailed, errno};
    }
    bool cannotLink = false;
    if (file.Install(target, existing.fd < 0, &cannotLink, hooks.beforeRename)) return {Outcome::kWritten, 0};
    if (!cannotLink || namedOnly) return {Outcome::kWriteFailed, errno};
    // Written but unnamed and impossible to name: once more, with a name.
  }
}

// The size the whole file will have: the image up to its aligned end (the
// end marker removed), the extension tables, the end byte.
uint64_t FileSize(Compiler& c) {
  uint64_t end = c.image.pos() - (c.endMarkerWritten ? 1 : 0);
  end = (end + kAlign - 1) / kAlign * kAlign;
  if (HaveExtensions(c)) end += ExtensionTablesSize(c);
  return end + 1;
}

void ReportTooLarge(Compiler& c, const char* outputPath) {
  c.Message("Profile too large: %s would pass %lu bytes, the most its 32-bit positions can address; "
            "nothing was written",
            outputPath, static_cast<unsigned long>(c.image.size_limit()));
  c.where = {};
}

}  // namespace

namespace {

// The whole file's pieces: the image, the extension records and names
// (built into records and names) and the end byte.  False after the
// message when there is nothing to write or the file would be too large.
bool Assemble(Compiler& c, const char* outputPath, std::vector<uint8_t>& records, std::vector<uint8_t>& names,
              std::vector<Part>& parts) {
  if (!c.image.exists()) {
    c.Message("Nothing to write: %s was not created.", outputPath);
    return false;
  }
  if (FileSize(c) > c.image.size_limit()) {
    ReportTooLarge(c, outputPath);
    return false;
  }
  ProfileImage& im = c.image;
  if (c.endMarkerWritten) {
    im.set_pos(im.pos() - 1);
    c.endMarkerWritten = false;
  }
  uint32_t length = im.AlignWrite();
  if (HaveExtensions(c)) {
    BuildExtensionRecords(c, length, records);
    BuildExtensionNames(c, names);
  }
  static const uint8_t kEnd = kTagEnd;
  parts = {{im.data(), length}};
  if (!records.empty()) parts.push_back({records.data(), records.size()});
  if (!names.empty()) parts.push_back({names.data(), names.size()});
  parts.push_back({&kEnd, 1});
  return true;
}

}  // namespace

int CompiledBytes(Compiler& c, std::vector<uint8_t>* bytes) {
  std::vector<uint8_t> records, names;
  std::vector<Part> parts;
  if (!Assemble(c, "K.PRO", records, names, parts)) return 0;
  bytes->clear();
  for (const Part& part : parts) bytes->insert(bytes->end(), part.data, part.data + part.size);
  return 1;
}

int WriteOutput(Compiler& c, const char* outputPath) {
  std::vector<uint8_t> records, names;
  std::vector<Part> parts;
  if (!Assemble(c, outputPath, records, names, parts)) return 0;
  FileResult result = WriteProfileFile(outputPath, parts, c.hooks);
  switch (result.outcome) {
    case Outcome::kWritten:
      return 1;
    case Outcome::kOpenFailed:
      c.Message("Unable to open output file %s.", outputPath);
      break;
    case Outcome::kWriteFailed:
      c.Message("Error writing %s.", outputPath);
      break;
  }
  c.Message("Error return code is %i.", result.error);
  return 0;
}

int RunCompiler(Compiler& c, const RunOptions& options) {
  c.showLocations = options.locations;
  c.warnings = options.warnings || options.strict;
  c.Message("K Editor profile conversion utility, Version %s", kVersion);
  bool everyInputRead = true;
  bool tooLarge = false;
  try {
    if (options.inputs.empty()) {
      everyInputRead = ReadProfile(c, "kprofile.def") != 0;
    } else {
      for (const std::string& input : options.inputs) {
        if (ReadProfile(c, input.c_str()) == 0) everyInputRead = false;
      }
    }
  } catch (const ProfileTooLarge&) {
    tooLarge = true;  // a record would have ended past the size limit: nothing more is read
  }
  if (c.warnings) FinishWarnings(c);
  // An input that was not read fails the run, whichever it was, and the
  // output is then not written at all: a K.PRO compiled without one of its
  // files would replace a complete one, which may be the only copy.
  bool ok = everyInputRead;
  if (tooLarge || (options.check && c.image.exists() && FileSize(c) > c.image.size_limit())) {
    ReportTooLarge(c, options.output.c_str());
    ok = false;
  } else if (!options.check && !everyInputRead) {
    c.Message("%s was not written: an input file could not be read.", options.output.c_str());
  } else if (!options.check && !WriteOutput(c, options.output.c_str())) {
    ok = false;
  }
  ClearExtensionLists(c);
  ListClose(c.sections.names);
  ListClose(c.sections.extensions);
  c.sections = SectionState{};
  c.image.Release();
  c.out.Flush();
  if (!ok) return -1;
  if (options.check) {
    unsigned long n = c.reportedLines;
    unsigned long w = c.warningCount;
    if (n == 0 && w == 0) {
      c.Message("No problems found; no file was written");
    } else if (w == 0) {
      c.Message("%lu line%s reported; no file was written", n, n == 1 ? "" : "s");
    } else {
      c.Message("%lu line%s reported, %lu warning%s; no file was written", n, n == 1 ? "" : "s", w, w == 1 ? "" : "s");
    }
    c.out.Flush();
    return n != 0 || (options.strict && w != 0) ? 1 : 0;
  }
  c.Message("%s has been successfully created", options.output.c_str());
  c.out.Flush();
  return 0;
}

int InputThatIsTheOutput(const RunOptions& options) {
  struct stat output;
  if (stat(options.output.c_str(), &output) != 0) return -1;
  std::vector<std::string> inputs = options.inputs;
  if (inputs.empty()) inputs.emplace_back("kprofile.def");
  for (size_t i = 0; i < inputs.size(); ++i) {
    struct stat input;
    if (stat(inputs[i].c_str(), &input) == 0 && input.st_dev == output.st_dev && input.st_ino == output.st_ino) {
      return static_cast<int>(i);
    }
  }
  return -1;
}
