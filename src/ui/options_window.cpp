/*
 * Builds a modeless options dialog from the OptionsWindowTabs table. FieldForms turns each field
 * group into a group box, and the constructor places the boxes on a two-column grid per tab. The
 * frame whose first field is "Sitedupl" also gets a dataset button and a file-name label. Field
 * edits and the Default, OK, Save and dataset commands all act on the main window's Workbench and
 * then call the main window's RefreshAll. Refresh copies the workbench values back into the forms
 * and the dataset label.
 */
#include "ui/options_window.hpp"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/options.hpp"
#include "core/file_error.hpp"
#include "ui/main_window.hpp"
#include "ui/panel_layout.hpp"

namespace amplora::ui {

OptionsWindow::OptionsWindow(MainWindow& main)
    : QDialog(&main),
      main_(main),
      forms_(new FieldForms([&main]() -> app::Workbench& { return main.Bench(); }, this)) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("PCR Primers or Probe Design Options"));
    setModal(false);
    // Any single field edit redraws the whole main window, not just this dialog.
    connect(forms_, &FieldForms::fieldChanged, this, [this] { main_.RefreshAll(); });

    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("OptionsTabs"));
    for (const WindowTab& tab : OptionsWindowTabs()) {
        auto* page = new QWidget(tabs);
        auto* grid = new QGridLayout(page);
        // Two columns of frames; a frame with many rows takes a column to itself.
        int row = 0, column = 0;
        for (const FieldGroup& group : tab.groups) {
            QGroupBox* box = forms_->BuildGroup(group, page);
            // A frame is wide when it has more than six fields or a caption longer than 40
            // characters. For example, "Primer Design" (eight fields) is wide, and so is the long
            // thermodynamics caption, while the six-field "Non-specific Binding" frame is not.
            const bool wide = group.names.size() > 6 || group.caption.size() > 40;
            // A wide frame that arrives while only the left cell of a row is filled starts a new
            // row, leaving that right cell empty.
            if (wide && column == 1) ++row, column = 0;
            grid->addWidget(box, row, column, 1, wide ? 2 : 1);
            // Traced on the Primers tab, the five narrow frames fill (0,0), (0,1), (1,0), (1,1)
            // and (2,0). "Primer Design" then moves to row 3, spans both columns, and leaves row
            // at 4.
            if (wide || column == 1)
                ++row, column = 0;
            else
                column = 1;
            // The dataset controls are hooked onto whichever frame lists "Sitedupl" first, so they
            // follow that field if the table moves it.
            if (group.names.size() > 0 && group.names[0] == std::string_view("Sitedupl")) {
                // The reference dataset of the non-specific binding test.
                auto* form = qobject_cast<QFormLayout*>(box->layout());
                auto* load = new QPushButton(tr("Load dataset..."), box);
                load->setObjectName(QStringLiteral("Command1"));
                load->setToolTip(QStringLiteral(
                    "Load dataset file with reference sequence(s) or BAC sequence (FASTA format):"));
                // The label exists only when such a frame was built, which is why Refresh tests it
                // for null.
                fileNameLoad_ = new QLabel(box);
                fileNameLoad_->setObjectName(QStringLiteral("FileNameLoad"));
                fileNameLoad_->setWordWrap(true);
                form->addRow(new QLabel(
                    QStringLiteral(
                        "Load dataset file with reference sequence(s) or BAC sequence (FASTA format):"),
                    box));
                form->addRow(load, fileNameLoad_);
                connect(load, &QPushButton::clicked, this, [this] {
                    LoadDataset(QFileDialog::getOpenFileName(
                        this, QStringLiteral("Open Text or RTF File with DNA Sequence"), QString(),
                        QStringLiteral("(*.*) (*)")));
                });
            }
        }
        // The stretch row lies below every frame, so extra height stays at the bottom and the
        // frames keep to the top.
        grid->setRowStretch(row + 1, 1);
        tabs->addTab(page, tab.title);
    }
    layout->addWidget(tabs);
    // Ctrl+Tab and Ctrl+Shift+Tab step through the tabs, wrapping at both ends (QTabWidget).

    auto* buttons = new QDialogButtonBox(this);
    auto* defaults = buttons->addButton(QStringLiteral("Default"), QDialogButtonBox::ResetRole);
    defaults->setObjectName(QStringLiteral("Default"));
    auto* save = buttons->addButton(QStringLiteral("Save"), QDialogButtonBox::ApplyRole);
    save->setObjectName(QStringLiteral("SaveCommand"));
    save->setToolTip(tr("Apply the values and write them to the options file"));
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // Enter in any field triggers OK.
    ok->setDefault(true);
    connect(defaults, &QPushButton::clicked, this, &OptionsWindow::Default);
    connect(save, &QPushButton::clicked, this, &OptionsWindow::Save);
    connect(ok, &QPushButton::clicked, this, &OptionsWindow::Ok);
    layout->addWidget(buttons);
    // Fills the new widgets with the current workbench values.
    Refresh();
}

void OptionsWindow::Refresh() {
    forms_->Refresh();
    // Shows the dataset path held in the options, not the last path picked in the file dialog.
    if (fileNameLoad_) fileNameLoad_->setText(QString::fromStdString(main_.Bench().options.FileNameLoad));
}

void OptionsWindow::Default() {
    // Resets the workbench options, not only the dialog's widgets.
    app::ResetToDefaults(main_.Bench());
    main_.RefreshAll();
}

void OptionsWindow::Ok() {
    app::ApplyWindowValues(main_.Bench());
    main_.RefreshAll();
    // The dialog is hidden rather than destroyed, so the same instance and its widgets are reused
    // when shown again.
    hide();
    main_.activateWindow();
}

void OptionsWindow::Save() {
    app::Workbench& bench = main_.Bench();
    try {
        // A FileError is reported as a message and not rethrown, and the window refreshes whether
        // or not the save succeeded.
        app::SaveOptionsFile(bench, bench.files.optionsFile);
    } catch (const core::FileError& e) {
        bench.platform.ShowMessage(e.what());
    }
    main_.RefreshAll();
}

void OptionsWindow::LoadDataset(const QString& path) {
    app::Workbench& bench = main_.Bench();
    try {
        // Same pattern as Save: a failed load becomes a message, and RefreshAll still runs
        // afterwards.
        app::LoadDataset(bench, path.toStdString());
    } catch (const core::FileError& e) {
        bench.platform.ShowMessage(e.what());
    }
    main_.RefreshAll();
}

}  // namespace amplora::ui
