/*
 * Turns profile text into the compiled output file. RunCompiler reads the inputs in order into one
 * image held by the Compiler, writes it out, and then releases the lists and the image.
 * ReadProfile strips comments from each line and hands it to ProcessLine. The endMarkerWritten
 * flag links the steps: each input read to its end leaves an end byte, which the next input or
 * WriteOutput takes back before adding more.
 */
#include "driver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "compiler.h"
#include "dispatch.h"
#include "handlers.h"
#include "kcommon.h"
#include "line_reader.h"
#include "section_lists.h"
#include "sections.h"

using namespace kformat;

namespace {

constexpr size_t kSpacePerLine = 3000;

struct FileCloser {
  // The result of fclose is lost here, so WriteOutput closes its file itself on the path where a
  // failure matters.
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The path a write must replace: K.PRO itself, or the file it links to.
std::string ResolveTarget(const std::string& path) {
  // Renaming onto a symbolic link would replace the link instead of the file behind it, so links
  // are followed first. A relative link counts from its own directory: "dir/K.PRO" linking to
  // "real.pro" gives "dir/real.pro". The limit of 40 steps ends a circle of links.
  std::string target = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    char link[PATH_MAX];
    ssize_t n = readlink(target.c_str(), link, sizeof link - 1);
    if (n < 0) break;
    // readlink does not terminate the text, which is why one byte of the buffer was held back.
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

}  // namespace

void RemoveComment(char* line) {
  char* comment = line;
  while ((comment = std::strchr(comment, '/')) != nullptr && comment[1] != '*') ++comment;
  if (comment == nullptr) return;
  // A first double quote before the comment, closed only after it, protects it.
  auto* open = static_cast<char*>(std::memchr(line, '"', static_cast<size_t>(comment - line)));
  if (open != nullptr && std::memchr(open + 1, '"', static_cast<size_t>(comment - open - 1)) == nullptr &&
      std::strchr(comment + 2, '"') != nullptr) {
    return;
  }
  while (comment > line && comment[-1] == ' ') --comment;
  *comment = '\0';
}

int ReadProfile(Compiler& c, const char* fileName) {
  c.Message("%s", "");
  c.Message("  Reading input profile %s", fileName);
  if (!c.image.exists()) {
    c.endMarkerWritten = false;
    if (!c.image.Create(c.out)) return 0;
  } else if (c.endMarkerWritten) {
    // Steps back over the previous input's end byte, so that this input continues the same image.
    c.image.set_pos(c.image.pos() - 1);
    c.endMarkerWritten = false;
  }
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
  char raw[LineState::kMaxLine + 1];
  LineState& l = c.line;
  LineReader reader(in.get());
  while (reader.Next(raw, LineState::kMaxLine)) {
    if (!c.image.EnsureSpace(kSpacePerLine)) return 0;
    size_t length = std::strlen(raw);
    // This also keeps raw[length - 1] below inside the buffer.
    if (length == 0) continue;
    if (raw[length - 1] == '\r') raw[--length] = '\0';
    if (!l.Load(raw, length)) {
      c.Message("ERROR:  Input line is too long!");
      c.Message("  %s", raw);
      continue;
    }
    RemoveComment(l.line);
    ProcessLine(c);
  }
  // Keyword runs and the current extension can stay open across lines, so the end of the input has
  // to finish them before the end byte is added.
  CloseKeywordRun(c, 0);
  CloseKeywordRun(c, 1);
  FinishExtension(c);
  c.image.AppendByte(kTagEnd);
  c.endMarkerWritten = true;
  c.Message("  %s has been successfully processed", fileName);
  c.Message("%s", "");
  return 1;
}

int WriteOutput(Compiler& c, const char* outputPath) {
  if (!c.image.exists()) {
    c.Message("Nothing to write: %s was not created.", outputPath);
    return 0;
  }
  std::string target = ResolveTarget(outputPath);
  // The temporary file sits in the target's directory, since rename works only within one file
  // system.
  std::string temporary = DirectoryOf(target) + "/.K.PRO.XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) {
    int error = errno;
    c.Message("Unable to open output file %s.", outputPath);
    c.Message("Error return code is %i.", error);
    return 0;
  }
  struct stat st;
  mode_t mode;
  if (stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    // The mask can only be read by setting it, hence the second call to restore it. A mask of 022
    // gives a new file mode 0644, where mkstemp alone would leave it private to its owner.
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  fchmod(fd, mode);
  File out(fdopen(fd, "wb"));
  if (!out) {
    int error = errno;
    close(fd);
    unlink(temporary.c_str());
    c.Message("Unable to open output file %s.", outputPath);
    c.Message("Error return code is %i.", error);
    return 0;
  }

  ProfileImage& im = c.image;
  // The extension records and names go between the image and the end byte, so the byte is
  // withdrawn here and written last.
  if (c.endMarkerWritten) {
    im.set_pos(im.pos() - 1);
    c.endMarkerWritten = false;
  }
  uint32_t length = im.AlignWrite();
  errno = 0;
  bool ok = std::fwrite(im.data(), 1, length, out.get()) == length;
  if (ok && HaveExtensions(c)) {
    ok = WriteExtensionRecords(c, out.get(), length) && WriteExtensionNames(c, out.get());
  }
  if (ok) ok = std::fputc(kTagEnd, out.get()) != EOF;
  // The contents must reach the disk before the rename makes them visible under the final name.
  if (ok) ok = std::fflush(out.get()) == 0 && fsync(fileno(out.get())) == 0;
  int error = errno;
  // release() keeps the deleter from closing the file a second time. An error on closing is
  // recorded only if nothing failed earlier, so the first cause is the one reported.
  if (std::fclose(out.release()) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(temporary.c_str());
    c.Message("Error writing %s.", outputPath);
    c.Message("Error return code is %i.", error);
    return 0;
  }
  return 1;
}

int RunCompiler(Compiler& c, const RunOptions& options) {
  c.Message("K Editor profile conversion utility, Version %s", kVersion);
  int status = 0;
  if (options.inputs.empty()) {
    status = ReadProfile(c, "kprofile.def");
  } else {
    for (const std::string& input : options.inputs) status = ReadProfile(c, input.c_str());
  }
  if (!WriteOutput(c, options.output.c_str())) status = 0;
  ClearExtensionLists(c);
  ListClose(c.sections.names);
  ListClose(c.sections.extensions);
  // Resetting the state overwrites the list members, so the lists have to be closed before it.
  c.sections = SectionState{};
  c.image.Release();
  std::fflush(c.out);
  if (status == 0) return -1;
  c.Message("%s has been successfully created", options.output.c_str());
  std::fflush(c.out);
  return 0;
}
