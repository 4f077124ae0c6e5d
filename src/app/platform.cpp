#include "app/platform.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

namespace amplora::app {

std::string Platform::UserName() {
    const char* user = std::getenv("USER");
    if (!user || !*user) user = std::getenv("LOGNAME");
    return user && *user ? user : "user";
}

void HeadlessPlatform::OpenDocument(const std::filesystem::path& path) {
    if (!openDocuments_) return;
    // The desktop's opener, without a shell: the path is passed as one argument.
    const pid_t child = fork();
    if (child == 0) {
        execlp("xdg-open", "xdg-open", path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0) {
        ShowMessage("cannot open " + path.string());
        return;
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ShowMessage("cannot open " + path.string());
}

void HeadlessPlatform::ShowMessage(std::string_view text) {
    std::cerr << "amplora: " << text << '\n';
}

}  // namespace amplora::app
