#include "compile_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "coding.h"
#include "compiler.h"
#include "driver.h"
#include "expected_layout.h"

using namespace klayout;
using kformat::Get32;
using kformat::Put32;

namespace testing_kprofile {

CompileResult Compile(const std::vector<std::string>& profiles, const CompileFlags& flags) {
  CompileResult result;
  char dirTemplate[] = "/tmp/kprofile-test-XXXXXX";
  char* dir = mkdtemp(dirTemplate);
  if (dir == nullptr) return result;
  char previous[4096];
  if (getcwd(previous, sizeof previous) == nullptr) return result;
  if (chdir(dir) != 0) return result;

  RunOptions options;
  options.warnings = flags.warnings;
  options.locations = flags.locations;
  options.check = flags.check;
  options.strict = flags.strict;
  for (size_t i = 0; i < profiles.size(); ++i) {
    std::string name = "in" + std::to_string(i) + ".def";
    std::ofstream(name, std::ios::binary) << profiles[i];
    options.inputs.push_back(name);
  }
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  {
    Compiler c;
    c.out = out;
    result.status = RunCompiler(c, options);
  }
  std::fclose(out);
  result.messages.assign(buffer, size);
  std::free(buffer);

  std::ifstream in("K.PRO", std::ios::binary);
  if (in) {
    std::ostringstream ss;
    ss << in.rdbuf();
    result.output = ss.str();
    result.written = true;
  }
  for (size_t i = 0; i < profiles.size(); ++i) unlink(("in" + std::to_string(i) + ".def").c_str());
  unlink("K.PRO");
  if (chdir(previous) != 0) return result;
  rmdir(dir);
  return result;
}

std::string LineMessages(const std::string& messages) {
  std::istringstream in(messages);
  std::string line, kept;
  while (std::getline(in, line)) {
    if (line.empty() || line.rfind("K Editor profile conversion utility", 0) == 0 ||
        line.rfind("  Reading input profile ", 0) == 0 ||
        (line.size() > 30 && line.find(" has been successfully processed") != std::string::npos &&
         line.rfind("  ", 0) == 0) ||
        line == "K.PRO has been successfully created") {
      continue;
    }
    kept += line + "\n";
  }
  return kept;
}

Bytes& Bytes::Header() { return Raw("KPRO2.01.1").U8(0); }
Bytes& Bytes::U8(uint32_t v) { bytes_.push_back(static_cast<char>(v)); return *this; }
Bytes& Bytes::U16(uint32_t v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
Bytes& Bytes::U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
Bytes& Bytes::Text(const std::string& s) { bytes_ += s; bytes_.push_back('\0'); return *this; }
Bytes& Bytes::Raw(const std::string& s) { bytes_ += s; return *this; }
Bytes& Bytes::Zeros(size_t n) { bytes_.append(n, '\0'); return *this; }
Bytes& Bytes::Fill() {
  while (bytes_.size() % kAlign != 0) U8(kTagFill);
  return *this;
}
Bytes& Bytes::End() { return U8(kTagEnd); }
void Bytes::Put32At(size_t offset, uint32_t v) {
  Put32(reinterpret_cast<uint8_t*>(bytes_.data()) + offset, v);
}

ExtRecord::ExtRecord() : bytes(kExtensionRecordSize, '\0') {
  Set32(kExtUndoLimit, 0xFFFFFFFFu);
  Set32(kExtMargins, 1).Set32(kExtMargins + 4, 100).Set32(kExtMargins + 8, 1).Set32(kExtMargins + 12, 77);
  Set32(kExtCommentColumn, 40).Set32(kExtCommentColumn2, 8).Set32(kExtCodeIndent, 2);
  Set32(kExtTabStops, 1).Set32(kExtTabIncrement, 8).Set32(kExtConditionalsCount, 3);
}

ExtRecord& ExtRecord::Set32(uint32_t field, uint32_t v) {
  Put32(reinterpret_cast<uint8_t*>(bytes.data()) + field, v);
  return *this;
}

ExtRecord& ExtRecord::Set8(uint32_t field, uint32_t v) {
  bytes[field] = static_cast<char>(v);
  return *this;
}

void ExtRecord::AppendTo(Bytes& out) const {
  std::string r = bytes;
  auto* p = reinterpret_cast<uint8_t*>(r.data());
  uint32_t at = static_cast<uint32_t>(out.size());
  p[0] = kTagExtension;
  for (const OffsetField& f : kExtensionOffsetFields) {
    uint32_t v = Get32(p + f.offset);
    if (v == 0 || (f.keepMinusOne && v == 0xFFFFFFFFu)) continue;
    Put32(p + f.offset, v - at);
  }
  out.Raw(r);
}

void AppendNameTable(Bytes& out, const std::vector<NameEntry>& names) {
  out.U8(kTagNameTable).U8(kTagFill).U8(kTagFill).U8(kTagFill);
  out.U32(static_cast<uint32_t>((names.size() + 1) * kNameEntrySize));
  for (const NameEntry& n : names) {
    std::string field = n.name;
    field.resize(kNameFieldSize, '\0');
    out.Raw(field).U32(n.pattern).U32(n.recordOffset + kImageBias);
  }
  out.Zeros(kNameEntrySize);
}

std::string WithExtensionC(Bytes image, const ExtRecord& record) {
  image.Fill();
  uint32_t at = static_cast<uint32_t>(image.size());
  record.AppendTo(image);
  AppendNameTable(image, {{"C", 0, at}});
  image.End();
  return image.str();
}

}  // namespace testing_kprofile
