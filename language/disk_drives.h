// The drives of a DISK line's value.
#ifndef LANGUAGE_DISK_DRIVES_H_
#define LANGUAGE_DISK_DRIVES_H_

#include <string_view>
#include <vector>

// The first character of each token of the value (tokens separated by
// blanks, tabs and commas), in order, repeats included.
std::vector<char> DiskDriveLetters(std::string_view value);

#endif  // LANGUAGE_DISK_DRIVES_H_
