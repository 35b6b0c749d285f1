/*
 * Gives tests a temporary directory, runs shell commands with their streams kept in files, and
 * converts between JSON messages and Content-Length frames. RunIn makes a second directory of its
 * own for the three stream files, so the redirections add nothing to the directory the command
 * works in. KprofileMessages builds on RunIn and filters what was printed.
 */
#include "scratch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace klsp::testing {

ScratchDir::ScratchDir() {
  std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
  std::string pattern = base + "/klsp-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern holds the real name only after this call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

std::string ScratchDir::Write(const std::string& name, const std::string& text) const {
  std::string file = path_ + "/" + name;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

std::string ScratchDir::Read(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

ProgramRun RunIn(const std::string& dir, const std::string& command, const std::string& input) {
  ScratchDir io;
  io.Write("in", input);
  std::string line = "cd '" + dir + "' && " + command + " <'" + io.path() + "/in' >'" + io.path() + "/out' 2>'" +
                     io.path() + "/err'";
  int raw = std::system(line.c_str());
  ProgramRun run;
  // -1 when the shell could not be started or did not exit normally.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.output = io.Read("out");
  return run;
}

std::string KprofileMessages(const std::string& dir, const std::vector<std::string>& files) {
  std::string command = std::string("'") + KPROFILE_BINARY + "' -c -W -l";
  for (const std::string& f : files) command += " '" + f + "'";
  std::istringstream printed(RunIn(dir, command).output);
  std::string kept, line;
  while (std::getline(printed, line)) {
    if (line.empty() || line.rfind("K Editor profile", 0) == 0 || line.rfind("  Reading input profile ", 0) == 0 ||
        (line.rfind("  ", 0) == 0 && line.find(" has been successfully processed") != std::string::npos) ||
        line.find("no file was written") != std::string::npos) {
      continue;
    }
    kept += line + "\n";
  }
  return kept;
}

std::string Framed(const std::string& body) { return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body; }
std::string Framed(const nlohmann::json& message) { return Framed(message.dump()); }

std::vector<nlohmann::json> Unframed(const std::string& output) {
  std::vector<nlohmann::json> messages;
  size_t at = 0;
  while (at < output.size()) {
    size_t colon = output.find(':', at), end = output.find("\r\n\r\n", at);
    if (colon == std::string::npos || end == std::string::npos) throw std::runtime_error("bad frame in output");
    // The length counts bytes after the blank line. In "Content-Length: 2\r\n\r\n{}" the colon is
    // at 14 and the blank line's start at 17, so the body starts at 21 and the next frame at 23.
    size_t length = std::stoul(output.substr(colon + 1, end - colon - 1));
    messages.push_back(nlohmann::json::parse(output.substr(end + 4, length)));
    at = end + 4 + length;
  }
  return messages;
}

}  // namespace klsp::testing
