/*
 * Builds single lines of a diagnostics report as strings: a label padded to a fixed field, then
 * text or digit-grouped numbers. The line builders share one padding helper and return through
 * CutLine, so none of their lines exceeds kMaxReportLine. Build stamps are formed separately, from
 * a given time or from the compiler's date macros.
 */
#include "report_lines.h"

#include <cstdio>
#include <ctime>

namespace report {

std::string GroupedNumber(int64_t n) {
  // The magnitude as unsigned, so the most negative value is safe too.
  uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  std::string digits = std::to_string(magnitude);
  std::string out = n < 0 ? "-" : "";
  // The first group takes 1 to 3 digits: 1234567 has 7, so 7 % 3 = 1 gives "1", then ",234" and
  // ",567".
  size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out.append(digits, 0, lead);
  for (size_t i = lead; i < digits.size(); i += 3) {
    out += ',';
    out.append(digits, i, 3);
  }
  return out;
}

static std::string Padded(std::string_view label, size_t width) {
  std::string line(label);
  if (line.size() < width) line.append(width - line.size(), ' ');
  return line;
}

std::string CutLine(std::string line) {
  if (line.size() > kMaxReportLine) line.resize(kMaxReportLine);
  return line;
}

std::string TextLine(std::string_view label, std::string_view value) {
  // Padding to 34 and adding the blank separately keeps an overlong label apart from its value.
  std::string line = Padded(label, 34);
  line += ' ';
  line.append(value);
  return CutLine(std::move(line));
}

std::string NumberLine(std::string_view label, int64_t n) {
  return CutLine(Padded(label, 35) + GroupedNumber(n));
}

std::string NumberLine(std::string_view label, int64_t n, int64_t second) {
  return CutLine(Padded(label, 35) + GroupedNumber(n) + " (" + GroupedNumber(second) + ")");
}

std::string FormatBuildStamp(int64_t epochSeconds) {
  static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm tm{};
  // A time whose year does not fit in tm_year yields an empty string.
  if (gmtime_r(&t, &tm) == nullptr) return std::string();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s %2d %04d, %02d:%02d:%02d", kMonths[tm.tm_mon], tm.tm_mday,
                tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::string BuildStamp() {
#ifdef K_BUILD_EPOCH
  return FormatBuildStamp(static_cast<int64_t>(K_BUILD_EPOCH));
#else
  // These macros expand to "Mmm dd yyyy" and "hh:mm:ss", so joining them matches
  // FormatBuildStamp's layout.
  return std::string(__DATE__) + ", " + __TIME__;
#endif
}

}  // namespace report
