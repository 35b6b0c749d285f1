/*
 * Runs the compiler in memory and gathers its bytes and messages. Compile sets a Collector as sink
 * and a PrintedStream as output, and ReadInputs then feeds the inputs in order through stdio
 * streams over their text. After that come the closing warnings and the compiled bytes, or a
 * message that the profile is too large. The Collector writes straight into the result and
 * remembers the input being read, which labels messages that name no file. Before either return
 * the compiler's state is released and then the printed text is added, so it follows the collected
 * messages.
 */
#include "compilation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <unordered_map>

#include "compiler.h"
#include "driver.h"
#include "klist.h"
#include "section_lists.h"
#include "warnings.h"

namespace klsp {

namespace {

// Files on disk larger than this are not read (64 MiB, as a document).
constexpr std::uintmax_t kMaxInputFile = std::uintmax_t{64} << 20;

// A read-only stream over a text in memory, or one whose first read fails
// (an input that cannot be read), so that the compiler reports it as it
// reports a file it cannot read.
struct TextStream {
  // Borrowed, not owned: the text must outlive the stream opened over it.
  const char* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
  bool fail = false;
};

// At the end of the text n is 0, which stdio takes as end of file; -1 is a read error.
ssize_t ReadText(void* cookie, char* buffer, size_t size) {
  auto* s = static_cast<TextStream*>(cookie);
  if (s->fail) return -1;
  size_t n = std::min(size, s->size - s->pos);
  std::memcpy(buffer, s->data + s->pos, n);
  s->pos += n;
  return static_cast<ssize_t>(n);
}

// There is no close function, so fclose leaves the TextStream to its owner.
std::FILE* OpenText(TextStream* stream) {
  cookie_io_functions_t functions = {ReadText, nullptr, nullptr, nullptr};
  return fopencookie(stream, "r", functions);
}

// *text is set only on success.
bool ReadFile(const std::string& path, std::string* text) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
  // On an error file_size returns the largest value, so the limit refuses that case too.
  if (std::filesystem::file_size(path, error) > kMaxInputFile || error) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  *text = std::move(all).str();
  return true;
}

// The lines every run prints around each input: not messages about the profile.
bool IsChatter(const MessageEvent& event) {
  if (event.format == nullptr) return false;
  return (std::strcmp(event.format, "%s") == 0 && event.text.empty()) ||
         std::strcmp(event.format, "  Reading input profile %s") == 0 ||
         std::strcmp(event.format, "  %s has been successfully processed") == 0;
}

class Collector : public MessageSink {
 public:
  explicit Collector(Compilation& out) : out_(out) {
    // emplace keeps the first entry, so of two inputs with the same name the earlier index is
    // used.
    for (size_t i = 0; i < out.inputs.size(); ++i) byName_.emplace(out.inputs[i].name, static_cast<int>(i));
  }
  void Reading(int input) { current_ = input; }

  void OnMessage(const MessageEvent& event) override {
    if (IsChatter(event)) return;
    Message m;
    m.kind = event.kind;
    m.format = event.format;
    if (event.warningClass != nullptr) m.warningClass = event.warningClass;
    m.text = event.text;
    if (event.file != nullptr) {
      // A file that is not among the inputs gives -1.
      m.input = IndexOf(event.file);
      m.line = event.line;
      m.column = event.column;
      m.length = event.length;
    } else {
      m.input = current_;  // about the input being read, or about the run
    }
    if (event.relatedFile != nullptr) {
      m.relatedInput = IndexOf(event.relatedFile);
      m.relatedLine = event.relatedLine;
    }
    out_.messages.push_back(std::move(m));
  }

 private:
  int IndexOf(const char* file) const {
    auto it = byName_.find(file);
    return it == byName_.end() ? -1 : it->second;
  }

  Compilation& out_;
  std::unordered_map<std::string, int> byName_;
  int current_ = -1;
};

void ReadInputs(Compiler& c, Collector& collector, const Compilation& result, const TextOf& textOf) {
  for (size_t i = 0; i < result.inputs.size(); ++i) {
    const Input& input = result.inputs[i];
    std::string disk;
    TextStream stream;
    // Text supplied by the caller goes before the file on disk; null means the path is read
    // instead.
    const std::string* text = textOf ? textOf(input) : nullptr;
    if (text == nullptr && ReadFile(input.path, &disk)) text = &disk;
    if (text != nullptr) {
      stream.data = text->data();
      stream.size = text->size();
    } else {
      stream.fail = true;
    }
    std::FILE* in = OpenText(&stream);
    // A stream that cannot be opened is treated as lack of memory and ends the run in Compile.
    if (in == nullptr) throw std::bad_alloc();
    collector.Reading(static_cast<int>(i));
    try {
      ReadProfileFrom(c, input.name.c_str(), in);
    } catch (...) {
      // Exceptions such as ProfileTooLarge pass through here, and the stream must be closed before
      // disk and stream go out of scope.
      std::fclose(in);
      throw;
    }
    std::fclose(in);
  }
  // Messages after the last input concern the whole run. When an exception leaves the loop, the
  // input being read stays current.
  collector.Reading(-1);
}

// What the end of a run releases (the lists live outside the image).
void Release(Compiler& c) {
  ClearExtensionLists(c);
  ListClose(c.sections.names);
  ListClose(c.sections.extensions);
  // Drops the pointers to the lists just closed.
  c.sections = SectionState{};
  c.image.Release();
}

// What the compiler prints on its own stream even with a sink (the
// image's and the lists' "Out of memory"): caught, never on the server's
// output, and kept as messages about the run.
class PrintedStream {
 public:
  PrintedStream() : file_(open_memstream(&text_, &size_)) {}
  ~PrintedStream() {
    // The stream writes into text_, so it is closed before the buffer is freed.
    if (file_ != nullptr) std::fclose(file_);
    std::free(text_);
  }
  std::FILE* file() const { return file_ != nullptr ? file_ : stderr; }
  void MoveInto(Compilation& result) {
    // The flush brings text_ and size_ up to date; before it they may lag behind what was written.
    if (file_ == nullptr || std::fflush(file_) != 0) return;
    std::string_view all(text_, size_);
    while (!all.empty()) {
      size_t end = all.find('\n');
      Message m;
      m.text = all.substr(0, end);
      // The format points to a literal, so it outlives the printed buffer.
      m.format = m.text == "Out of memory" ? "Out of memory" : nullptr;
      if (!m.text.empty()) result.messages.push_back(std::move(m));
      all.remove_prefix(end == std::string_view::npos ? all.size() : end + 1);
    }
  }

 private:
  char* text_ = nullptr;
  size_t size_ = 0;
  // Declared last: the initialisers of text_ and size_ must run before open_memstream receives
  // their addresses.
  std::FILE* file_;
};

}  // namespace

Compilation Compile(const std::vector<Input>& inputs, const TextOf& textOf) {
  Compilation result;
  // The inputs must be in place before the Collector is built, since it indexes their names in its
  // constructor.
  result.inputs = inputs;
  Collector collector(result);
  PrintedStream printed;
  Compiler c;
  c.out = printed.file();
  c.sink = &collector;
  c.warnings = true;
  c.image.set_size_limit(kMaxCompiledSize);
  bool tooLarge = false;
  try {
    ReadInputs(c, collector, result, textOf);
  } catch (const ProfileTooLarge&) {
    // Not the end yet: the warnings gathered so far are still finished below.
    tooLarge = true;
  } catch (const std::bad_alloc&) {
    // Clears the position, so that the message is not tied to the line last read.
    c.where = {};
    c.Message("Out of memory");
    Release(c);
    printed.MoveInto(result);
    return result;
  }
  try {
    FinishWarnings(c);
    if (tooLarge) {
      c.where = {};
      c.Message("Profile too large: %s would pass %lu bytes, the most its 32-bit positions can address; "
                "nothing was written",
                "K.PRO", static_cast<unsigned long>(c.image.size_limit()));
    } else {
      result.compiled = CompiledBytes(c, &result.bytes) != 0;
    }
  } catch (const std::bad_alloc&) {
    c.Message("Out of memory");
  }
  // A run that failed part way may have left some bytes behind.
  if (!result.compiled) result.bytes.clear();
  Release(c);
  printed.MoveInto(result);
  return result;
}

std::string PrintedLine(const Compilation& compilation, const Message& message) {
  std::string line;
  if (message.kind != MessageEvent::Kind::kMore && message.input >= 0 && message.line > 0) {
    line = compilation.inputs[static_cast<size_t>(message.input)].name + ":" + std::to_string(message.line);
    if (message.column != 0) line += ":" + std::to_string(message.column);
    line += ": ";
  }
  if (message.kind == MessageEvent::Kind::kWarning) line += "warning: ";
  if (message.kind == MessageEvent::Kind::kHint) line += "hint: ";
  return line + message.text;
}

}  // namespace klsp
