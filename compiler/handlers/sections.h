// Extension sections: EXTENSION / FILE_PATTERN / BASE_EXTENSION, the
// all-extensions section and the two tables the output step appends
// (extension records and the name table).  The section's record is in
// extension_record.h, its lists in section_lists.h.
#ifndef COMPILER_SECTIONS_H_
#define COMPILER_SECTIONS_H_

#include <cstdint>
#include <cstddef>
#include <vector>

struct Compiler;

int Extension(Compiler& c);
int BaseExtension(Compiler& c);
void FinishExtension(Compiler& c);
int CopyBaseExtension(Compiler& c, const char* name);

// True when both section lists exist (at least one EXTENSION line was compiled).
bool HaveExtensions(const Compiler& c);
// The output step's two tables.  The extension records (their positions made
// relative to where they stand: fileOffset is the length of the image part of
// the file), then the name table, which releases the section lists.
void BuildExtensionRecords(Compiler& c, uint32_t fileOffset, std::vector<uint8_t>& buffer);
void BuildExtensionNames(Compiler& c, std::vector<uint8_t>& buffer);
// The bytes both tables will take.
size_t ExtensionTablesSize(Compiler& c);

#endif  // COMPILER_SECTIONS_H_
