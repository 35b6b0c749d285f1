// Helpers for the whole-file tests of the setting handlers: the end of an
// expected file (extension records, name table, end byte) and small record
// writers that return where the record stands.
#ifndef COMPILER_HANDLERS_SETTINGS_TESTING_H_
#define COMPILER_HANDLERS_SETTINGS_TESTING_H_

#include <cstdint>
#include <string>
#include <vector>

#include "compile_fixture.h"
#include "expected_layout.h"

namespace settings_testing {

using namespace klayout;

using testing_kprofile::Bytes;
using testing_kprofile::ExtRecord;

inline uint32_t Here(const Bytes& b) { return static_cast<uint32_t>(b.size()); }

// A name of the name table: the name, its pattern flag and the index of its
// record in the list passed to Finish.
struct Named {
  std::string name;
  uint32_t pattern;
  size_t record;
};

// The image part so far, its fill, the extension records back to back, the
// name table and the end byte.
inline std::string Finish(Bytes b, const std::vector<ExtRecord>& records, const std::vector<Named>& names) {
  b.Fill();
  uint32_t first = Here(b);
  for (const ExtRecord& r : records) r.AppendTo(b);
  std::vector<testing_kprofile::NameEntry> table;
  for (const Named& n : names) {
    table.push_back({n.name, n.pattern, first + static_cast<uint32_t>(n.record * klayout::kExtensionRecordSize)});
  }
  testing_kprofile::AppendNameTable(b, table);
  b.End();
  return b.str();
}

// The image part so far and the end of a file without extension sections.
inline std::string Finish(Bytes b) { return b.Fill().End().str(); }

// One section named C.
inline std::string FinishC(Bytes b, const ExtRecord& record) {
  return testing_kprofile::WithExtensionC(std::move(b), record);
}

// A string record; returns the offset of its text.
inline uint32_t String(Bytes& b, const std::string& text) {
  b.U8(kTagString);
  uint32_t at = Here(b);
  b.Text(text);
  return at;
}

// A record whose tag is followed by fill to 4 and a 32-bit length; returns
// the offset of the data after the length.
inline uint32_t LengthPrefixed(Bytes& b, uint8_t tag, const std::string& data) {
  b.U8(tag).Fill().U32(static_cast<uint32_t>(data.size())).Raw(data);
  return Here(b) - static_cast<uint32_t>(data.size());
}

// The syntax-error pair of the dispatcher.
inline std::string SyntaxError(const std::string& description, const std::string& line) {
  return "Syntax error in " + description + " line:\n  " + line + "\n";
}

inline std::string Bin(const char* text, size_t n) { return std::string(text, n); }

}  // namespace settings_testing

#endif  // COMPILER_HANDLERS_SETTINGS_TESTING_H_
