// A stand-in editor for the library tests.
//
// khost::Host owns everything the editor would own: the UtilParams block, the
// EditorState, the ring of files with their line arrays, the key table, the
// loaded profile and the screen.  Its entries do what the editor promises the
// library and record every call, in order, as one line of text:
//
//   ShowMessage("text")              RunCommand("K =x.h", 1)
//   WriteScreen(1, 0, "", 80, 29, 0) AddLine("text", 1, 0, 0)
//   ReplaceLine(name.c, 3, "text")   (file name, index in the line array)
//   StepFunction(1, 1)  FinishReport(1, 1)  StepToFunctionStart(-1, 1)
//   GetFindString()  AppendFindOptions("opts")  ChangeBracket(1, 50)
//   WordStart("text", 0)  StopRecording(params)  GetApiPath(7)  Refresh()
//   QueryFile("path")  GetEnv("NAME")  GetOsVersion()
//   CompareWord("text", "#include", 8)
// Texts are quoted; a quote, a backslash and bytes outside 32-126 are escaped
// (\" \\ \xNN).  Compare a whole sequence with calls() or, leaving out the
// pure queries you do not care about, Calls({"WordStart", "CompareWord"}).
//
// Only one Host may exist at a time (the entries find it through a global).
//
// Files: AddFile(name, lines) appends a file to the ring (the first one added
// becomes current).  Line array index 0 and the last index are the sentinel
// lines, so index n is the n-th text line (from 1).  AddLine inserts after
// the current line of the current file and makes the new line current.
// RunCommand understands two commands itself: "EDIT name" makes the named file
// current (adding an empty one to the ring when there is none) and "DELETE *"
// empties the current file; every command is also passed to onCommand.
//
// StepFunction / StepToFunctionStart move currentLine to the range set with
// SetFunctionRange (default: the whole file).  WordStart, CompareWord, GetEnv,
// QueryFile, GetFindString, AppendFindOptions, GetApiPath and GetOsVersion
// answer from the public members below; wordStart and compareWord can be
// replaced.  The default CompareWord takes the word at the start of the text
// (up to a blank, tab, quote or "<"), and matches when it has at least the
// minimum length and is the keyword or an abbreviation of it, ignoring case.
//
// WriteScreen paints a screenRows x screenColumns character screen (cells
// outside it are dropped); ScreenRow() and ScreenColours() read it back.
//
// Profile: LoadProfile(bytes) puts the compiled profile into the first
// ProfileBlock (more blocks of given sizes may follow); offsets given to
// SetMenu, SetStyleWords and SetKeyCommand count from its first byte.  Each
// block holds exactly its size, nothing after it: under the sanitizer a read
// past a block's end stops the test.
//
// Call(code, argument) fills functionCode, argument and lineText (the current
// line's text) and calls UtilEntry; link the test with k2utils to use it.
#ifndef TESTS_HOST_HOST_H_
#define TESTS_HOST_HOST_H_

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "k2utils.h"

namespace khost {

// The quoting used in the call records.
std::string Quote(std::string_view text);

class Host {
 public:
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  UtilParams* params() { return &params_; }
  EditorState* state() { return &state_; }
  KeyDefinition* keys() { return keys_.data(); }
  uint8_t redrawFlags() const { return redraw_; }

  // ---- Files ----
  FileRecord* AddFile(std::string_view name, const std::vector<std::string>& lines);
  FileRecord* current() const { return params_.currentFile; }
  void MakeCurrent(FileRecord* file) { params_.currentFile = file; }
  FileRecord* FindFile(std::string_view name) const;
  std::vector<std::string> Lines(const FileRecord* file) const;  // text lines only
  LineRecord* Line(FileRecord* file, int index);                 // index in the line array
  int CurrentLineIndex(const FileRecord* file) const;
  void SetCurrentLine(FileRecord* file, int index);
  void SetFunctionRange(FileRecord* file, int first, int end);   // end is exclusive
  void SetLineMark(FileRecord* file, int first, int count);
  void SetBlockMark(FileRecord* file, int first, int count, int firstColumn, int lastColumn);

  // ---- Profile and keys ----
  uint8_t* LoadProfile(std::string_view bytes, const std::vector<uint32_t>& moreBlocks = {});
  uint8_t* profile() const;  // first content byte of the loaded profile, or nullptr
  void SetMenu(FileRecord* file, uint32_t offset);
  void SetStyleWords(FileRecord* file, uint32_t offset);
  void SetKeyCommand(uint32_t code, uint32_t offset, bool modified = true);  // kind -1
  void SetKeyChar(uint32_t code, char c, bool modified = true);             // keyFlags 0x10
  void AddFileKey(FileRecord* file, uint32_t code, std::string_view command);
  void SetRecordedKeys(const std::vector<int32_t>& keys);

  // ---- Environment ----
  char* Keep(std::string_view text);  // a copy that lives as long as the host
  void SetEnv(std::string_view name, std::string_view value) { env_[std::string(name)] = value; }
  void AddExistingFile(std::string_view path) { existing_.insert(std::string(path)); }
  void SetFileNameChars(std::string_view chars);  // exactly these have CHARCLASS_FILENAME

  std::function<char*(const char* text, int32_t mode)> wordStart;
  std::function<int32_t(const char* text, const char* keyword, int32_t minLength)> compareWord;
  std::function<void(std::string_view command)> onCommand;
  std::function<void()> onStopRecording;
  std::string findString;
  std::string findOptions;
  std::string osName = "TestOS";
  std::string osVersion = "1.0";
  std::map<uint32_t, std::string> apiPaths;

  // ---- Screen ----
  std::string ScreenRow(int row) const;
  std::vector<int> ScreenColours(int row) const;

  // ---- Calls ----
  const std::vector<std::string>& calls() const { return calls_; }
  std::vector<std::string> Calls(std::initializer_list<std::string_view> leaveOut) const;
  void ClearCalls() { calls_.clear(); }

  int32_t Call(uint8_t code, const char* argument = nullptr);

  // Used by the entries.
  static Host* Live();
  void Record(std::string call) { calls_.push_back(std::move(call)); }
  void InsertLine(FileRecord* file, const char* text);
  void ReplaceText(FileRecord* file, LineRecord* line, const char* text);
  void RunBuiltIn(std::string_view command);
  void Paint(int row, int column, const char* text, int length, int colour);
  std::string FileName(const FileRecord* file) const;
  const char* Env(const char* name) const;
  bool Exists(const char* path) const { return existing_.count(path) != 0; }
  void StepTo(FileRecord* file, bool toEnd);

 private:
  struct File {
    std::unique_ptr<FileRecord> record;
    std::vector<LineRecord> lines;
    std::string name;
    int functionFirst = -1;
    int functionEnd = -1;
  };
  File* FindHostFile(const FileRecord* record);
  const File* FindHostFile(const FileRecord* record) const;
  void Relink(File& file, int currentIndex);
  void LinkRing();

  UtilParams params_{};
  EditorState state_{};
  std::vector<KeyDefinition> keys_;
  uint8_t redraw_ = 0;
  std::vector<std::unique_ptr<File>> files_;
  std::list<std::string> texts_;
  std::vector<std::unique_ptr<uint8_t[]>> profileBlocks_;
  std::map<std::string, std::string> env_;
  std::set<std::string> existing_;
  std::vector<std::string> screen_;
  std::vector<std::vector<int>> colours_;
  std::vector<std::string> calls_;
};

}  // namespace khost

#endif  // TESTS_HOST_HOST_H_
