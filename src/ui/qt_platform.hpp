#pragma once
// The platform services of the desktop window. Runs call it from a worker thread: progress and
// cancellation go through atomics, documents and messages are handed to the window's thread.
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "app/platform.hpp"

namespace amplora::ui {

class QtPlatform : public QObject, public app::Platform {
    Q_OBJECT
  public:
    // `interactive`: documents and web pages are opened with the desktop's programs and messages
    // shown in message boxes; otherwise (tests, screenshots) they are only recorded.
    explicit QtPlatform(bool interactive = true);

    void OpenDocument(const std::filesystem::path& path) override;
    void ShowMessage(std::string_view text) override;
    // A message under a caption of its own ("Find", "Replace").
    void ShowTitledMessage(std::string_view text, const QString& caption);
    // A progress report is also where a cancelled run stops: the routines call it between
    // sequences, so a run that has been asked to stop ends there.
    void ReportProgress(std::int64_t value, std::int64_t maximum) override;
    bool CancelRequested() override { return cancel_.load(); }

    void OpenUrl(const QUrl& url);
    void RequestCancel() { cancel_.store(true); }
    void ClearCancel() {
        cancel_.store(false);
        lastStep_.store(-2);
    }
    void SetMessageParent(QWidget* parent) { messageParent_ = parent; }
    bool Interactive() const { return interactive_; }

    std::vector<std::filesystem::path> Opened() const;
    std::vector<std::string> Messages() const;
    std::vector<QUrl> OpenedUrls() const;

  signals:
    void progressChanged(qint64 value, qint64 maximum);
    void messageShown(const QString& text);

  private:
    void ShowOnWindowThread(const QString& text, const QString& caption);

    bool interactive_;
    std::atomic<bool> cancel_{false};
    std::atomic<std::int64_t> lastStep_{-2};
    QPointer<QWidget> messageParent_;
    mutable std::mutex mutex_;
    std::vector<std::filesystem::path> opened_;
    std::vector<std::string> messages_;
    std::vector<QUrl> urls_;
};

}  // namespace amplora::ui
