/*
 * Runs the alignment search dialog. The query editor's text is mirrored into the workbench's
 * alignmentWindow.Text1, and a DNA/protein selector is bound to the main ListDNA field. FieldForms
 * builds the option groups, and buttons run the search, clear the queries or close the dialog.
 * Edits restart a 150 ms single-shot timer whose timeout recounts the queries for the status line.
 * Refresh copies workbench state back into the widgets, using setting_ and a signal blocker so
 * that this write does not loop back. The File menu loads queries into Text1, or turns a saved
 * report into a spreadsheet hit table on a worker.
 */
#include "ui/alignment_window.hpp"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/platform.hpp"
#include "app/workbench.hpp"
#include "core/file_error.hpp"
#include "core/text.hpp"
#include "seqio/sequence_reader.hpp"
#include "seqio/text_file.hpp"
#include "ui/main_window.hpp"

namespace amplora::ui {

namespace {

// Passes the length explicitly, so the view need not be null-terminated.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Drops each '\r' that is directly followed by '\n' and keeps a lone '\r'; for example "a\r\nb\r"
// becomes "a\nb\r".
std::string LfText(const std::string& crlf) {
    std::string text;
    text.reserve(crlf.size());
    for (std::size_t i = 0; i < crlf.size(); ++i)
        if (!(crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n')) text += crlf[i];
    return text;
}

}  // namespace

// Parses the text as a sequence set of the chosen kind and sums the DNA and protein lengths over
// all records. For example, DNA records of 30 and 20 letters give "2 :  DNA: 50bp".
std::string QueryStatusText(std::string_view text, bool protein) {
    seqio::SequenceSet set;
    seqio::ReadSequenceText(text, set, seqio::SetName::Alignment,
                            protein ? seqio::SequenceKind::Protein : seqio::SequenceKind::Dna);
    std::size_t dna = 0, aa = 0;
    for (const auto& record : set) {
        dna += record.sequence.size();
        aa += record.protein.size();
    }
    if (protein)
        return std::to_string(set.size()) + "   Protein: " + std::to_string(aa) +
               "aa : DNA: " + std::to_string(dna) + "bp";
    return std::to_string(set.size()) + " :  DNA: " + std::to_string(dna) + "bp";
}

AlignmentWindow::AlignmentWindow(MainWindow& main)
    : QDialog(&main),
      main_(main),
      forms_(new FieldForms([&main]() -> app::Workbench& { return main.Bench(); }, this)) {
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(QStringLiteral("Alignment Search"));
    setModal(false);
    // A change to any form field refreshes every window through the main window.
    connect(forms_, &FieldForms::fieldChanged, this, [this] { main_.RefreshAll(); });
    // The word-size caption is read from the workbench each time, so it follows wSizeLabel.
    forms_->SetCaption("Dialog.wSize", [](const app::Workbench& b) { return b.alignmentWindow.wSizeLabel; });

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    QAction* open =
        file->addAction(QStringLiteral("Open Text File with DNA Sequence (Fasta, GenBank, Mega, Blast)"));
    open->setObjectName(QStringLiteral("mnuOpen"));
    // A cancelled file dialog gives an empty path, which OpenQueries ignores.
    connect(open, &QAction::triggered, this, [this] {
        OpenQueries(
            main_.ChooseFile(MainWindow::FileDialog::Open,
                             QStringLiteral("Open Text File with DNA Sequence (Fasta, GenBank, Mega, Blast)"),
                             QStringLiteral("Text (*.txt);;All Files (*.*) (*)")));
    });
    QAction* table = file->addAction(QStringLiteral("Open Text File with Alignments"));
    table->setObjectName(QStringLiteral("mnuColTable"));
    connect(table, &QAction::triggered, this, [this] {
        OpenHitTable(main_.ChooseFile(MainWindow::FileDialog::Open,
                                      QStringLiteral("Open Text File with Alignments"),
                                      QStringLiteral("Text (*.txt);;All Files (*.*) (*)")));
    });
    file->addSeparator();
    QAction* close = file->addAction(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("mnuClose"));
    connect(close, &QAction::triggered, this, &QDialog::hide);
    layout->setMenuBar(bar);

    // The queries and their kind.
    auto* top = new QHBoxLayout;
    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setFont(main.Editor()->font());
    text1_->setPlaceholderText(
        tr("Paste or type the query sequences (FASTA or plain letters), or open a file"));
    text1_->setMinimumHeight(140);
    connect(text1_, &QPlainTextEdit::textChanged, this, [this] {
        // Refresh sets setting_ while it writes the editor, so its own write is not copied back
        // into the workbench.
        if (setting_) return;
        main_.Bench().alignmentWindow.Text1 = core::NormalizeLineEnds(text1_->toPlainText().toStdString());
        // Restarting the single-shot timer collapses a burst of keystrokes into one status update,
        // 150 ms after the last one.
        statusTimer_.start();
    });
    statusTimer_.setSingleShot(true);
    statusTimer_.setInterval(150);
    connect(&statusTimer_, &QTimer::timeout, this, &AlignmentWindow::QueriesChanged);
    top->addWidget(text1_, 1);
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("DialogListDNA"));
    kind_->addItems({QStringLiteral("DNA RNA"), QStringLiteral("Protein")});
    connect(kind_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Ignores "no selection" (-1), the kind already stored, and any change during a run; in
        // those cases the workbench keeps its value.
        if (index < 0 || index == main_.Bench().main.ListDNA || main_.Running()) return;
        main_.FlushInterpretation();
        // The kind goes through the ListDNA field setter as "0" for DNA or "1" for protein, the
        // same path other fields take.
        app::FindField("ListDNA")->set(main_.Bench(), index == 0 ? "0" : "1");
        main_.RefreshAll();
        // The counts depend on the kind, so the status is recomputed at once instead of waiting
        // for the timer.
        QueriesChanged();
    });
    auto* kindColumn = new QVBoxLayout;
    kindColumn->addWidget(kind_);
    kindColumn->addStretch(1);
    top->addLayout(kindColumn);
    layout->addLayout(top, 1);

    // Options: the engine's numbers, the algorithm, the orientations, the output.
    auto* options = new QHBoxLayout;
    options->addWidget(forms_->BuildGroup({tr("Search Options"),
                                           {"Dialog.wSize", "Dialog.fSize", "Dialog.SecFilter",
                                            "Dialog.gSize", "Dialog.SimilarText", "Dialog.OutputWidth"}},
                                          this),
                       0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->addWidget(forms_->BuildGroup(
        {tr("Algorithm"), {"Dialog.VectorAlignment", "Dialog.KmerAlignment", "Dialog.PUPy"}}, this));
    auto* lower = new QHBoxLayout;
    lower->addWidget(
        forms_->BuildGroup({QStringLiteral("Orientation"),
                            {"Dialog.Direct", "Dialog.AntiSense", "Dialog.Reverse", "Dialog.AntiReverse"}},
                           this));
    lower->addWidget(forms_->BuildGroup(
        {tr("Output"), {"Dialog.AlignCheck", "Dialog.ShowSeq", "Dialog.CapsCheck"}}, this));
    right->addLayout(lower);
    right->addStretch(1);
    options->addLayout(right, 1);
    layout->addLayout(options);

    auto* buttons = new QHBoxLayout;
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("AlignmentStatus"));
    status_->setFrameShape(QFrame::StyledPanel);
    status_->setFrameShadow(QFrame::Sunken);
    buttons->addWidget(status_, 1);
    // autoDefault is off on every button, so only Search, made default below, answers the Enter
    // key.
    const auto button = [this, buttons](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* search = button("OKButton", QStringLiteral("Search"));
    search->setDefault(true);
    connect(search, &QPushButton::clicked, this, &AlignmentWindow::Search);
    connect(button("Clean", QStringLiteral("Clear")), &QPushButton::clicked, this, &AlignmentWindow::Clear);
    connect(button("CancelButton", QStringLiteral("Close")), &QPushButton::clicked, this, &QDialog::hide);
    layout->addLayout(buttons);
    resize(760, 560);
    Refresh();
    QueriesChanged();
}

void AlignmentWindow::Refresh() {
    forms_->Refresh();
    const app::Workbench& b = main_.Bench();
    // Both sides are normalised before comparing, so the editor is rewritten only on a real
    // difference; setPlainText resets the cursor and undo history.
    const std::string shown = core::NormalizeLineEnds(text1_->toPlainText().toStdString());
    if (shown != b.alignmentWindow.Text1) {
        setting_ = true;
        text1_->setPlainText(Q(LfText(b.alignmentWindow.Text1)));
        setting_ = false;
        statusTimer_.start();
    }
    // Blocks currentIndexChanged while the combo is set, so Refresh never runs the kind handler.
    const QSignalBlocker block(kind_);
    kind_->setCurrentIndex(b.main.ListDNA);
}

void AlignmentWindow::QueriesChanged() {
    const app::Workbench& b = main_.Bench();
    status_->setText(Q(QueryStatusText(b.alignmentWindow.Text1, b.main.ListDNA != 0)));
}

void AlignmentWindow::Search() {
    // Stops a pending status update, then copies the editor directly, so the task reads exactly
    // the text shown.
    statusTimer_.stop();
    main_.Bench().alignmentWindow.Text1 = core::NormalizeLineEnds(text1_->toPlainText().toStdString());
    QueriesChanged();
    main_.RunTask("Alignment");
}

void AlignmentWindow::Clear() {
    // RefreshAll then carries the cleared state into the editor through Refresh.
    app::ClearAlignmentWindow(main_.Bench().alignmentWindow);
    main_.RefreshAll();
    status_->clear();
}

void AlignmentWindow::OpenQueries(const QString& path) {
    if (path.isEmpty()) return;
    try {
        // On a FileError the message is shown and Text1 keeps its old text; RefreshAll runs only
        // after a successful load.
        main_.Bench().alignmentWindow.Text1 =
            core::NormalizeLineEnds(seqio::LoadTextFile(path.toStdString()));
    } catch (const core::FileError& e) {
        main_.Platform().ShowMessage(e.what());
        return;
    }
    main_.RefreshAll();
}

void AlignmentWindow::OpenHitTable(const QString& path) {
    if (path.isEmpty()) return;
    // The path is captured by value because the worker runs after this function has returned.
    const std::filesystem::path file = path.toStdString();
    main_.RunOnWorker(tr("Alignment Hit Table"), [file](app::Workbench& b) {
        const std::string text = seqio::LoadTextFile(file);
        // Text with no "Similarity=" anywhere is refused with a message before any table is built.
        if (core::Find(text, "Similarity=") == core::kNotFound) {
            b.platform.ShowMessage("No alignment in this text: open a report of the alignment search.");
            return;
        }
        b.WriteSpreadsheetReport(app::BuildAlignmentHitTable(text));
    });
}

}  // namespace amplora::ui
