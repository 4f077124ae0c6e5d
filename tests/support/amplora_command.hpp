#pragma once
// Runs the amplora command as a user's shell would: arguments quoted, standard input given,
// standard output, standard error and the exit code captured.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace amplora::testing {

struct CommandResult {
    int exitCode;
    std::string out;
    std::string err;
};

inline std::string ShellQuote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs amplora in `folder` (the project folder when empty: golden arguments name its files).
inline CommandResult RunAmplora(const std::vector<std::string>& args, const std::string& stdinText = "",
                                const std::filesystem::path& folder = {}) {
    namespace fs = std::filesystem;
    const fs::path tmp = fs::temp_directory_path() / ("amplora_cmd_" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    std::ofstream(tmp / "stdin", std::ios::binary) << stdinText;
    const std::string where = folder.empty() ? std::string(AMPLORA_SOURCE_DIR) : folder.string();
    std::string command = "cd " + ShellQuote(where) + " && " + ShellQuote(AMPLORA_BINARY);
    for (const auto& a : args) command += " " + ShellQuote(a);
    command += " <" + ShellQuote((tmp / "stdin").string()) + " >" + ShellQuote((tmp / "out").string()) +
               " 2>" + ShellQuote((tmp / "err").string());
    const int status = std::system(command.c_str());
    const auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    CommandResult r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(tmp / "out"), read(tmp / "err")};
    fs::remove_all(tmp);
    return r;
}

}  // namespace amplora::testing
