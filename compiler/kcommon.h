// Common text helpers and value parsers shared by the compiler's handlers.
#ifndef COMPILER_KCOMMON_H_
#define COMPILER_KCOMMON_H_

#include <cstddef>
#include <cstdint>

// Turns ASCII a-z into A-Z in place; every other byte is left alone.
void UpperCase(char* text);

// Expands tabs (stops every 8 columns) of source into destination.  Returns
// 0 on success, or the length that would have been needed when the result
// (with a margin of 8) does not fit in limit; destination then holds a
// partial result.  destination must have room for limit bytes.
size_t CommonExpandTabs(const char* source, char* destination, size_t limit);

#endif  // COMPILER_KCOMMON_H_
