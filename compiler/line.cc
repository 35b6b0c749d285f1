#include <cstdarg>
#include <cstring>

#include "compiler.h"

char* LineState::NextToken(const char* delimiters) {
  char* p = cursor;
  while (*p != '\0' && std::strchr(delimiters, *p) != nullptr) ++p;
  if (*p == '\0') {
    cursor = p;
    return nullptr;
  }
  char* token = p;
  while (*p != '\0' && std::strchr(delimiters, *p) == nullptr) ++p;
  if (*p != '\0') {
    *p = '\0';
    cursor = p + 1;
  } else {
    cursor = p;
  }
  return token;
}

void Compiler::Message(const char* format, ...) {
  if (where.file != nullptr) {
    where.reported = true;
    if (showLocations) std::fprintf(out, "%s:%lu: ", where.file, where.line);
  }
  va_list args;
  va_start(args, format);
  std::vfprintf(out, format, args);
  va_end(args);
  std::fputc('\n', out);
}

void Compiler::MessageMore(const char* format, ...) {
  if (where.file != nullptr) where.reported = true;
  va_list args;
  va_start(args, format);
  std::vfprintf(out, format, args);
  va_end(args);
  std::fputc('\n', out);
}
