// Line forms of the diagnostics report: text lines, number lines with
// grouped digits, and the library's build stamp.
#ifndef UTILLIB_REPORT_LINES_H_
#define UTILLIB_REPORT_LINES_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace report __attribute__((visibility("hidden"))) {

// Longest report line the editor is given.
inline constexpr size_t kMaxReportLine = 199;

// "1,234,567", "-1,500", "999".
std::string GroupedNumber(int64_t n);

// The label blank-padded to 34, one blank, the value; cut at kMaxReportLine.
std::string TextLine(std::string_view label, std::string_view value);

// The label blank-padded to 35, then the grouped number; the second form
// adds " (" second ")".
std::string NumberLine(std::string_view label, int64_t n);
std::string NumberLine(std::string_view label, int64_t n, int64_t second);

// Any text cut at kMaxReportLine.
std::string CutLine(std::string line);

// "Mar 11 2001, 12:54:12" for a time in seconds since 1970 (UTC); the day is
// blank-padded to two places, as the compiler writes its own build date.
std::string FormatBuildStamp(int64_t epochSeconds);

// The library's build date and time in the form above.  A build made with
// SOURCE_DATE_EPOCH set carries that time; otherwise the compiler's.
std::string BuildStamp();

}  // namespace report

#endif  // UTILLIB_REPORT_LINES_H_
