// Extension sections: EXTENSION / FILE_PATTERN / BASE_EXTENSION, the
// all-extensions section and the two tables the output step appends
// (extension records and the name table).  The section's record is in
// extension_record.h, its lists in section_lists.h.
#ifndef COMPILER_SECTIONS_H_
#define COMPILER_SECTIONS_H_

#include <cstdint>
#include <cstdio>

struct Compiler;

int Extension(Compiler& c);
int BaseExtension(Compiler& c);
void FinishExtension(Compiler& c);
int CopyBaseExtension(Compiler& c, const char* name);

// True when both section lists exist (at least one EXTENSION line was compiled).
bool HaveExtensions(const Compiler& c);
// Output step writers; fileOffset is the length of the image part of the file.
int WriteExtensionRecords(Compiler& c, std::FILE* file, uint32_t fileOffset);
int WriteExtensionNames(Compiler& c, std::FILE* file);

#endif  // COMPILER_SECTIONS_H_
