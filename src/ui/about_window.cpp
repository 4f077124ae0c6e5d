/*
 * Builds the non-modal about dialog: a title, a one-line summary, and a form of version, user name
 * and host name. The user name comes from the parent's workbench platform only when the parent is
 * a MainWindow. OK hides the dialog instead of destroying it.
 */
#include "ui/about_window.hpp"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSysInfo>
#include <QVBoxLayout>

#include "app/platform.hpp"
#include "ui/main_window.hpp"

namespace amplora::ui {

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About Amplora"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("<h2>Amplora</h2>"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    layout->addWidget(title);
    auto* summary = new QLabel(tr("PCR primer and probe design, in-silico PCR and sequence analysis "
                                  "for molecular biologists."),
                               this);
    summary->setWordWrap(true);
    layout->addWidget(summary);
    auto* form = new QFormLayout;
    // qobject_cast gives null when the parent is null or is not a MainWindow; the User row then
    // shows an empty string.
    auto* main = qobject_cast<MainWindow*>(parent);
    const QString user = main ? QString::fromStdString(main->Bench().platform.UserName()) : QString();
    const std::pair<QString, QString> rows[] = {
        {tr("Version:"), QStringLiteral("Version " AMPLORA_VERSION)},
        {tr("User:"), user},
        {tr("Computer:"), QSysInfo::machineHostName()},
    };
    // Parallel to rows by index, so a row added there needs a name added here, or the loop reads
    // past this array.
    const char* names[] = {"lblVersion", "lblUser", "lblComputer"};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        auto* value = new QLabel(rows[i].second, this);
        value->setObjectName(QString::fromLatin1(names[i]));
        form->addRow(rows[i].first, value);
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // hide() leaves the dialog object alive under its parent, so the same instance can be shown
    // again.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::hide);
    layout->addWidget(buttons);
}

}  // namespace amplora::ui
