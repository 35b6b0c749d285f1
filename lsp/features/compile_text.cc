#include "compile_text.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "compiler.h"
#include "driver.h"
#include "klist.h"
#include "section_lists.h"
#include "warnings.h"

namespace klsp {

namespace {

class Collector : public MessageSink {
 public:
  explicit Collector(std::vector<CompiledMessage>* messages) : messages_(messages) {}
  void OnMessage(const MessageEvent& event) override {
    messages_->push_back({event.kind, std::string(event.text), event.line, event.relatedLine});
  }

 private:
  std::vector<CompiledMessage>* messages_;
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

TextCompilation CompileText(std::string_view text, bool warnings) {
  TextCompilation result;
  // An empty stream cannot be opened in memory; one empty line reads the same.
  std::string input = text.empty() ? std::string("\n") : std::string(text);
  std::unique_ptr<std::FILE, FileCloser> in(fmemopen(input.data(), input.size(), "r"));
  // What does not go to the sink (running out of memory) is kept here, unread.
  char* spilled = nullptr;
  size_t spilledSize = 0;
  std::unique_ptr<std::FILE, FileCloser> out(open_memstream(&spilled, &spilledSize));
  if (in == nullptr || out == nullptr) {
    std::free(spilled);
    return result;
  }
  Collector collector(&result.messages);
  {
    Compiler c;
    c.out = out.get();
    c.sink = &collector;
    c.warnings = warnings;
    try {
      ReadProfileFrom(c, "profile", in.get());
      if (warnings) FinishWarnings(c);
      result.compiled = CompiledBytes(c, &result.bytes) != 0;
    } catch (const ProfileTooLarge&) {
      result.compiled = false;
    } catch (const std::bad_alloc&) {
      result.compiled = false;
    }
    ClearExtensionLists(c);
    ListClose(c.sections.names);
    ListClose(c.sections.extensions);
    c.sections = SectionState{};
    c.image.Release();
  }
  out.reset();
  std::free(spilled);
  return result;
}

}  // namespace klsp
