// Test support for the server: a scratch directory, running a program in
// it, and framing messages for the server's input.
#ifndef LSP_TESTING_SCRATCH_H_
#define LSP_TESTING_SCRATCH_H_

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace klsp::testing {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string Write(const std::string& name, const std::string& text) const;  // returns the file's path
  std::string Read(const std::string& name) const;

 private:
  std::string path_;
};

struct ProgramRun {
  int status = -1;
  std::string output;  // standard output
};
// Runs command through the shell in dir, standard input from input.
ProgramRun RunIn(const std::string& dir, const std::string& command, const std::string& input = "");

// What `kprofile -c -W -l FILES` prints about lines and files, without the
// banner, the reading lines and the summary.
std::string KprofileMessages(const std::string& dir, const std::vector<std::string>& files);

// A message with its header; the frames of a server's output parsed back.
std::string Framed(const nlohmann::json& message);
std::string Framed(const std::string& body);
std::vector<nlohmann::json> Unframed(const std::string& output);

}  // namespace klsp::testing

#endif  // LSP_TESTING_SCRATCH_H_
