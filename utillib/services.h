// The operations behind UtilEntry, one per function code.  Each receives the
// editor's block and returns what UtilEntry returns for its code.
//
// One source file per service: entry.cc (dispatch, version check),
// openfile.cc (4), keyqueries.cc (10-13), menubar.cc (14, 15),
// diagnostics.cc (3), macro.cc (9), clipboard.cc (16), reindent.cc (1, 2).
// A new service gets its own file and its declaration below, and a case in
// entry.cc's dispatch.
#ifndef UTILLIB_SERVICES_H_
#define UTILLIB_SERVICES_H_

#include <cstdint>

#include "k2utils.h"

// Code 1: re-indent the marked lines or the current function.
int32_t Reindent(UtilParams* p);
// Code 2: show only the current function.
int32_t FunctionView(UtilParams* p);
// Code 3: the environment report in ".KDIAG".
int32_t Diagnostics(UtilParams* p);
// Code 4: open the file named on the current line.
int32_t OpenFile(UtilParams* p);
// Code 9: the last key recording as a macro file.
int32_t MacroWriterService(UtilParams* p);
// Code 10: command of the key named by the argument (resultText, result).
int32_t KeyCommandByName(UtilParams* p);
// Code 11: name of the key whose code is the argument (resultText); 0 when none.
int32_t KeyNameOfCode(UtilParams* p);
// Code 12: code of the key named by the argument (result).
int32_t KeyCodeOfName(UtilParams* p);
// Code 13: command of the key whose code is the argument (resultText, result).
int32_t KeyCommandOfCode(UtilParams* p);
// Code 14: open the menu bar; 0 when the current file has no menu.
int32_t MenuOpen(UtilParams* p);
// Code 15: a key pressed while the menu bar is open.
int32_t MenuKey(UtilParams* p);
// Code 16: clipboard COPY, CUT and PASTE.
int32_t Clipboard(UtilParams* p);
// Every other code: 1 when the editor's version is this library's, else 0
// after a message.
int32_t VersionCheck(UtilParams* p);

#endif  // UTILLIB_SERVICES_H_
