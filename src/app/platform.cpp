/*
 * Implements the shared Platform services over POSIX and libxlsxwriter, and the command-line
 * HeadlessPlatform. A SIGINT handler sets a process-wide flag that CancelRequested reports, so
 * engines polling the RunControl from Control see Ctrl-C. The flag is cleared each time a
 * HeadlessPlatform is built, and the default handler comes back when one is destroyed. Progress
 * goes to stderr as one percentage line rewritten in place, and documents open through xdg-open in
 * a child process that the caller waits for.
 */
#include "app/platform.hpp"

#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/file_error.hpp"

namespace amplora::app {

namespace {

// Shared by every HeadlessPlatform and by the signal handler; being atomic, the handler's store
// and the polling load are no data race.
std::atomic<bool> interrupted{false};

extern "C" void OnInterrupt(int) {
    interrupted.store(true);
}

std::int64_t NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Both callbacks capture this, so the returned RunControl must not be used after the platform is
// destroyed.
core::RunControl Platform::Control() {
    return core::RunControl(
        [this] { return CancelRequested(); },
        [this](std::int64_t value, std::int64_t maximum) { ReportProgress(value, maximum); });
}

HeadlessPlatform::HeadlessPlatform(bool openDocuments)
    : openDocuments_(openDocuments), terminal_(::isatty(STDERR_FILENO) != 0), started_(NowMilliseconds()) {
    interrupted.store(false);
    std::signal(SIGINT, OnInterrupt);
}

HeadlessPlatform::~HeadlessPlatform() {
    std::signal(SIGINT, SIG_DFL);
    // The carriage return and erase-line escape remove the last percentage line, so later output
    // starts on a clean line.
    if (shown_) std::cerr << "\r\033[K" << std::flush;
}

bool HeadlessPlatform::CancelRequested() {
    return interrupted.load();
}

void HeadlessPlatform::ReportProgress(std::int64_t value, std::int64_t maximum) {
    if (!terminal_ || maximum <= 0) return;
    const std::int64_t now = NowMilliseconds();
    // Silent for the first second after construction, then at most once every 200 ms; lastShown_
    // starts at 0, so the first report after that second always prints.
    if (now - started_ < 1000 || now - lastShown_ < 200) return;
    lastShown_ = now;
    shown_ = true;
    // Whole percent by integer division: value 37 of maximum 200 prints 18 %.
    std::cerr << "\ramplora: " << (100 * value / maximum) << " %" << std::flush;
}

std::string Platform::UserName() {
    const char* user = std::getenv("USER");
    // An empty variable counts as unset; with neither set the name is "user".
    if (!user || !*user) user = std::getenv("LOGNAME");
    return user && *user ? user : "user";
}

MemoryFigures Platform::Memory() {
    MemoryFigures figures;
    std::ifstream meminfo("/proc/meminfo");
    for (std::string line; std::getline(meminfo, line);) {
        std::istringstream fields(line);
        std::string key;
        std::uint64_t kilobytes = 0;
        fields >> key >> kilobytes;
        // The file gives kilobytes; when it cannot be read both figures stay 0.
        if (key == "MemTotal:") figures.totalBytes = kilobytes * 1024;
        if (key == "MemAvailable:") figures.availableBytes = kilobytes * 1024;
    }
    return figures;
}

std::string Platform::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

void Platform::WriteSpreadsheet(const Spreadsheet& sheet, const std::filesystem::path& path) {
    lxw_workbook* workbook = workbook_new(path.c_str());
    if (!workbook) throw core::FileError(path, "cannot write spreadsheet");
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.sheetName.c_str());
    lxw_format* format = workbook_add_format(workbook);
    format_set_font_name(format, sheet.font.c_str());
    // A null worksheet skips the writing, but the workbook is still closed before the throw below.
    for (std::size_t r = 0; r < sheet.rows.size() && worksheet; ++r)
        for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
            const SheetCell& cell = sheet.rows[r][c];
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c);
            if (cell.numeric)
                worksheet_write_number(worksheet, row, col, std::strtod(cell.text.c_str(), nullptr), format);
            else
                worksheet_write_string(worksheet, row, col, cell.text.c_str(), format);
        }
    if (workbook_close(workbook) != LXW_NO_ERROR || !worksheet)
        throw core::FileError(path, "cannot write spreadsheet");
}

void HeadlessPlatform::OpenDocument(const std::filesystem::path& path) {
    if (!openDocuments_) return;
    // The desktop's opener, without a shell: the path is passed as one argument.
    const pid_t child = fork();
    if (child == 0) {
        execlp("xdg-open", "xdg-open", path.c_str(), static_cast<char*>(nullptr));
        // Reached only when exec fails; _exit ends the child without running the parent's exit
        // handlers or flushing its streams.
        _exit(127);
    }
    if (child < 0) {
        ShowMessage("cannot open " + path.string());
        return;
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A launcher that exited non-zero or was ended by a signal counts as a failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ShowMessage("cannot open " + path.string());
}

void HeadlessPlatform::ShowMessage(std::string_view text) {
    std::cerr << "amplora: " << text << '\n';
}

}  // namespace amplora::app
