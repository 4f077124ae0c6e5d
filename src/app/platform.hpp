#pragma once
// What the tasks need from the operating system and the window layer, behind one interface:
// the CLI, the desktop window and the tests each bring their own.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/run_control.hpp"

namespace amplora::app {

struct MemoryFigures {
    std::uint64_t totalBytes = 0;
    std::uint64_t availableBytes = 0;
};

struct SheetCell {
    std::string text;
    bool numeric = false;  // written as a number
};

// One sheet, row by row.
struct Spreadsheet {
    std::string sheetName;
    std::string font;
    std::vector<std::vector<SheetCell>> rows;
};

class Platform {
  public:
    virtual ~Platform() = default;
    // Has the document opened with its associated program (shell verb "open").
    virtual void OpenDocument(const std::filesystem::path& path) = 0;
    virtual void ShowMessage(std::string_view text) = 0;
    virtual void ReportProgress(std::int64_t value, std::int64_t maximum) = 0;
    virtual bool CancelRequested() { return false; }
    // What the engines poll: this platform's cancel flag and progress display.
    core::RunControl Control();
    virtual void SetBusy(bool /*busy*/) {}
    virtual std::string UserName();
    virtual MemoryFigures Memory();
    // Today's date, as reports print it.
    virtual std::string Today();
    // Writes an .xlsx workbook; throws core::FileError when it cannot.
    virtual void WriteSpreadsheet(const Spreadsheet& sheet, const std::filesystem::path& path);
};

// For the command line: messages to stderr, documents opened only when asked for; progress
// shown on a terminal once a run has taken more than a second; Ctrl-C asks the run to stop.
class HeadlessPlatform : public Platform {
  public:
    explicit HeadlessPlatform(bool openDocuments = false);
    ~HeadlessPlatform() override;
    void OpenDocument(const std::filesystem::path& path) override;
    void ShowMessage(std::string_view text) override;
    void ReportProgress(std::int64_t value, std::int64_t maximum) override;
    bool CancelRequested() override;

  private:
    bool openDocuments_;
    bool terminal_;
    std::int64_t started_;  // steady clock, milliseconds
    std::int64_t lastShown_ = 0;
    bool shown_ = false;
};

// For tests: remembers what was opened, shown and exported.
class RecordingPlatform : public Platform {
  public:
    void OpenDocument(const std::filesystem::path& path) override { opened.push_back(path); }
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    void ReportProgress(std::int64_t value, std::int64_t maximum) override {
        lastProgress = value;
        lastMaximum = maximum;
    }
    std::string UserName() override { return "tester"; }
    MemoryFigures Memory() override { return {8ull << 30, 3ull << 30}; }
    std::string Today() override { return "2026-01-01"; }
    void WriteSpreadsheet(const Spreadsheet& sheet, const std::filesystem::path& path) override {
        sheets.push_back(sheet);
        Platform::WriteSpreadsheet(sheet, path);
    }

    std::vector<std::filesystem::path> opened;
    std::vector<std::string> messages;
    std::vector<Spreadsheet> sheets;
    std::int64_t lastProgress = 0;
    std::int64_t lastMaximum = 0;
};

}  // namespace amplora::app
