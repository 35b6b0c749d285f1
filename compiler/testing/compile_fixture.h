// Test fixture for the compiler: runs a whole compilation of profile texts
// in a scratch directory and returns the bytes of K.PRO and the messages;
// plus a small assembler for building expected files.
#ifndef COMPILER_TESTING_COMPILE_FIXTURE_H_
#define COMPILER_TESTING_COMPILE_FIXTURE_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace testing_kprofile {

struct CompileResult {
  int status = 0;          // RunCompiler's exit status
  std::string messages;    // everything printed
  std::string output;      // K.PRO (empty when not written)
  bool written = false;
};

// Options of a compilation besides its inputs.
struct CompileFlags {
  bool warnings = false;   // -W
  bool locations = false;  // -l
  bool check = false;      // -c
  bool strict = false;     // --strict
};

// Compiles the given profile texts as input files in0.def, in1.def, ...
// (in this order) inside a fresh directory.
CompileResult Compile(const std::vector<std::string>& profiles, const CompileFlags& flags = {});
inline CompileResult Compile(std::initializer_list<std::string> profiles) {
  return Compile(std::vector<std::string>(profiles));
}
// Shorthand for one profile.
inline CompileResult Compile(const std::string& profile) {
  return Compile(std::vector<std::string>{profile});
}

// Messages of a run without the banner and the per-file reading lines, so a
// test sees only what the lines of the profile printed.
std::string LineMessages(const std::string& messages);

// Builds expected file bytes.
class Bytes {
 public:
  Bytes& Header();                      // "KPRO" "2.01.1" NUL
  Bytes& U8(uint32_t v);
  Bytes& U16(uint32_t v);
  Bytes& U32(uint32_t v);
  Bytes& Text(const std::string& s);    // the characters and a NUL
  Bytes& Raw(const std::string& s);     // the characters only
  Bytes& Zeros(size_t n);
  Bytes& Fill();                        // 22 up to a multiple of 4
  Bytes& End();                         // the end byte
  size_t size() const { return bytes_.size(); }
  const std::string& str() const { return bytes_; }
  void Put32At(size_t offset, uint32_t v);

 private:
  std::string bytes_;
};

// A 340-byte extension record with the defaults a new section starts from.
class ExtRecord {
 public:
  ExtRecord();
  ExtRecord& Set32(uint32_t field, uint32_t v);
  ExtRecord& Set8(uint32_t field, uint32_t v);
  // Appends the record as written at file offset `at`: tag 11 and every
  // non-zero offset field given here as a file offset made self-relative.
  void AppendTo(Bytes& out) const;
  std::string bytes;  // raw, offsets as file offsets
};

// The name table for names (name, pattern flag, file offset of the owner record).
struct NameEntry {
  std::string name;
  uint32_t pattern;
  uint32_t recordOffset;
};
void AppendNameTable(Bytes& out, const std::vector<NameEntry>& names);

// The image part so far, its fill, one extension record named C, the name
// table and the end byte: the whole file of a profile with one section C.
std::string WithExtensionC(Bytes image, const ExtRecord& record);

}  // namespace testing_kprofile

#endif  // COMPILER_TESTING_COMPILE_FIXTURE_H_
