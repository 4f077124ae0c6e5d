// The main window's menus and toolbar: every entry by its control name, caption and shortcut.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QToolBar>

#include "app/examples.hpp"
#include "app/working_set.hpp"
#include "ui/about_window.hpp"
#include "ui/alignment_window.hpp"
#include "ui/find_window.hpp"
#include "ui/glyph_icons.hpp"
#include "ui/main_window.hpp"
#include "ui/options_window.hpp"
#include "ui/query_window.hpp"
#include "ui/references_window.hpp"
#include "ui/repeats_window.hpp"

namespace amplora::ui {

namespace fs = std::filesystem;

namespace {

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

fs::path PathOf(const QString& name) {
    return fs::path(name.toStdString());
}

void ShowWindow(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

// Creates an action owned by the window and stores it in actions_ under its control name, which is
// how Action(name) and the toolbar's forwarding buttons find it later. A null menu leaves the
// action out of every menu, as the toolbar does. A null handler leaves the action disabled.
QAction* MainWindow::AddAction(QMenu* menu, const QString& name, const QString& caption,
                               const QKeySequence& shortcut, std::function<void()> handler) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    // The handler is moved into the lambda, and the connection has the window as its context. It
    // is therefore dropped together with the window.
    if (handler)
        connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    else
        action->setEnabled(false);  // its window comes with a later version
    if (menu) menu->addAction(action);
    // A second action with the same name replaces the map entry. The earlier action still exists
    // and stays in its menu, but Action(name) no longer returns it.
    actions_[name] = action;
    return action;
}

void MainWindow::OpenHelpPage(const QString& anchor) {
    const QString installed =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/amplora/manual.html"));
    const QString page = QFileInfo::exists(installed) ? installed : QStringLiteral(AMPLORA_SOURCE_MANUAL);
    // The path is made absolute first, because QUrl::fromLocalFile on a relative path would give a
    // relative URL.
    QUrl url = QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath());
    url.setFragment(anchor);
    platform_.OpenUrl(url);
}

// Builds every menu in order and wires each entry to one of three kinds of handler: a task
// selection, a report command, or a direct call.
void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    // select and command return handlers that keep only the const char* name. Every name passed in
    // here is a string literal, so the pointer stays valid for the life of the program.
    const auto select = [this](const char* name) {
        return [this, name] { SelectByMenu(QString::fromLatin1(name)); };
    };
    const auto command = [this](const char* name) {
        return [this, name] { RunCommand(QString::fromLatin1(name)); };
    };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    AddAction(
        file, QStringLiteral("mnuFileOpen"), QStringLiteral("&Open ..."),
        QKeySequence(QStringLiteral("Ctrl+O")), [this] {
            // Cancelling the dialog gives an empty name, and the command then does nothing.
            const QString name = QFileDialog::getOpenFileName(
                this,
                QStringLiteral("Open Text File with DNA or Protein Sequence (Fasta, GenBank, Mega, Blast)"),
                QString(), QStringLiteral("(*.*) (*)"));
            if (!name.isEmpty()) OpenPath(PathOf(name));
        });
    AddAction(file, QStringLiteral("mnuOpenmemory"), QStringLiteral("Load to Memory"),
              QKeySequence(QStringLiteral("Ctrl+M")), [this] {
                  const QString name = QFileDialog::getOpenFileName(
                      this, QStringLiteral("Open Text File (or RTF) with DNA or Protein Sequence"), QString(),
                      QStringLiteral("(*.*) (*)"));
                  // Unlike Open, cancelling here also switches memoryMode off on the Workbench
                  // before returning.
                  if (name.isEmpty()) {
                      bench_->memoryMode = false;
                      return;
                  }
                  LoadToMemoryPath(PathOf(name));
              });
    AddAction(
        file, QStringLiteral("mnuJoinFiles"), QStringLiteral("Load All Files from Folder"),
        QKeySequence(QStringLiteral("Ctrl+J")), [this] {
            const QString name = QFileDialog::getOpenFileName(
                this,
                QStringLiteral("Click on Any File for Opening Whole Folder: All Files Will Join to One"),
                QString(), QStringLiteral("(*.*) (*)"));
            // The chosen file only identifies the folder. LoadFolder receives its parent directory
            // and joins every file in it.
            if (!name.isEmpty()) LoadFolder(PathOf(name).parent_path());
        });
    AddAction(file, QStringLiteral("mnuOpenOne"), QStringLiteral("Open Single Chromosome"),
              QKeySequence(QStringLiteral("Ctrl+I")), [this] {
                  const QString name = QFileDialog::getOpenFileName(
                      this, QStringLiteral("Open Text File (or RTF) with DNA Sequence"), QString(),
                      QStringLiteral("(*.*) (*)"));
                  if (name.isEmpty()) {
                      bench_->memoryMode = false;
                      return;
                  }
                  OpenSingleChromosomePath(PathOf(name));
              });
    AddAction(file, QStringLiteral("mnuSaveFile"), QStringLiteral("Save as..."),
              QKeySequence(QStringLiteral("Ctrl+S")), [this] { SaveEditor(); });
    AddAction(file, QStringLiteral("mnuFileClose"), QStringLiteral("Clear Sequence"),
              QKeySequence(QStringLiteral("Ctrl+D")), [this] {
                  // Ignored while a run's worker exists, because the Workbench is then being
                  // replaced by the worker's copy.
                  if (!Running()) editor_->clear();
              });
    file->addSeparator();
    // Adds one entry per example. The example's name is copied into a std::string so that each
    // handler owns its own text.
    for (const app::Example& example : app::Examples()) {
        const std::string name(example.name);
        AddAction(file, Q(example.name), Q(example.caption), {}, [this, name] {
            if (Running()) return;
            // The pending timed editor read is dropped rather than left to fire after the example
            // has replaced the Workbench contents.
            readTimer_.stop();
            app::LoadExample(*bench_, *app::FindExample(name));
            RefreshAll();
            // Only the repeats example also opens its secondary window.
            if (name == "mnuRepeats") ShowSecondary(repeats_);
        });
    }
    file->addSeparator();
    AddAction(file, QStringLiteral("mnuRefer"), QStringLiteral("References..."),
              QKeySequence(QStringLiteral("Ctrl+R")), [this] { ShowWindow(references_); });
    file->addSeparator();
    AddAction(file, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit"), {}, [this] { close(); });

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    AddAction(edit, QStringLiteral("mnuEditCut"), QStringLiteral("Cut"),
              QKeySequence(QStringLiteral("Ctrl+X")), [this] { editor_->cut(); });
    AddAction(edit, QStringLiteral("mnuEditCopy"), QStringLiteral("Copy"),
              QKeySequence(QStringLiteral("Ctrl+C")), [this] { editor_->copy(); });
    AddAction(edit, QStringLiteral("mnuEditPaste"), QStringLiteral("&Paste"),
              QKeySequence(QStringLiteral("Shift+Ins")), [this] { editor_->paste(); });
    edit->addSeparator();
    // Find and Replace open the same find_ window.
    AddAction(edit, QStringLiteral("mnuFind"), QStringLiteral("Find..."), QKeySequence(QStringLiteral("F3")),
              [this] { ShowSecondary(find_); });
    AddAction(edit, QStringLiteral("mnuReplays"), QStringLiteral("Replace..."),
              QKeySequence(QStringLiteral("Ctrl+H")), [this] { ShowSecondary(find_); });
    edit->addSeparator();
    // F12 first reads any pending edit under the current reading mode, then toggles the mode and
    // redraws.
    QAction* reading =
        AddAction(edit, QStringLiteral("mnuInterpretation"), QStringLiteral("Reading Sequence(s)"),
                  QKeySequence(QStringLiteral("F12")), [this] {
                      if (Running()) return;
                      FlushInterpretation();
                      app::ToggleInterpretation(*bench_);
                      RefreshAll();
                  });
    // The check mark starts checked and is flipped by Qt on each trigger. It is not read back from
    // the Workbench here.
    reading->setCheckable(true);
    reading->setChecked(true);

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    // Both View entries are bound to Workbench fields looked up by name, and the lookup result is
    // dereferenced directly. The empty lambda keeps each action enabled, since a null handler
    // would disable it. The real work hangs on toggled, which writes "1" or "0" through the
    // binding.
    for (const char* name : {"XMLpage", "mnuExcelReport"}) {
        const app::FieldBinding* field = app::FindField(name);
        QAction* action = AddAction(view, QString::fromLatin1(name), Q(field->caption), {}, [] {});
        action->setCheckable(true);
        connect(action, &QAction::toggled, this, [this, field](bool on) {
            // While a run is active the write is skipped, so the check mark can disagree with the
            // Workbench afterwards.
            if (!Running()) field->set(*bench_, on ? "1" : "0");
        });
    }
    AddAction(view, QStringLiteral("mnuName"), QStringLiteral("Show Sequence Names"), {}, command("mnuName"));

    QMenu* pcr = bar->addMenu(QStringLiteral("&PCR"));
    // Each PCR entry selects its task by the same control name through SelectByMenu. Nothing runs
    // until Start.
    AddAction(pcr, QStringLiteral("mnuRunnPCR"), QStringLiteral("PCR Primers"), {}, select("mnuRunnPCR"));
    AddAction(pcr, QStringLiteral("mnuRunInPCR"), QStringLiteral("Inverted PCR"), {}, select("mnuRunInPCR"));
    AddAction(pcr, QStringLiteral("mnuRunMulPCR"), QStringLiteral("Multiplex PCR"), {},
              select("mnuRunMulPCR"));
    AddAction(pcr, QStringLiteral("mnuSpPCR"), QStringLiteral("Goup-specific PCR"), {}, select("mnuSpPCR"));
    AddAction(pcr, QStringLiteral("mnuUniquePCR"), QStringLiteral("Unique PCR"), {}, select("mnuUniquePCR"));
    AddAction(pcr, QStringLiteral("mnuSilicoPCR"), QStringLiteral("\"In Silico\" PCR"), {},
              select("mnuSilicoPCR"));
    AddAction(pcr, QStringLiteral("mnuRapdPCR"), QStringLiteral("Single Primer PCR"), {},
              select("mnuRapdPCR"));
    AddAction(pcr, QStringLiteral("mnuProbe"), QStringLiteral("TaqMan, Molecular Beacon"), {},
              select("mnuProbe"));
    pcr->addSeparator();
    AddAction(pcr, QStringLiteral("mnuOptions"), QStringLiteral("PCR Primers (Probes) Options"), {},
              [this] { ShowWindow(options_); });

    QMenu* search = bar->addMenu(QStringLiteral("&Search"));
    AddAction(search, QStringLiteral("mnuPowerSearch"), QStringLiteral("Alignment"),
              QKeySequence(QStringLiteral("Ctrl+F")), [this] { ShowSecondary(alignment_); });
    AddAction(search, QStringLiteral("mnuRepeat"), QStringLiteral("Any Kind of &Repeat Sequences"), {},
              [this] { ShowSecondary(repeats_); });
    AddAction(search, QStringLiteral("mnuMites"), QStringLiteral("MITEs"), {}, select("mnuMites"));
    AddAction(search, QStringLiteral("mnuSSR"), QStringLiteral("SSRs"), {}, select("mnuSSR"));
    AddAction(search, QStringLiteral("mnuStprimers"), QStringLiteral("Standard Primers"), {},
              select("mnuStprimers"));
    AddAction(search, QStringLiteral("mnuPrimersDatabase"), QStringLiteral("Search for Similar Primers"), {},
              select("mnuPrimersDatabase"));

    QMenu* converting = bar->addMenu(QStringLiteral("C&onverting"));
    // Conversions and keys are paired by index and must stay the same length, because keys[i] is
    // read for each conversion. Ctrl+F10 is skipped: for example, i = 9 gives mnuBlankTable the
    // shortcut Ctrl+F11.
    const std::pair<const char*, const char*> conversions[] = {
        {"mnuClean", "Show Sequence"},
        {"mnuInverte", "Reverse Sequence"},
        {"mnuAntisense", "AntiSense Sequence"},
        {"mnuAntiReverse", "AntiSense Reverse Sequence"},
        {"mnuDNAProtein", "DNA <=> Protein"},
        {"mnuJoin", "Join All Sequences"},
        {"mnuExcel", "Excel Sheet"},
        {"mnuNameConvert", "Name to Number List"},
        {"mnuTabTable", "Tab-Table Format"},
        {"mnuBlankTable", "Blank-Table Format"}};
    const char* keys[] = {"Ctrl+F1", "Ctrl+F2", "Ctrl+F3", "Ctrl+F4", "Ctrl+F5",
                          "Ctrl+F6", "Ctrl+F7", "Ctrl+F8", "Ctrl+F9", "Ctrl+F11"};
    for (std::size_t i = 0; i < std::size(conversions); ++i)
        AddAction(converting, QString::fromLatin1(conversions[i].first),
                  QString::fromLatin1(conversions[i].second), QKeySequence(QString::fromLatin1(keys[i])),
                  command(conversions[i].first));

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    const std::pair<const char*, const char*> toolEntries[] = {
        {"mnuFragmentExtract", "Fragment Extract"},
        {"mnuSeqSiml", "Pair Sequences Similarity "},
        {"mnuDeg", "Consensus Sequence"},
        {"mnuCGplot", "CG% plot"},
        {"mnuPurinePyrimidine", "Purine-Pyrimidine Plot"},
        {"mnuSeqComplex", "Linquistic Sequence Complexity"}};
    // Tool entries only select a task, like the PCR entries.
    for (const auto& [name, caption] : toolEntries)
        AddAction(tools, QString::fromLatin1(name), QString::fromLatin1(caption), {}, select(name));

    QMenu* run = bar->addMenu(QStringLiteral("&Run"));
    // F5 and the toolbar's Run button both call StartRun.
    AddAction(run, QStringLiteral("mnuStart"), QStringLiteral("&Start"), QKeySequence(QStringLiteral("F5")),
              [this] { StartRun(); });

    QMenu* database = bar->addMenu(QStringLiteral("&Database"));
    // Presets the query window's filter in the Workbench, then refreshes so that the window's
    // widgets show the preset before it appears.
    AddAction(database, QStringLiteral("mnuSpName"), QStringLiteral("Names Accessions Filter"), {}, [this] {
        app::PresetNameFilter(bench_->queryWindow);
        RefreshAll();
        ShowSecondary(query_);
    });
    AddAction(database, QStringLiteral("mnuAccesion"), QStringLiteral("Repeat Accessions Filter"), {},
              [this] {
                  app::PresetRepeatFilter(bench_->queryWindow);
                  RefreshAll();
                  ShowSecondary(query_);
              });

    QMenu* ltrs = bar->addMenu(QStringLiteral("&LTRs"));
    AddAction(ltrs, QStringLiteral("nmuLTRSearching"), QStringLiteral("&LTRs Searching"), {},
              select("nmuLTRSearching"));
    AddAction(ltrs, QStringLiteral("mnuLTRClustering"), QStringLiteral("LTRs Clustering"), {},
              select("mnuLTRClustering"));
    AddAction(ltrs, QStringLiteral("mnuFullSizeRetros"), QStringLiteral("Full-Size LTR-element Extraction"),
              {}, select("mnuFullSizeRetros"));

    QMenu* alignment = bar->addMenu(QStringLiteral("&Alignment"));
    AddAction(alignment, QStringLiteral("mnuClustering"), QStringLiteral("&Clustering"), {},
              select("mnuClustering"));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    // The help entries open the same local manual at different fragments. mnuFastHelp instead goes
    // through RunCommand.
    AddAction(help, QStringLiteral("mnuHelpContents"), QStringLiteral("On-Line Manual"),
              QKeySequence(QStringLiteral("F1")), [this] { OpenHelpPage(QStringLiteral("manual")); });
    AddAction(help, QStringLiteral("mnuDManual"), QStringLiteral("Download Manual"), {},
              [this] { OpenHelpPage(QStringLiteral("download")); });
    AddAction(help, QStringLiteral("mnuFastHelp"), QStringLiteral("PCR Help"), {}, command("mnuFastHelp"));
    AddAction(help, QStringLiteral("mnuUpdate"), QStringLiteral("Update"),
              QKeySequence(QStringLiteral("Ctrl+U")), [this] { OpenHelpPage(QStringLiteral("update")); });
    help->addSeparator();
    AddAction(help, QStringLiteral("mnuWEb"), QStringLiteral("Amplora on the Web"), {},
              [this] { OpenHelpPage(QStringLiteral("home")); });
    AddAction(help, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About "), {},
              [this] { ShowWindow(about_); });
}

// Builds the toolbar from a table of numbered buttons. Each button gets an action named
// Toolbar1_<position> that is in no menu, and a gap in the numbering becomes separators.
void MainWindow::BuildToolbar() {
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(24, 24));
    const QColor file(0x3b, 0x6e, 0xa8), editing(0x6b, 0x6b, 0x6b), converting(0x2e, 0x8b, 0x57),
        searching(0x8b, 0x5a, 0x2b), options(0x7a, 0x4e, 0x9c), running(0xc0, 0x39, 0x2b);
    struct Button {
        int position;
        const char* tooltip;
        const char* word;
        QColor colour;
        std::function<void()> handler;
    };
    // The lookup happens at click time, so a button follows whichever action holds the name then.
    // If that action is missing or disabled, the button does nothing.
    const auto trigger = [this](const char* name) {
        return [this, name] {
            if (QAction* a = Action(QString::fromLatin1(name)); a && a->isEnabled()) a->trigger();
        };
    };
    const std::vector<Button> buttons = {
        {1, "New Blank Document", "New", file,
         [this] {
             // Same pattern as the examples: ignored during a run, with the pending editor read
             // dropped before the Workbench is reset.
             if (Running()) return;
             readTimer_.stop();
             app::NewDocument(*bench_);
             RefreshAll();
         }},
        {2, "Open File", "Op", file, trigger("mnuFileOpen")},
        {3, "Quick Open Ready Fasta File", "Mem", file, trigger("mnuOpenmemory")},
        {4, "Save", "Sv", file, trigger("mnuSaveFile")},
        {6, "Cut", "Cut", editing, trigger("mnuEditCut")},
        {7, "Copy", "Cp", editing, trigger("mnuEditCopy")},
        {8, "Paste", "Pst", editing, trigger("mnuEditPaste")},
        {9, "Find", "Fnd", editing, trigger("mnuFind")},
        {11, "Clean and Show Sequence(s)", "Seq", converting, trigger("mnuClean")},
        {12, "Reverse Sequence", "Rev", converting, trigger("mnuInverte")},
        {13, "Antisense Sequence", "AS", converting, trigger("mnuAntisense")},
        {14, "Reverse Antisense Sequence", "RAS", converting, trigger("mnuAntiReverse")},
        {16, "DNA <=> Protein", "aa", converting, trigger("mnuDNAProtein")},
        {17, "Join All Sequences", "Join", converting, trigger("mnuJoin")},
        {18, "To Excel Sheet", "XLS", converting, trigger("mnuExcel")},
        {20, "Alignment Search", "Aln", searching, trigger("mnuPowerSearch")},
        {21, "Repeat Search", "Rpt", searching, trigger("mnuRepeat")},
        {22, "Position Cutter", "Pos", searching, [this] { RunCommand(QStringLiteral("PositionCutter")); }},
        {24, "PCR Primers and Probers Options", "Opt", options, trigger("mnuOptions")},
        {26, "Analysis", "Run", running, [this] { StartRun(); }},
    };
    // position counts slots from 1. Each button first fills the gap up to its own number with
    // separators, then takes one slot. For example, after Sv at 4, position is 5, so Cut at 6 adds
    // one separator. The full table yields six separators, at 5, 10, 15, 19, 23 and 25.
    int position = 1;
    for (const Button& b : buttons) {
        for (; position < b.position; ++position) toolbar_->addSeparator();
        // The tooltip text also serves as the action's caption, since no shorter caption exists.
        QAction* action = AddAction(nullptr, QStringLiteral("Toolbar1_%1").arg(b.position),
                                    QString::fromLatin1(b.tooltip), {}, b.handler);
        action->setIcon(GlyphIcon(QString::fromLatin1(b.word), b.colour));
        action->setToolTip(QString::fromUtf8(b.tooltip));
        toolbar_->addAction(action);
        ++position;
    }
    // Picks up the Run button's action by its generated name. The name must match that button's
    // position number: renumbering the button without changing "Toolbar1_26" would leave
    // runAction_ null.
    runAction_ = Action(QStringLiteral("Toolbar1_26"));
}

}  // namespace amplora::ui
