/*
 * Collects drive letters by alternating searches for a token's start and its end.
 */
#include "disk_drives.h"

std::vector<char> DiskDriveLetters(std::string_view value) {
  constexpr std::string_view kSeparators = " \t,";
  std::vector<char> drives;
  for (size_t p = 0; p < value.size();) {
    p = value.find_first_not_of(kSeparators, p);
    if (p == std::string_view::npos) break;
    drives.push_back(value[p]);
    // After the last token this is npos, which ends the loop.
    p = value.find_first_of(kSeparators, p);
  }
  return drives;
}
