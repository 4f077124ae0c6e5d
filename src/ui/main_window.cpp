/*
 * Keeps one app::Workbench (bench_) holding the program's state. Widgets write into it through
 * FieldForms and direct setters, and RefreshAll copies it back into every widget and secondary
 * window. Editor text is interpreted 150 ms after the last edit: small text on the GUI thread,
 * large text on a reader thread using a temporary Workbench that takes over the working set for
 * the duration. Runs such as tasks, menu commands and file opening work on a full copy of the
 * Workbench on a worker thread while the window is locked. On success the copy replaces bench_; on
 * cancel or failure it is thrown away.
 */
#include "ui/main_window.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <fstream>

#include "app/examples.hpp"
#include "app/file_locations.hpp"
#include "app/options.hpp"
#include "app/primer_test.hpp"
#include "app/selection.hpp"
#include "app/task_registry.hpp"
#include "app/working_set.hpp"
#include "core/file_error.hpp"
#include "core/run_control.hpp"
#include "core/sequence_ops.hpp"
#include "core/text.hpp"
#include "ui/about_window.hpp"
#include "ui/alignment_window.hpp"
#include "ui/find_window.hpp"
#include "ui/glyph_icons.hpp"
#include "ui/options_window.hpp"
#include "ui/panel_layout.hpp"
#include "ui/query_window.hpp"
#include "ui/references_window.hpp"
#include "ui/repeats_window.hpp"

namespace amplora::ui {

namespace fs = std::filesystem;

namespace {

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Drops the CR of each CR LF pair and keeps any other CR, so "A\r\nB\r" becomes "A\nB\r". The
// editor gets this form, while shownText_ keeps the Workbench's own text for comparison.
std::string LfText(const std::string& crlf) {
    std::string text;
    text.reserve(crlf.size());
    for (std::size_t i = 0; i < crlf.size(); ++i)
        if (!(crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n')) text += crlf[i];
    return text;
}

// The sequence font: "Courier New" where installed, the system's fixed-pitch font otherwise.
QFont SequenceFont() {
    // The size is fixed at 10 points whichever family is chosen.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontDatabase::families().contains(QStringLiteral("Courier New")))
        font.setFamily(QStringLiteral("Courier New"));
    font.setPointSize(10);
    return font;
}

QLabel* StatusPanel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(60);
    return label;
}

// A label is set only when its text differs, which avoids needless relayouts on every RefreshAll;
// the tooltip lets a narrow panel show text it has cut off.
void SetLabel(QLabel* label, const std::string& text, bool tooltip = false) {
    const QString value = Q(text);
    if (label->text() != value) label->setText(value);
    if (tooltip) label->setToolTip(value);
}

}  // namespace

void SequenceEditor::insertFromMimeData(const QMimeData* source) {
    // The paste is measured in UTF-16 units. One over kEditorLimit is never inserted here and goes
    // to LoadLargeText as a background run instead.
    if (source->hasText() && static_cast<std::size_t>(source->text().size()) > MainWindow::kEditorLimit) {
        emit largeTextPasted(source->text());
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

MainWindow::MainWindow(QtPlatform& platform, std::vector<fs::path> candidateFolders, QWidget* parent)
    : QMainWindow(parent),
      platform_(platform),
      candidates_(candidateFolders.empty() ? app::CandidateFolders() : std::move(candidateFolders)),
      bench_(std::make_unique<app::Workbench>(platform)) {
    setObjectName(QStringLiteral("Oligos"));
    setWindowTitle(QStringLiteral("Amplora"));
    setWindowIcon(GlyphIcon(QStringLiteral("Am"), QColor(0x2e, 0x8b, 0x57)));
    // 14340 x 11010 twips at 15 twips a pixel.
    setMinimumSize(956, 734);
    platform_.SetMessageParent(this);
    // The accessor dereferences bench_ at each call, so the forms follow the new Workbench that
    // FinishRun installs after a run.
    forms_ = new FieldForms([this]() -> app::Workbench& { return *bench_; }, this);
    connect(forms_, &FieldForms::fieldChanged, this, &MainWindow::OnFieldChanged);

    // Single-shot and restarted by each edit, so the text is interpreted 150 ms after the last
    // keystroke rather than on every one.
    readTimer_.setSingleShot(true);
    readTimer_.setInterval(150);
    connect(&readTimer_, &QTimer::timeout, this, &MainWindow::InterpretEditor);
    connect(&platform_, &QtPlatform::progressChanged, this, [this](qint64 value, qint64 maximum) {
        // Progress is rescaled to 0..1000 so 64-bit counts fit the bar; 3 of 4 gives 750. A
        // maximum of zero or below leaves the bar unchanged.
        if (!progress_ || maximum <= 0) return;
        progress_->setMaximum(1000);
        progress_->setValue(static_cast<int>(std::min<qint64>(1000, value * 1000 / maximum)));
    });
    connect(&platform_, &QtPlatform::messageShown, this,
            [this](const QString& text) { statusBar()->showMessage(text, 10000); });

    // The forms must exist before the panels are built, and StartUp refreshes widgets created by
    // the three Build steps.
    BuildWidgets();
    BuildMenus();
    BuildToolbar();
    StartUp();
    resize(1100, 800);
}

MainWindow::~MainWindow() {
    // The cancel request comes first so a running job can notice it and return; both threads
    // capture this and must end before the members are destroyed.
    platform_.RequestCancel();
    if (worker_) worker_->wait();
    if (reader_) reader_->wait();
    platform_.SetMessageParent(nullptr);
    // The child widgets outlive the members; what they signal while being destroyed (an editor
    // emptied, a list cleared) must not reach the Workbench.
    for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
    // Cuts the platform's progress and message lambdas, which use this window's widgets, off from
    // signals sent later.
    disconnect(&platform_, nullptr, this, nullptr);
}

void MainWindow::BuildWidgets() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 0);

    // Task tree, editor and the kind list.
    auto* top = new QSplitter(Qt::Horizontal, central);
    tree_ = new QTreeWidget(top);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    for (const auto& node : app::TaskTree()) {
        auto* item = new QTreeWidgetItem(tree_, {Q(node.text)});
        // The node key travels in UserRole; selecting an item hands that key to SelectTreeNode and
        // redraws everything.
        item->setData(0, Qt::UserRole, Q(node.key));
    }
    tree_->setMinimumWidth(tree_->fontMetrics().horizontalAdvance(QStringLiteral("Primers, Probe Design")) +
                           30);
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Ignored during a run, when the tree is also disabled.
        if (!item || Running()) return;
        app::SelectTreeNode(*bench_, item->data(0, Qt::UserRole).toString().toStdString());
        RefreshAll();
    });

    editor_ = new SequenceEditor(top);
    editor_->setObjectName(QStringLiteral("DNA"));
    editor_->setFont(SequenceFont());
    editor_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor_->setPlaceholderText(
        tr("Paste or type sequences here (FASTA, GenBank, EMBL, alignments, raw text), "
           "or open a file (Ctrl+O)"));
    connect(editor_, &QPlainTextEdit::textChanged, this, &MainWindow::OnEditorChanged);
    connect(editor_, &SequenceEditor::largeTextPasted, this, &MainWindow::LoadLargeText);

    listDna_ = new QListWidget(top);
    listDna_->setObjectName(QStringLiteral("ListDNA"));
    listDna_->addItems({QStringLiteral("DNA RNA"), QStringLiteral("Protein")});
    listDna_->setFixedWidth(listDna_->fontMetrics().horizontalAdvance(QStringLiteral("DNA RNA")) + 24);
    connect(listDna_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row 0 is DNA RNA and row 1 is Protein, matching ListDNA's value. The equality check
        // makes RefreshAll's own setCurrentRow a no-op here. A pending interpretation is flushed
        // first so the new kind applies to the current text.
        if (row < 0 || Running() || row == bench_->main.ListDNA) return;
        FlushInterpretation();
        app::FindField("ListDNA")->set(*bench_, row == 0 ? "0" : "1");
        RefreshAll();
    });
    top->addWidget(tree_);
    top->addWidget(editor_);
    top->addWidget(listDna_);
    top->setStretchFactor(1, 1);
    top->setCollapsible(1, false);
    top->setSizes({tree_->minimumWidth(), 800, listDna_->width()});
    layout->addWidget(top, 1);

    // StatusBar1: counts, composition, layout; the progress of a run and its Cancel button.
    auto* status1 = new QWidget(central);
    status1->setObjectName(QStringLiteral("StatusBar1"));
    auto* row = new QHBoxLayout(status1);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i)
        status1_[i] = StatusPanel(QStringLiteral("StatusBar1_%1").arg(i + 1), status1);
    // The three panels share the width in the ratio 2:5:3.
    row->addWidget(status1_[0], 2);
    row->addWidget(status1_[1], 5);
    row->addWidget(status1_[2], 3);
    progress_ = new QProgressBar(status1);
    progress_->setObjectName(QStringLiteral("PCRbar"));
    progress_->setRange(0, 1000);
    progress_->setTextVisible(false);
    progress_->setMaximumWidth(200);
    progress_->hide();
    cancel_ = new QPushButton(tr("Cancel"), status1);
    cancel_->setObjectName(QStringLiteral("CancelRun"));
    cancel_->setToolTip(tr("Stop the run (Esc); the previous reports are kept"));
    cancel_->hide();
    connect(cancel_, &QPushButton::clicked, this, &MainWindow::CancelRun);
    row->addWidget(progress_, 2);
    row->addWidget(cancel_);
    layout->addWidget(status1);
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // SetLocked switches this shortcut's context between runs and idle time.
    connect(escape_, &QShortcut::activated, this, &MainWindow::CancelRun);

    // Option panels beside the primer list.
    auto* bottom = new QHBoxLayout;
    panels_ = new QStackedWidget(central);
    panels_->setObjectName(QStringLiteral("Picture1"));
    BuildPanels();
    bottom->addWidget(panels_, 3);

    auto* primers = new QVBoxLayout;
    auto* beaconRow = new QHBoxLayout;
    statusBeacon_ = new QLabel(central);
    statusBeacon_->setObjectName(QStringLiteral("StatusBeacon"));
    statusBeacon_->setWordWrap(true);
    auto* clear = new QToolButton(central);
    clear->setObjectName(QStringLiteral("Image1"));
    clear->setText(QStringLiteral("\u2715"));
    clear->setToolTip(QStringLiteral("Clear text"));
    clear->setAutoRaise(true);
    // Clearing the list fires its textChanged handler, which stores the empty list; the beacon is
    // then set back to the prompt text.
    connect(clear, &QToolButton::clicked, this, [this] {
        if (Running()) return;
        primerList_->clear();
        bench_->statusBeacon = "Primer list (Ctrl-V or right-click mouse) (Optional):";
        RefreshAll();
    });
    beaconRow->addWidget(statusBeacon_, 1);
    beaconRow->addWidget(clear);
    primers->addLayout(beaconRow);
    primerList_ = new QPlainTextEdit(central);
    primerList_->setObjectName(QStringLiteral("ListPrimerRefer"));
    primerList_->setFont(SequenceFont());
    primerList_->setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(primerList_, &QPlainTextEdit::textChanged, this, [this] {
        // settingEditor_ is true while RefreshAll writes the list, so that write is not stored
        // back into the Workbench.
        if (settingEditor_ || Running()) return;
        app::SetPrimerList(*bench_, core::NormalizeLineEnds(primerList_->toPlainText().toStdString()));
        SetLabel(statusBeacon_, bench_->statusBeacon);
    });
    primers->addWidget(primerList_, 1);
    legend_ = new QLabel(central);
    legend_->setObjectName(QStringLiteral("Label9"));
    legend_->setWordWrap(true);
    primers->addWidget(legend_);
    auto* primerColumn = new QWidget(central);
    primerColumn->setLayout(primers);
    primers->setContentsMargins(0, 0, 0, 0);
    primerColumn->setMaximumWidth(340);
    primerColumn->setMinimumWidth(240);
    bottom->addWidget(primerColumn, 1);
    layout->addLayout(bottom, 1);
    setCentralWidget(central);

    // StatusBar2: the current task (or the memory text) and the file in hand.
    status2_[0] = StatusPanel(QStringLiteral("StatusBar2_1"), this);
    status2_[1] = StatusPanel(QStringLiteral("StatusBar2_2"), this);
    statusBar()->setObjectName(QStringLiteral("StatusBar2"));
    statusBar()->addPermanentWidget(status2_[0], 3);
    statusBar()->addPermanentWidget(status2_[1], 2);
    setTabOrder(tree_, editor_);
    setTabOrder(editor_, listDna_);
    setTabOrder(listDna_, panels_);
    setTabOrder(panels_, primerList_);
}

void MainWindow::BuildPanels() {
    // Built without a parent because ShowPanel moves this frame into the slot of panel 0 or panel
    // 1, whichever is shown.
    insilicoFrame_ = forms_->BuildGroup(InsilicoFrame(), nullptr);
    insilicoFrame_->setObjectName(QStringLiteral("Frame1"));
    // FieldForms looks caption functions up at each Refresh, so they can be set after the rows
    // exist.
    forms_->SetCaption("inSilicoError",
                       [](const app::Workbench& b) { return b.insilico.inSilicoErrorLabel; });
    forms_->SetCaption("LTRlengthText", [](const app::Workbench& b) { return b.main.Label10; });
    forms_->SetCaption("EnzymeLengthList", [](const app::Workbench&) { return std::string("Site length:"); });
    // Only slots 0 and 1 are filled; the others stay null.
    frameSlots_.assign(kPanelCount, nullptr);
    for (int i = 0; i < kPanelCount; ++i) {
        auto* scroll = new QScrollArea(panels_);
        scroll->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // Panel 2 is built by hand; every other panel gets one frame per group from
        // PanelGroups(i).
        QWidget* content = i == 2 ? BuildPrimerTestPanel() : new QWidget;
        if (i != 2) {
            auto* row = new QHBoxLayout(content);
            const auto groups = PanelGroups(i);
            for (const auto& group : groups) {
                QGroupBox* box = forms_->BuildGroup(group, content);
                row->addWidget(box, 0, Qt::AlignTop);
                // The group starting with Option1 gets the List1 combo as a row right under
                // Option3, or as the first row when Option3 is absent and at stays -1.
                if (group.names.size() > 0 && group.names[0] == std::string_view("Option1")) {
                    // The oligo tested against all the others, chosen from the working set.
                    auto* form = qobject_cast<QFormLayout*>(box->layout());
                    list1_ = new QComboBox(box);
                    list1_->setObjectName(QStringLiteral("List1"));
                    // The combo starts disabled, and its handler ignores changes while it is
                    // disabled, so refilling it in FillList1 does not overwrite the stored name.
                    list1_->setEnabled(false);
                    list1_->setMinimumContentsLength(16);
                    int at = -1;
                    QFormLayout::ItemRole role;
                    if (QWidget* option3 = forms_->Widget("Option3"))
                        form->getWidgetPosition(option3, &at, &role);
                    form->insertRow(at + 1, list1_);
                    connect(list1_, &QComboBox::currentTextChanged, this, [this](const QString& name) {
                        if (!list1_->isEnabled()) return;
                        bench_->reportOptions.List1 = name.toStdString();
                    });
                }
            }
            if (i == 0 || i == 1) {
                // A slot for the in-silico frame: on panel 0 it is inserted at position 2 among
                // the frames, on panel 1 before all of them.
                frameSlots_[static_cast<std::size_t>(i)] = new QWidget(content);
                auto* slot = new QVBoxLayout(frameSlots_[static_cast<std::size_t>(i)]);
                slot->setContentsMargins(0, 0, 0, 0);
                row->insertWidget(i == 0 ? 2 : 0, frameSlots_[static_cast<std::size_t>(i)], 0, Qt::AlignTop);
            }
            if (groups.empty() && i != 0 && i != 1) {
                // Reached only for panels after the primer test panel that have no groups.
                auto* note =
                    new QLabel(tr("This task has no options of its own: F5 runs it over the sequences "
                                  "in the editor."),
                               content);
                note->setWordWrap(true);
                row->addWidget(note, 0, Qt::AlignTop);
            }
            // The stretch keeps the frames packed to the left at their own widths.
            row->addStretch(1);
        }
        scroll->setWidget(content);
        panels_->addWidget(scroll);
    }
    // The restriction panel's length list: entry k is the recognition length k + 4.
    if (auto* box = qobject_cast<QLineEdit*>(forms_->Widget("EnzymeLengthList"))) {
        // The hidden line edit stays a FieldForms row, so its value and enabled state still
        // refresh, while the combo takes its place in the layout. replaceWidget hands back the old
        // layout item, which is deleted.
        enzymeLength_ = new QComboBox(box->parentWidget());
        enzymeLength_->setObjectName(QStringLiteral("EnzymeLengthChoice"));
        for (int length = 4; length <= 8; ++length) enzymeLength_->addItem(tr("%1 bp").arg(length));
        enzymeLength_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        if (QLayout* layout = box->parentWidget()->layout()) delete layout->replaceWidget(box, enzymeLength_);
        box->hide();
        if (QLabel* label = forms_->Label("EnzymeLengthList")) label->setBuddy(enzymeLength_);
        // activated fires only for user choices; the index is stored as text, so picking "6 bp"
        // (index 2) writes "2".
        connect(enzymeLength_, &QComboBox::activated, this, [this](int index) {
            if (index < 0 || Running()) return;
            app::FindField("EnzymeLengthList")->set(*bench_, std::to_string(index));
            RefreshAll();
        });
    }
}

QWidget* MainWindow::BuildPrimerTestPanel() {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    const QFont mono = SequenceFont();

    QGroupBox* oligos = forms_->BuildGroup({tr("Primer Test (5'-3')"), {"Olig1", "Olig2"}}, content);
    auto* form = qobject_cast<QFormLayout*>(oligos->layout());
    // The result labels are kept by name in testLabels_, where RecomputePrimerTest fills them.
    for (const char* name : {"T1", "T2", "lolig1", "Lchane", "lolig2", "Ta1"}) {
        auto* label = new QLabel(content);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        testLabels_[QString::fromLatin1(name)] = label;
    }
    for (const char* name : {"Olig1", "Olig2"})
        if (QWidget* edit = forms_->Widget(name)) {
            edit->setFont(mono);
            edit->setMinimumWidth(300);
        }
    // Each oligo's result line under its box, then the dimer drawing and the annealing range.
    int at = -1;
    QFormLayout::ItemRole role;
    if (QWidget* w = forms_->Widget("Olig1")) form->getWidgetPosition(w, &at, &role);
    // Each oligo's result goes in the row right after its box; if the box is missing, at stays -1
    // and the row goes first.
    form->insertRow(at + 1, QString(), testLabels_[QStringLiteral("T1")]);
    if (QWidget* w = forms_->Widget("Olig2")) form->getWidgetPosition(w, &at, &role);
    form->insertRow(at + 1, QString(), testLabels_[QStringLiteral("T2")]);
    for (const char* name : {"lolig1", "Lchane", "lolig2"}) {
        QLabel* label = testLabels_[QString::fromLatin1(name)];
        // These three lines use the fixed-pitch font so the columns of the dimer drawing line up.
        label->setFont(mono);
        form->addRow(QString(), label);
    }
    form->addRow(QString(), testLabels_[QStringLiteral("Ta1")]);
    row->addWidget(oligos, 1, Qt::AlignTop);

    QGroupBox* dimers = forms_->BuildGroup({QStringLiteral("Primer Dimer Alignment Parameters"),
                                            {"Oligos3End", "OligosInternal", "OligosSimilar"}},
                                           content);
    auto* reset = new QPushButton(tr("Reset"), dimers);
    reset->setObjectName(QStringLiteral("Image2"));
    reset->setToolTip(tr("Clear the oligos and set the dimer parameters back"));
    // Works on the primer test fields directly and redraws, since these are not field rows and
    // emit no fieldChanged.
    connect(reset, &QPushButton::clicked, this, [this] {
        app::ResetPrimerTestFields(bench_->primerTest);
        RefreshAll();
    });
    qobject_cast<QFormLayout*>(dimers->layout())->addRow(reset);
    row->addWidget(dimers, 0, Qt::AlignTop);
    return content;
}

void MainWindow::StartUp() {
    // Secondary windows first, hidden: file locations (the working folder), options, about.
    references_ = new ReferencesWindow(*this, candidates_);
    options_ = new OptionsWindow(*this);
    about_ = new AboutWindow(this);
    find_ = new FindWindow(*this);
    query_ = new QueryWindow(*this);
    alignment_ = new AlignmentWindow(*this);
    repeats_ = new RepeatsWindow(*this);
    bench_->StartUp(candidates_);
    app::ApplyWindowValues(*bench_);
    // The first tree item is selected with the tree's signals blocked, so SelectTreeNode does not
    // run; the kind list and panel index are set to their first entries directly.
    bench_->main.ListDNA = 0;
    bench_->panelIndex = 0;
    {
        const QSignalBlocker block(tree_);
        tree_->setCurrentItem(tree_->topLevelItem(0));
    }
    RefreshAll();
}

QPlainTextEdit* MainWindow::Editor() const {
    return editor_;
}

QAction* MainWindow::Action(const QString& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::ShowPanel() {
    // An out-of-range panel index is clamped to the first or last panel.
    const int index = std::clamp(bench_->panelIndex, 0, kPanelCount - 1);
    if (index == 0 || index == 1) {
        QWidget* slot = frameSlots_[static_cast<std::size_t>(index)];
        // Adding the frame to the slot's layout moves it out of the other slot; this happens only
        // when it is not already there.
        if (insilicoFrame_->parentWidget() != slot) slot->layout()->addWidget(insilicoFrame_);
    }
    if (panels_->currentIndex() != index) panels_->setCurrentIndex(index);
    // Single-primer PCR shares the design panel: its own frame instead of the design modes,
    // probes and the in-silico frame.
    const bool rapd = bench_->currentTask == "RAPD";
    // Hiding a field widget's parent hides the frame that holds it, or the line it shares with an
    // extra.
    if (QWidget* w = forms_->Widget("ReverseLen")) w->parentWidget()->setVisible(rapd);
    for (const char* name : {"nPCR", "TagManDesign"})
        if (QWidget* w = forms_->Widget(name)) w->parentWidget()->setVisible(!rapd);
    // Single-primer PCR hides the in-silico frame on the design panel only; on other panels it
    // stays visible.
    insilicoFrame_->setVisible(!(index == 0 && rapd));
    // The MITE search reads the clustering panel without its extraction and alignment boxes.
    const bool mite = bench_->currentTask == "Mite";
    for (const char* name : {"SeqExtract", "YesAlign"})
        if (QWidget* w = forms_->Widget(name)) w->setVisible(!mite);
}

void MainWindow::OnEditorChanged() {
    // Text written by RefreshEditor sets settingEditor_ and is not read back.
    if (settingEditor_) return;
    readTimer_.start();
}

// Brings the Workbench up to the editor's current text before a command reads it. A pending timer
// runs the interpretation at once. A reader thread is waited for, and sendPostedEvents then
// delivers its queued finished signal, which calls FinishRead. If reader_ is still set after that,
// FinishRead is called here.
void MainWindow::FlushInterpretation() {
    if (readTimer_.isActive()) {
        readTimer_.stop();
        InterpretEditor();
    }
    if (reader_) {
        reader_->wait();
        QCoreApplication::sendPostedEvents(this);
        if (reader_) FinishRead();
    }
}

void MainWindow::InterpretEditor() {
    // During a run the editor is read-only and nothing is interpreted.
    if (Running()) return;
    if (reader_) {
        // An edit made during a background read is not lost: FinishRead runs one more pass when it
        // finds readAgain_ set.
        readAgain_ = true;
        return;
    }
    std::string text = core::NormalizeLineEnds(editor_->toPlainText().toStdString());
    // Recording the text as shown stops RefreshEditor from rewriting the editor with what it
    // already holds.
    shownText_ = text;
    // Text under kQuickReadLimit bytes, memory mode, or interpretation turned off is all handled
    // on the GUI thread at once.
    if (text.size() < kQuickReadLimit || bench_->memoryMode || !bench_->interpretation) {
        bench_->SetEditorText(std::move(text));
        RefreshAll();
        return;
    }
    // A large text is read on a worker; the working set moves there and back.
    readBench_ = std::make_unique<app::Workbench>(platform_);
    app::Workbench& copy = *readBench_;
    copy.main.ListDNA = bench_->main.ListDNA;
    copy.designOptionText = bench_->designOptionText;
    copy.WorkingSet = std::move(bench_->WorkingSet);
    SetLabel(status1_[2], tr("Reading...").toStdString());
    reader_ = QThread::create([this, text = std::move(text)]() mutable {
        try {
            readBench_->SetEditorText(std::move(text));
        } catch (const std::bad_alloc&) {
            // When memory runs out, the reader ends with an empty working set and puts the message
            // in the middle panel of StatusBar1.
            readBench_->WorkingSet.clear();
            readBench_->statusBar1 = {"", "not enough memory for this text", ""};
        }
    });
    // finished is queued to this object's thread; the reader_ check skips it when
    // FlushInterpretation has already finished the read.
    connect(reader_, &QThread::finished, this, [this] {
        if (reader_) FinishRead();
    });
    reader_->start();
}

void MainWindow::FinishRead() {
    // Only the working set, the first status bar, the global option text, the layout and the
    // editor text come back; everything else in the reader's Workbench is dropped with it.
    reader_->wait();
    reader_->deleteLater();
    reader_ = nullptr;
    app::Workbench& copy = *readBench_;
    bench_->WorkingSet = std::move(copy.WorkingSet);
    bench_->statusBar1 = copy.statusBar1;
    bench_->globalOptionText = copy.globalOptionText;
    bench_->SetLayout(copy.Layout(), copy.CapacityReached());
    bench_->ReplaceEditorText(copy.EditorText());
    readBench_.reset();
    RefreshAll();
    if (readAgain_) {
        readAgain_ = false;
        // Interprets the editor again because it changed while the reader ran.
        InterpretEditor();
    }
}

void MainWindow::LoadLargeText(const QString& text) {
    RunOnWorker(tr("Reading the pasted text"), [text](app::Workbench& b) {
        // memoryMode is turned off so the pasted text is interpreted; RefreshEditor turns it back
        // on afterwards if the text is over kEditorLimit.
        b.memoryMode = false;
        b.SetEditorText(core::NormalizeLineEnds(text.toStdString()));
    });
}

void MainWindow::RefreshEditor() {
    app::Workbench& b = *bench_;
    // Unchanged text is not written again, so the cursor, scroll position and undo history survive
    // a refresh.
    if (b.EditorText() == shownText_) return;
    if (b.EditorText().size() > kEditorLimit) {
        // Too large to show and edit: its records stay in memory and the editor stays empty.
        const double megabytes = static_cast<double>(b.EditorText().size()) / (1024.0 * 1024.0);
        // The Workbench's editor text is emptied, so the editor below receives an empty text.
        b.memoryMode = true;
        b.ReplaceEditorText("");
        platform_.ShowMessage(
            tr("The text holds %1 MB: its sequences were read into memory and are not shown in "
               "the editor (memory mode). Editing the editor no longer changes them.")
                .arg(megabytes, 0, 'f', 1)
                .toStdString());
    }
    settingEditor_ = true;
    editor_->setPlainText(Q(LfText(b.EditorText())));
    settingEditor_ = false;
    shownText_ = b.EditorText();
}

void MainWindow::RefreshAll() {
    app::Workbench& b = *bench_;
    // The order is the editor first, then labels and lists, then the forms and secondary windows,
    // and last List1 and the primer test results that depend on refreshed fields.
    RefreshEditor();
    for (int i = 0; i < 3; ++i) SetLabel(status1_[i], b.statusBar1[static_cast<std::size_t>(i)], true);
    for (int i = 0; i < 2; ++i) SetLabel(status2_[i], b.statusBar2[static_cast<std::size_t>(i)], true);
    SetLabel(statusBeacon_, b.statusBeacon);
    SetLabel(legend_, b.legend.empty() ? std::string(app::kDnaLegend) : b.legend);
    {
        // Blocked so the row handler does not react to a change made here.
        const QSignalBlocker block(listDna_);
        listDna_->setCurrentRow(b.main.ListDNA);
    }
    const std::string primers = core::NormalizeLineEnds(primerList_->toPlainText().toStdString());
    // Compared after normalising line ends, so the list is rewritten only when it really differs
    // and the cursor survives typing.
    if (primers != b.main.ListPrimerRefer) {
        settingEditor_ = true;
        primerList_->setPlainText(Q(LfText(b.main.ListPrimerRefer)));
        settingEditor_ = false;
    }
    ShowPanel();
    if (runAction_) runAction_->setToolTip(Q(b.toolbarTooltip));
    if (QAction* a = Action(QStringLiteral("XMLpage"))) a->setChecked(b.main.XMLpage);
    if (QAction* a = Action(QStringLiteral("mnuExcelReport"))) a->setChecked(b.reportOptions.mnuExcelReport);
    if (QAction* a = Action(QStringLiteral("mnuInterpretation"))) a->setChecked(b.interpretation);
    forms_->Refresh();
    if (options_) options_->Refresh();
    if (references_) references_->Refresh();
    if (query_) query_->Refresh();
    if (alignment_) alignment_->Refresh();
    if (repeats_) repeats_->Refresh();
    // Restriction: the whole table or one recognition length.
    if (QWidget* w = forms_->Widget("MinCheck")) w->setEnabled(b.cutter.MinCheckEnabled);
    if (QWidget* w = forms_->Widget("EnzymeLengthList")) w->setEnabled(b.cutter.EnzymeLengthListEnabled);
    if (enzymeLength_) {
        enzymeLength_->setEnabled(b.cutter.EnzymeLengthListEnabled);
        const QSignalBlocker block(enzymeLength_);
        // The stored value is an index, so "2" selects 6 bp. A number outside 0..4 leaves no entry
        // selected, and text that is not a number reads as 0.
        const int index = QString::fromStdString(b.cutter.EnzymeLengthList).trimmed().toInt();
        enzymeLength_->setCurrentIndex(index >= 0 && index < enzymeLength_->count() ? index : -1);
    }
    if (QLabel* l = forms_->Label("EnzymeLengthList")) l->setEnabled(b.cutter.EnzymeLengthListEnabled);
    FillList1();
    RecomputePrimerTest();
}

void MainWindow::FillList1() {
    if (!list1_) return;
    // Names are listed only under the AllAgainstSelected scheme, and only up to the first 10000
    // headers.
    const bool selectable = bench_->reportOptions.scheme == app::PairingScheme::AllAgainstSelected;
    QStringList names;
    if (selectable)
        for (const auto& record : bench_->WorkingSet) {
            names << Q(core::HeaderName(record.header));
            if (names.size() >= 10000) break;
        }
    // The combo is disabled while refilling, so its handler ignores the cleared and new entries.
    // The stored List1 name is kept if it is listed; otherwise the first name is chosen.
    list1_->setEnabled(false);
    list1_->clear();
    list1_->addItems(names);
    const int at = list1_->findText(Q(bench_->reportOptions.List1));
    list1_->setCurrentIndex(at >= 0 ? at : (names.isEmpty() ? -1 : 0));
    list1_->setEnabled(selectable);
}

void MainWindow::RecomputePrimerTest() {
    // Recomputed from the primer test fields and the reaction conditions on every refresh, so any
    // field change redraws the results.
    const app::PrimerTestResult r = app::RecomputePrimerTest(bench_->primerTest, bench_->conditions);
    const std::pair<const char*, const std::string*> lines[] = {{"T1", &r.T1},         {"T2", &r.T2},
                                                                {"lolig1", &r.lolig1}, {"Lchane", &r.Lchane},
                                                                {"lolig2", &r.lolig2}, {"Ta1", &r.Ta1}};
    for (const auto& [name, text] : lines) SetLabel(testLabels_[QString::fromLatin1(name)], *text);
}

void MainWindow::OnFieldChanged(const QString& name) {
    // Values that other controls follow: the mismatch label, the option groups, the primer test.
    if (name.startsWith(QLatin1String("Option"))) FillList1();
    RefreshAll();
}

void MainWindow::SelectByMenu(const QString& name) {
    if (Running()) return;
    FlushInterpretation();
    const std::string command = name.toStdString();
    // These two may start a search at once, over the files of a folder the user points at;
    // it runs like any other run.
    const bool folderSearch = command == "nmuLTRSearching" && bench_->WorkingSet.empty();
    if (folderSearch || command == "mnuFullSizeRetros") {
        // The run label is the menu text without its mnemonic '&', or the command name when there
        // is no action.
        const QString label = Action(name) ? Action(name)->text().remove(QLatin1Char('&')) : name;
        const QString file = ChooseFile(
            FileDialog::Open,
            folderSearch ? QStringLiteral("Click on Any File for Opening Whole Folder for LTRs searching: ")
                         : QStringLiteral("Click on Any File for Opening Whole Folder with Chromosomes:"),
            QStringLiteral("(*.*) (*)"));
        if (file.isEmpty()) {
            // No folder: the task is chosen and finds nothing to search.
            bench_->chromosomesFolder.clear();
            app::SelectMenuCommand(*bench_, command);
            RefreshAll();
            return;
        }
        // Whichever file is picked stands for its whole folder.
        const fs::path folder = fs::path(file.toStdString()).parent_path();
        // The folder is set on the run's copy of the Workbench, so it reaches bench_ only if the
        // run completes.
        RunOnWorker(label, [command, folder](app::Workbench& b) {
            b.chromosomesFolder = folder;
            app::SelectMenuCommand(b, command);
        });
        return;
    }
    app::SelectMenuCommand(*bench_, command);
    if (command == "mnuMites") {
        const QSignalBlocker block(tree_);
        // Signals are blocked so the tree handler does not call SelectTreeNode over the command
        // just chosen.
        tree_->setCurrentItem(tree_->topLevelItem(7));
    }
    RefreshAll();
}

void MainWindow::RunCommand(const QString& name) {
    if (Running()) return;
    const app::CommandInfo* command = app::FindCommand(name.toStdString());
    if (!command) {
        statusBar()->showMessage(tr("This command is not available yet."), 5000);
        return;
    }
    RunOnWorker(Q(command->title), command->routine);
}

void MainWindow::StartRun() {
    if (Running()) return;
    const std::string task = bench_->currentTask;
    if (!app::FindTask(task)) {
        statusBar()->showMessage(tr("The task \"%1\" has nothing to run yet.").arg(Q(task)), 5000);
        return;
    }
    RunOnWorker(Q(app::FindTask(task)->title), [](app::Workbench& b) {
        // A cancelled run is turned into RunCancelled so RunOnWorker records it as cancelled and
        // the copy is thrown away.
        if (app::Run(b) == app::RunOutcome::Cancelled) throw core::RunCancelled();
    });
}

void MainWindow::CancelRun() {
    if (!Running()) return;
    platform_.RequestCancel();
    SetLabel(status2_[1], tr("Stopping...").toStdString());
}

void MainWindow::RunTask(const std::string& task, std::function<void()> done) {
    const app::TaskInfo* info = app::FindTask(task);
    if (!info || Running()) return;
    // done is called by FinishRun, and only when the run completes.
    RunOnWorker(
        Q(info->title),
        [task](app::Workbench& b) {
            // currentTask is swapped only on the copy and then restored, so the Workbench kept
            // after the run still names the user's task.
            const std::string current = b.currentTask;
            b.currentTask = task;
            const app::RunOutcome outcome = app::Run(b);
            b.currentTask = current;
            if (outcome == app::RunOutcome::Cancelled) throw core::RunCancelled();
        },
        std::move(done));
}

QString MainWindow::ChooseFile(FileDialog kind, const QString& title, const QString& filter) {
    // When chooser_ is set, it answers instead of a file dialog.
    if (chooser_) return chooser_(kind, title, filter);
    return kind == FileDialog::Open
               ? QFileDialog::getOpenFileName(QApplication::activeWindow(), title, QString(), filter)
               : QFileDialog::getSaveFileName(QApplication::activeWindow(), title, QString(), filter);
}

void MainWindow::ShowSecondary(QWidget* window) {
    // raise and activateWindow bring an already open window to the front.
    window->show();
    window->raise();
    window->activateWindow();
}

void MainWindow::RunOnWorker(const QString& what, std::function<void(app::Workbench&)> job,
                             std::function<void()> done) {
    if (Running()) return;
    // Pending interpretation is finished first so the copy holds the current editor text.
    FlushInterpretation();
    afterRun_ = std::move(done);
    platform_.ClearCancel();
    // The job runs on this full copy while bench_ stays as it was and the window is locked;
    // FinishRun decides whether the copy replaces bench_.
    snapshot_ = std::make_unique<app::Workbench>(*bench_);
    outcome_ = Outcome::Done;
    failure_.clear();
    runLabel_ = what;
    runStarted_ = QDateTime::currentMSecsSinceEpoch();
    SetLocked(true);
    SetLabel(status2_[1], (what + tr(": running...  (Esc to cancel)")).toStdString());
    // outcome_ and failure_ are written on the worker and read by FinishRun only after wait(),
    // which orders the two accesses.
    worker_ = QThread::create([this, job = std::move(job)] {
        try {
            job(*snapshot_);
        } catch (const core::RunCancelled&) {
            outcome_ = Outcome::Cancelled;
        } catch (const std::bad_alloc&) {
            outcome_ = Outcome::Failed;
            failure_ = "not enough memory for this input";
        } catch (const std::exception& e) {
            outcome_ = Outcome::Failed;
            failure_ = e.what();
        }
        // The copy's platform is marked idle whatever the outcome.
        snapshot_->platform.SetBusy(false);
    });
    // finished is delivered to the GUI thread, where FinishRun runs.
    connect(worker_, &QThread::finished, this, &MainWindow::FinishRun);
    worker_->start();
}

void MainWindow::FinishRun() {
    // closeEvent may already have called FinishRun, in which case the queued finished finds
    // worker_ null.
    if (!worker_) return;
    worker_->wait();
    worker_->deleteLater();
    worker_ = nullptr;
    const double seconds = static_cast<double>(QDateTime::currentMSecsSinceEpoch() - runStarted_) / 1000.0;
    QString status;
    switch (outcome_) {
        case Outcome::Done: {
            // A new report is detected by count: with 3 written before and 4 after, the status
            // names the last one.
            const std::size_t before = bench_->WrittenReports().size();
            const auto written = snapshot_->WrittenReports();
            // Only a completed run replaces bench_; cancelled and failed runs leave the Workbench
            // as it was before the run.
            bench_ = std::move(snapshot_);
            status = tr("%1: done in %2 s").arg(runLabel_).arg(seconds, 0, 'f', 1);
            if (written.size() > before)
                status += QStringLiteral("  \u2192  ") + Q(written.back().filename().string());
            break;
        }
        case Outcome::Cancelled:
            status = tr("%1: cancelled; the previous reports were kept").arg(runLabel_);
            break;
        case Outcome::Failed:
            status = tr("%1: stopped: %2").arg(runLabel_, Q(failure_));
            platform_.ShowMessage(failure_);
            break;
    }
    snapshot_.reset();
    platform_.ClearCancel();
    SetLocked(false);
    // The status is written after the swap, so it lands in whichever Workbench is now current.
    bench_->statusBar2[1] = status.toStdString();
    RefreshAll();
    // done is moved out first, so it may start another run that sets afterRun_ again.
    std::function<void()> done = std::move(afterRun_);
    afterRun_ = nullptr;
    if (done && outcome_ == Outcome::Done) done();
}

void MainWindow::SetLocked(bool locked) {
    // While a run reads the Workbench copy, nothing the run depends on can be changed.
    editor_->setReadOnly(locked);
    primerList_->setReadOnly(locked);
    panels_->setEnabled(!locked);
    tree_->setEnabled(!locked);
    listDna_->setEnabled(!locked);
    menuBar()->setEnabled(!locked);
    toolbar_->setEnabled(!locked);
    if (options_) options_->setEnabled(!locked);
    if (references_) references_->setEnabled(!locked);
    for (QWidget* w : {static_cast<QWidget*>(find_), static_cast<QWidget*>(query_),
                       static_cast<QWidget*>(alignment_), static_cast<QWidget*>(repeats_)})
        if (w) w->setEnabled(!locked);
    // During a run Esc stops it from whichever window has the focus; otherwise Esc closes a
    // secondary window as usual.
    escape_->setContext(locked ? Qt::ApplicationShortcut : Qt::WindowShortcut);
    progress_->setValue(0);
    progress_->setVisible(locked);
    cancel_->setVisible(locked);
    // Override cursors stack, so each lock must be matched by exactly one unlock.
    if (locked)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void MainWindow::WaitUntilIdle() {
    // Polls the event loop because the threads' finished signals and the read timer are delivered
    // through it; the final processEvents flushes what the last step posted.
    while (worker_ || reader_ || readTimer_.isActive()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    QCoreApplication::processEvents();
}

void MainWindow::OpenPath(const fs::path& path) {
    // Like the other file commands below, this does nothing during a run, and the opened file
    // reaches bench_ only if the run completes.
    RunOnWorker(tr("Opening %1").arg(Q(path.filename().string())),
                [path](app::Workbench& b) { app::OpenFile(b, path); });
}

void MainWindow::LoadToMemoryPath(const fs::path& path) {
    RunOnWorker(tr("Loading %1 to memory").arg(Q(path.filename().string())),
                [path](app::Workbench& b) { app::LoadToMemory(b, path); });
}

void MainWindow::OpenSingleChromosomePath(const fs::path& path) {
    RunOnWorker(tr("Opening %1 as one sequence").arg(Q(path.filename().string())),
                [path](app::Workbench& b) { app::OpenSingleChromosome(b, path); });
}

void MainWindow::LoadFolder(const fs::path& folder) {
    RunOnWorker(tr("Joining the files of %1").arg(Q(folder.filename().string())),
                [folder](app::Workbench& b) { app::LoadAllFilesFromFolder(b, folder); });
}

void MainWindow::SaveEditor() {
    // The file gets the Workbench's editor text as stored, written in binary mode so line ends
    // stay unchanged.
    FlushInterpretation();
    const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Save File As..."), QString(),
                                                      QStringLiteral("Text (*.txt);;All Files (*.*)"));
    if (name.isEmpty()) return;
    std::ofstream out(name.toStdString(), std::ios::binary | std::ios::trunc);
    out << bench_->EditorText();
    out.close();
    // A failed open or write leaves the stream in a failed state, which brings up the message.
    if (!out) platform_.ShowMessage(tr("Cannot write %1").arg(name).toStdString());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing during a run stops it; the reports it had not finished are not written.
    if (worker_) {
        platform_.RequestCancel();
        worker_->wait();
        // Waiting and then settling the run here means the window closes with the cancelled
        // outcome already handled.
        FinishRun();
    }
    if (reader_) reader_->wait();
    // Each secondary window that exists is closed along with the main window.
    for (QWidget* w :
         {static_cast<QWidget*>(options_), static_cast<QWidget*>(references_), static_cast<QWidget*>(about_),
          static_cast<QWidget*>(find_), static_cast<QWidget*>(query_), static_cast<QWidget*>(alignment_),
          static_cast<QWidget*>(repeats_)})
        if (w) w->close();
    event->accept();
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double-click that reaches the main window itself, rather than one taken by a child widget,
    // closes the window after the base handler.
    QMainWindow::mouseDoubleClickEvent(event);
    close();
}

}  // namespace amplora::ui
