#include "app/platform.hpp"

#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/file_error.hpp"

namespace amplora::app {

std::string Platform::UserName() {
    const char* user = std::getenv("USER");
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
