// Extension sections: EXTENSION / FILE_PATTERN / BASE_EXTENSION, the
// all-extensions section, the per-section lists and the two tables the
// output step appends (extension records and the name table).
#ifndef COMPILER_SECTIONS_H_
#define COMPILER_SECTIONS_H_

#include <cstdint>
#include <cstdio>
#include <functional>

struct Compiler;

int Extension(Compiler& c);
int BaseExtension(Compiler& c);
void FinishExtension(Compiler& c);
int CopyBaseExtension(Compiler& c, const char* name);
void ClearExtensionLists(Compiler& c);
void ReloadExpansions(Compiler& c);
void ReloadFunctionIds(Compiler& c);
void ReloadOpenFileIds(Compiler& c);

// True when both section lists exist (at least one EXTENSION line was compiled).
bool HaveExtensions(const Compiler& c);
// Output step writers; fileOffset is the length of the image part of the file.
int WriteExtensionRecords(Compiler& c, std::FILE* file, uint32_t fileOffset);
int WriteExtensionNames(Compiler& c, std::FILE* file);

// The current extension record (nullptr before the first EXTENSION line).
uint8_t* CurrentRecord(Compiler& c);

// Calls fn for the record of every extension named so far (a record shared
// by several names is visited once per name, as the propagation rule says).
void ForEachNamedRecord(Compiler& c, const std::function<void(uint8_t* record)>& fn);

// Sets a 32-bit / 8-bit field of the current record and, in the
// all-extensions section, of every extension record named so far.
void SetExtensionField32(Compiler& c, uint32_t field, uint32_t value);
void SetExtensionField8(Compiler& c, uint32_t field, uint8_t value);

#endif  // COMPILER_SECTIONS_H_
