/*
 * Implements app::Platform for the desktop window. Each document, URL and message is first
 * recorded under the mutex, so Opened, Messages and OpenedUrls can return copies from any thread.
 * Only an interactive instance passes them on to the desktop or to a message box. Widget work is
 * queued onto this object's thread with invokeMethod. Progress reports are throttled by an atomic
 * last step, and the cancel flag is checked on every report.
 */
#include "ui/qt_platform.hpp"

#include <QDesktopServices>
#include <QMessageBox>
#include <QThread>

#include "core/run_control.hpp"

namespace amplora::ui {

QtPlatform::QtPlatform(bool interactive) : interactive_(interactive) {}

void QtPlatform::OpenDocument(const std::filesystem::path& path) {
    {
        std::lock_guard lock(mutex_);
        opened_.push_back(path);
    }
    if (!interactive_) return;
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path.string()));
    // A functor invoked on this QObject runs directly when called on its own thread and is queued
    // to that thread otherwise.
    QMetaObject::invokeMethod(this, [this, url] {
        if (!QDesktopServices::openUrl(url))
            ShowOnWindowThread(tr("No program is set up to open %1.").arg(url.toLocalFile()),
                               QStringLiteral("Amplora"));
    });
}

void QtPlatform::OpenUrl(const QUrl& url) {
    {
        std::lock_guard lock(mutex_);
        urls_.push_back(url);
    }
    if (interactive_ && !QDesktopServices::openUrl(url))
        ShowOnWindowThread(tr("No program is set up to open %1.").arg(url.toString()),
                           QStringLiteral("Amplora"));
}

void QtPlatform::ShowMessage(std::string_view text) {
    ShowTitledMessage(text, QStringLiteral("Amplora"));
}

void QtPlatform::ShowTitledMessage(std::string_view text, const QString& caption) {
    {
        std::lock_guard lock(mutex_);
        messages_.emplace_back(text);
    }
    const QString message = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QMetaObject::invokeMethod(this, [this, message, caption] { ShowOnWindowThread(message, caption); });
}

void QtPlatform::ShowOnWindowThread(const QString& text, const QString& caption) {
    // The signal is emitted before the interactive check, so tests can observe messages without
    // any box appearing.
    emit messageShown(text);
    if (!interactive_) return;
    // If the parent widget has been destroyed, the QPointer is null and the box has no parent.
    // open() does not block, and the box deletes itself when closed.
    auto* box = new QMessageBox(QMessageBox::Information, caption, text, QMessageBox::Ok, messageParent_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void QtPlatform::ReportProgress(std::int64_t value, std::int64_t maximum) {
    // The bar moves in thousandths: a run over a million records sends a thousand updates.
    const std::int64_t step = maximum > 0 ? value * 1000 / maximum : -1;
    if (lastStep_.exchange(step) != step) emit progressChanged(value, maximum);
    // Cancellation throws only on a worker thread. On the window's own thread, the flag is left
    // for CancelRequested to see.
    if (cancel_.load() && QThread::currentThread() != thread()) throw core::RunCancelled();
}

std::vector<std::filesystem::path> QtPlatform::Opened() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

std::vector<std::string> QtPlatform::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<QUrl> QtPlatform::OpenedUrls() const {
    std::lock_guard lock(mutex_);
    return urls_;
}

}  // namespace amplora::ui
