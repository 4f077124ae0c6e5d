/*
 * Builds a non-modal tabbed dialog of file-location fields taken from ReferencesWindowTabs. Browse
 * buttons are attached beside four path fields through FieldForms::SetExtra. A browse writes the
 * chosen path straight into the named workbench field and refreshes the main window. Save writes
 * the options file at once and shows any FileError as a message. Ok and Cancel hand over to the
 * workbench's files object, with Ok passing the candidate paths given at construction. Both then
 * refresh, hide the dialog and return focus to the main window.
 */
#include "ui/references_window.hpp"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/options.hpp"
#include "core/file_error.hpp"
#include "ui/main_window.hpp"
#include "ui/panel_layout.hpp"

namespace amplora::ui {

ReferencesWindow::ReferencesWindow(MainWindow& main, std::vector<std::filesystem::path> candidates)
    : QDialog(&main),
      main_(main),
      candidates_(std::move(candidates)),
      forms_(new FieldForms([&main]() -> app::Workbench& { return main.Bench(); }, this)) {
    setObjectName(QStringLiteral("Rreference"));
    setWindowTitle(QStringLiteral("Rreferences"));
    setModal(false);
    setMinimumWidth(560);
    connect(forms_, &FieldForms::fieldChanged, this, [this] { main_.RefreshAll(); });
    const QString any = QStringLiteral("(*.*)");
    // Each extra is keyed by the bare field name. The last argument picks a save dialog for the
    // three output paths and an open dialog for the repeat database text.
    forms_->SetExtra("FileText", [this, any](QWidget* p) {
        return BrowseButton(p, "LoadFileResult", QStringLiteral("Save Result As ..."),
                            QStringLiteral("(*.txt) (*)"), "FileText", true);
    });
    forms_->SetExtra("XMLoutput", [this](QWidget* p) {
        return BrowseButton(p, "LoadFileXML", QStringLiteral("Save Result As ..."),
                            QStringLiteral("(*.xml) (*)"), "XMLoutput", true);
    });
    forms_->SetExtra("IniFile", [this](QWidget* p) {
        return BrowseButton(p, "LoadIniFile", QStringLiteral("Save PCR Options As ..."),
                            QStringLiteral("(*.ini) (*)"), "IniFile", true);
    });
    forms_->SetExtra("RepeatText", [this](QWidget* p) {
        return BrowseButton(p, "Command3", QStringLiteral("Open Text File with DNA Sequence (FASTA Format)"),
                            QStringLiteral("Text (*.txt);;All Files (*)"), "RepeatText", false);
    });

    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tbsOptions"));
    // One page per tab. Each page stacks its groups from the top, and the stretch keeps them there
    // when the dialog is taller than its contents.
    for (const WindowTab& tab : ReferencesWindowTabs()) {
        auto* page = new QWidget(tabs);
        auto* column = new QVBoxLayout(page);
        for (const FieldGroup& group : tab.groups) column->addWidget(forms_->BuildGroup(group, page));
        column->addStretch(1);
        tabs->addTab(page, tab.title);
    }
    layout->addWidget(tabs);
    // Ctrl+Tab and Ctrl+Shift+Tab step through the tabs, wrapping at both ends (QTabWidget).
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelCommand"));
    auto* save = buttons->addButton(QStringLiteral("Save"), QDialogButtonBox::ApplyRole);
    save->setObjectName(QStringLiteral("Command4"));
    save->setToolTip(tr("Write the options file, which keeps the report path"));
    connect(ok, &QPushButton::clicked, this, &ReferencesWindow::Ok);
    connect(cancel, &QPushButton::clicked, this, &ReferencesWindow::Cancel);
    // The FileError is caught so that a failed write ends in a message and not an escaped
    // exception. RefreshAll runs whether or not the write succeeded.
    connect(save, &QPushButton::clicked, this, [this] {
        app::Workbench& bench = main_.Bench();
        try {
            app::SaveOptionsFile(bench, bench.files.optionsFile);
        } catch (const core::FileError& e) {
            bench.platform.ShowMessage(e.what());
        }
        main_.RefreshAll();
    });
    layout->addWidget(buttons);
    Refresh();
}

// The button's click opens a file dialog and stores the result in the field named by field. title
// and filter are copied into the lambda. name and field are pointers, and every caller passes a
// string literal, so they outlive the button.
QWidget* ReferencesWindow::BrowseButton(QWidget* parent, const char* name, const QString& title,
                                        const QString& filter, const char* field, bool save) {
    auto* button = new QPushButton(tr("Browse..."), parent);
    button->setObjectName(QString::fromLatin1(name));
    connect(button, &QPushButton::clicked, this, [this, title, filter, field, save] {
        // Both Qt calls return an empty string when the user cancels.
        const QString chosen = save ? QFileDialog::getSaveFileName(this, title, QString(), filter)
                                    : QFileDialog::getOpenFileName(this, title, QString(), filter);
        app::Workbench& bench = main_.Bench();
        // A cancelled database dialog forgets the database; the other dialogs change nothing.
        if (chosen.isEmpty() && save) return;
        // The field is found by name in the workbench's binding table, and the path is stored as
        // UTF-8 text.
        app::FindField(field)->set(bench, chosen.toStdString());
        main_.RefreshAll();
    });
    return button;
}

// Reloads only the form boxes; the caption and layout are fixed at construction.
void ReferencesWindow::Refresh() {
    forms_->Refresh();
}

void ReferencesWindow::Ok() {
    // Ok passes the candidate paths from construction. Cancel takes no arguments.
    main_.Bench().files.Ok(candidates_);
    main_.RefreshAll();
    hide();
    main_.activateWindow();
}

void ReferencesWindow::Cancel() {
    main_.Bench().files.Cancel();
    main_.RefreshAll();
    hide();
    main_.activateWindow();
}

}  // namespace amplora::ui
