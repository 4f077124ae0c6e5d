// The main window as a user drives it: pasting, choosing tasks, running, cancelling, examples.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include "app/examples.hpp"
#include "app/platform.hpp"
#include "app/task_registry.hpp"
#include "app/workbench.hpp"
#include "core/text.hpp"
#include "ui/panel_layout.hpp"
#include "ui_test_registry.hpp"

using namespace amplora;
using uitest::Session;

namespace {

// Status panels and result panels are QLabels looked up by object name, so each assertion compares
// the label's text at that moment.
QString Text(const Session& s, const char* label) {
    return s.Find<QLabel>(label)->text();
}

// Many sequences: a design run over them takes long enough to be stopped half-way.
std::string ManySequences(int count) {
    // Each record gets seed i + 1, so the text is the same on every run; 400 records of 3000
    // letters come to 1,200,000 bases.
    std::string text;
    for (int i = 0; i < count; ++i)
        text +=
            ">s" + std::to_string(i) + "\n" + testing::RandomDna(3000, static_cast<unsigned>(i + 1)) + "\n";
    return text;
}

// Matches the task key against each top-level node's UserRole data, not its caption, then clicks
// the centre of that node's visible rectangle so the selection goes through the mouse path a user
// takes.
void ClickTreeNode(const Session& s, const QString& key) {
    auto* tree = s.Find<QTreeWidget>("TreeView1");
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->data(0, Qt::UserRole).toString() == key) {
            const QRect rect = tree->visualItemRect(tree->topLevelItem(i));
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
            return;
        }
    // QFAIL records the failure and returns from this helper only, so the calling test goes on
    // after it.
    QFAIL("no such tree node");
}

}  // namespace

// QtTest runs the private slots in declaration order, and each slot builds its own Session named
// after its case.
class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // In a fresh window the first status panel shows free memory rather than a task, and design
    // (PCR) is the current task with its own toolbar tooltip. Editor reading (mnuInterpretation)
    // is on and the first task panel is shown.
    void startsWithTheMemoryTextAndTheDesignTask() {
        Session s("ui_start");
        QVERIFY(Text(s, "StatusBar2_1").contains(QStringLiteral("Mb RAM Free (from ")));
        QCOMPARE(s.window->Bench().currentTask, std::string("PCR"));
        QCOMPARE(s.window->Action(QStringLiteral("Toolbar1_26"))->toolTip(),
                 QStringLiteral("Start PCR primers or Probe design"));
        QVERIFY(s.window->Action(QStringLiteral("mnuInterpretation"))->isChecked());
        QCOMPARE(s.Find<QStackedWidget>("Picture1")->currentIndex(), 0);
    }

    void pastedFastaIsReadIntoTheStatusPanels() {
        Session s("ui_paste");
        // There are two records of 10 and 8 letters; the blank line between them adds nothing,
        // which gives "2 : 18bp".
        const std::string fasta = ">first\nacgtacgtac\n\n>second\nggggcccc\n";
        QApplication::clipboard()->setText(QString::fromStdString(fasta));
        s.Find<QPlainTextEdit>("DNA")->setFocus();
        s.window->Action(QStringLiteral("mnuEditPaste"))->trigger();
        // QTRY_COMPARE keeps processing events until the panel matches, so the check still passes
        // if reading finishes after trigger has returned.
        QTRY_COMPARE(Text(s, "StatusBar1_1"), QStringLiteral("2 : 18bp"));
        // The same text read without a window gives the same three panels.
        app::RecordingPlatform platform;
        // A Workbench over a RecordingPlatform reads the same text with no widgets, and its panels
        // become the reference for the window's second and third panels.
        app::Workbench bench(platform);
        bench.SetEditorText(core::NormalizeLineEnds(fasta));
        QCOMPARE(Text(s, "StatusBar1_2").toStdString(), bench.statusBar1[1]);
        QCOMPARE(Text(s, "StatusBar1_3").toStdString(), bench.statusBar1[2]);
        QCOMPARE(s.window->Bench().WorkingSet.size(), std::size_t{2});

        // With reading switched off (F12) an edit leaves the working set alone.
        s.window->Action(QStringLiteral("mnuInterpretation"))->trigger();
        QVERIFY(!s.window->Action(QStringLiteral("mnuInterpretation"))->isChecked());
        s.Find<QPlainTextEdit>("DNA")->appendPlainText(QStringLiteral(">third\nttttt"));
        // The flush forces any pending read to happen now, so an unchanged count shows the edit
        // was ignored and not just waiting to be read.
        s.window->FlushInterpretation();
        QCOMPARE(s.window->Bench().WorkingSet.size(), std::size_t{2});
        s.window->Action(QStringLiteral("mnuInterpretation"))->trigger();
        // Switching reading back on reads the text again right away, and the third record appears
        // without a flush.
        QCOMPARE(s.window->Bench().WorkingSet.size(), std::size_t{3});
    }

    void treeAndMenuSelectTaskPanelAndTooltip() {
        Session s("ui_select");
        // Each row gives a tree key, the status text expected after the click, the stacked-panel
        // index and the tooltip of the run button. The Primer(s) Test row has no "F5 - Run" in its
        // status.
        struct Case {
            const char* key;
            const char* status;
            int panel;
            const char* tooltip;
        };
        const Case tree[] = {
            {"Cutter", "Current task: Restriction Enzyme Searching         F5 - Run", 5,
             "Restriction Enzyme Searching"},
            {"Test", "Current task: Primer(s) Test ", 2, "Primer(s) Test"},
            {"Insilico", "Current task: in silico PCR         F5 - Run", 1, "Start in silico PCR"},
            {"LTR", "Current task: LTRs Searching         F5 - Run", 7, "LTRs Searching"},
        };
        // All rows run in one window, so each row starts from the task the row before it left.
        for (const Case& c : tree) {
            ClickTreeNode(s, QString::fromLatin1(c.key));
            QCOMPARE(Text(s, "StatusBar2_1"), QString::fromLatin1(c.status));
            QCOMPARE(s.Find<QStackedWidget>("Picture1")->currentIndex(), c.panel);
            QCOMPARE(s.window->Action(QStringLiteral("Toolbar1_26"))->toolTip(),
                     QString::fromLatin1(c.tooltip));
        }
        // The in-silico frame follows the design and in-silico panels.
        QVERIFY(s.Find<QWidget>("Picture1_1")->isAncestorOf(s.Find<QWidget>("Frame1")));
        // Frame1 is moved between panels: it sits under Picture1_1 after the in-silico row and
        // under Picture1_0 once design is chosen.
        ClickTreeNode(s, QStringLiteral("Primer"));
        QVERIFY(s.Find<QWidget>("Picture1_0")->isAncestorOf(s.Find<QWidget>("Frame1")));

        s.window->Action(QStringLiteral("mnuSSR"))->trigger();
        QCOMPARE(Text(s, "StatusBar2_1"),
                 QStringLiteral("Current task: SSRs Loci Searching         F5 - Run"));
        QCOMPARE(s.Find<QStackedWidget>("Picture1")->currentIndex(), 8);
        // mnuRunInPCR leaves PCR as the current task and checks the iPCR option, rather than
        // choosing a separate task.
        s.window->Action(QStringLiteral("mnuRunInPCR"))->trigger();
        QCOMPARE(s.window->Bench().currentTask, std::string("PCR"));
        QVERIFY(s.Find<QRadioButton>("iPCR")->isChecked());
        s.window->Action(QStringLiteral("mnuMites"))->trigger();
        // The MITE entry also moves the tree's current item, and it does so without a click on the
        // tree.
        QCOMPARE(s.Find<QTreeWidget>("TreeView1")->currentItem()->text(0), QStringLiteral("MITE Search"));
        QCOMPARE(s.Find<QStackedWidget>("Picture1")->currentIndex(), 4);
        s.window->Action(QStringLiteral("mnuCGplot"))->trigger();
        // The CG plot entry puts the text 50 into ListPrimerRefer.
        QCOMPARE(s.Find<QPlainTextEdit>("ListPrimerRefer")->toPlainText(), QStringLiteral("50"));
    }

    void everyFieldATaskReadsHasAControl() {
        Session s("ui_fields");
        for (const auto& task : app::TaskList())
            for (std::string_view name : task.fields) {
                // Field names that FindField does not know, or that are bound to another window,
                // are skipped. Every other name must be the object name of a widget or of an
                // action.
                const app::FieldBinding* field = app::FindField(name);
                if (!field || !field->window.empty()) continue;
                // task.fields holds string_views, which need not end in a null, so each name is
                // converted using an explicit length.
                const QString control = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
                QVERIFY2(s.window->findChild<QWidget*>(control) || s.window->Action(control),
                         qPrintable(
                             QStringLiteral("%1 (task %2) has no control")
                                 .arg(control, QString::fromUtf8(task.name.data(),
                                                                 static_cast<qsizetype>(task.name.size())))));
            }
    }

    // Loads the global PCR example (2 records, 1139 letters) and runs it with F5. Both reports are
    // then compared byte for byte with a command-line run of the same example.
    void simpleExampleRunWritesTheCommandLinesReports() {
        Session s("ui_run");
        s.window->Action(QStringLiteral("mnuGlobalPCR"))->trigger();
        QCOMPARE(Text(s, "StatusBar1_1"), QStringLiteral("2 : 1139bp"));
        QTest::keyClick(s.window.get(), Qt::Key_F5);
        // Either the run is still going or its report has already been opened; this allows for a
        // run that ends before the key click returns.
        QVERIFY(s.window->Running() || !s.platform.Opened().empty());
        s.window->WaitUntilIdle();
        QVERIFY(Text(s, "StatusBar2_2").contains(QStringLiteral("done")));

        testing::TempFolder cli("ui_run_cli");
        QProcess amplora;
        amplora.start(QStringLiteral(AMPLORA_BINARY),
                      {QStringLiteral("run"), QStringLiteral("PCR"), QStringLiteral("--example"),
                       QStringLiteral("mnuGlobalPCR"), QStringLiteral("--out"),
                       QString::fromStdString(cli.Path().string())});
        // The limit is 60 seconds, and a timeout or a non-zero exit fails the test before any
        // report is compared.
        QVERIFY(amplora.waitForFinished(60000));
        QCOMPARE(amplora.exitCode(), 0);
        for (const char* name : {"result.txt", "result2.txt"}) {
            const std::string window = testing::ReadBytes(s.folder / name);
            // Each report must be non-empty, so two missing files cannot pass by being equal.
            QVERIFY(!window.empty());
            QVERIFY2(window == testing::ReadBytes(cli / name), name);
        }
        // The report was handed to the desktop to open.
        const auto opened = s.platform.Opened();
        QVERIFY(std::find(opened.begin(), opened.end(), s.folder / "result.txt") != opened.end());
    }

    void fieldWriteBackShowsAfterARun() {
        Session s("ui_writeback");
        s.window->Action(QStringLiteral("mnuGlobalPCR"))->trigger();
        auto* stem = s.Find<QLineEdit>("AdditionalSeq");
        stem->setFocus();
        QTest::keyClicks(stem, QStringLiteral("12!"));
        // Every keystroke updates the workbench field, so the typed value is in place before the
        // run starts.
        QCOMPARE(s.window->Bench().main.AdditionalSeq, std::string("12!"));
        s.window->StartRun();
        s.window->WaitUntilIdle();
        // No letters of a stem in the box: the run wrote the standard stem back.
        QCOMPARE(stem->text(), QStringLiteral("cgcctg"));
    }

    void everyExampleLoadsItsText() {
        Session s("ui_examples");
        auto* editor = s.Find<QPlainTextEdit>("DNA");
        auto* primers = s.Find<QPlainTextEdit>("ListPrimerRefer");
        // Each example must have an action with the example's name and caption. Triggering it must
        // load exactly its text, apart from line ends, and must give a non-empty working set.
        for (const app::Example& example : app::Examples()) {
            const QString name =
                QString::fromUtf8(example.name.data(), static_cast<qsizetype>(example.name.size()));
            QAction* action = s.window->Action(name);
            QVERIFY2(action, qPrintable(name));
            QCOMPARE(action->text().toStdString(), std::string(example.caption));
            action->trigger();
            QCOMPARE(core::NormalizeLineEnds(editor->toPlainText().toStdString()),
                     core::NormalizeLineEnds(example.text));
            QVERIFY2(!s.window->Bench().WorkingSet.empty(), qPrintable(name));
            // Only the repeats example may leave a task other than PCR current.
            if (example.name != "mnuRepeats") QCOMPARE(s.window->Bench().currentTask, std::string("PCR"));
        }
        // Only the TaqMan example fills the primer list.
        QVERIFY(primers->toPlainText().contains(QStringLiteral("agagtgtcccatctgtctggag")));
        QCOMPARE(s.window->Bench().PrimerListSet.size(), std::size_t{2});
    }

    void cancelKeepsThePreviousReport() {
        Session s("ui_cancel");
        testing::WriteBytes(s.folder / "result.txt", "previous report\r\n");
        s.Find<QPlainTextEdit>("DNA")->setPlainText(QString::fromStdString(ManySequences(400)));
        s.window->FlushInterpretation();
        // The flush makes all 400 records part of the working set before the run starts, and the
        // editor must be read-only while the run goes on.
        QCOMPARE(s.window->Bench().WorkingSet.size(), std::size_t{400});
        s.window->StartRun();
        QVERIFY(s.window->Running());
        QVERIFY(s.Find<QPlainTextEdit>("DNA")->isReadOnly());
        // Escape is sent to the main window, and the report file must then still hold the text
        // written before the run.
        QTest::keyClick(s.window.get(), Qt::Key_Escape);
        s.window->WaitUntilIdle();
        QVERIFY(Text(s, "StatusBar2_2").contains(QStringLiteral("cancelled")));
        QCOMPARE(testing::ReadBytes(s.folder / "result.txt"), std::string("previous report\r\n"));
        QVERIFY(!s.Find<QPlainTextEdit>("DNA")->isReadOnly());
        // Nothing half-written is left beside the report.
        for (const auto& entry : std::filesystem::directory_iterator(s.folder.Path()))
            QVERIFY2(entry.path().filename() == "result.txt" || entry.path().filename() == "amplo.ini",
                     entry.path().filename().c_str());
        // The window works on as before: a second run of a small text completes.
        s.window->Action(QStringLiteral("mnuGlobalPCR"))->trigger();
        s.window->StartRun();
        s.window->WaitUntilIdle();
        QVERIFY(testing::ReadBytes(s.folder / "result.txt") != "previous report\r\n");
    }

    void closingDuringARunStopsIt() {
        Session s("ui_close");
        testing::WriteBytes(s.folder / "result.txt", "kept\r\n");
        s.Find<QPlainTextEdit>("DNA")->setPlainText(QString::fromStdString(ManySequences(400)));
        s.window->StartRun();
        QVERIFY(s.window->Running());
        // close() must stop the run before it returns: Running() is checked right after it with no
        // wait, and the old report must be kept.
        s.window->close();
        QVERIFY(!s.window->Running());
        QCOMPARE(testing::ReadBytes(s.folder / "result.txt"), std::string("kept\r\n"));
    }

    void largeTextIsReadWithoutBlockingTheWindow() {
        Session s("ui_large");
        // Two megabytes: read on a worker while the window keeps answering.
        const std::string dna = testing::RandomDna(2u << 20, 7);
        std::string text = ">big\n";
        for (std::size_t i = 0; i < dna.size(); i += 60) text += dna.substr(i, 60) + "\n";
        s.Find<QPlainTextEdit>("DNA")->setPlainText(QString::fromStdString(text));
        // The 20-second limit allows for the size of the text while events keep being processed.
        QTRY_VERIFY_WITH_TIMEOUT(Text(s, "StatusBar1_1") == QStringLiteral("1 : 2097152bp"), 20000);
        // A paste beyond what the editor shows goes to memory, with a message.
        QApplication::clipboard()->setText(
            QString::fromStdString(">huge\n" + std::string(ui::MainWindow::kEditorLimit + 10, 'a') + "\n"));
        s.window->Action(QStringLiteral("mnuEditPaste"))->trigger();
        s.window->WaitUntilIdle();
        QVERIFY(s.window->Bench().memoryMode);
        QCOMPARE(s.window->Bench().WorkingSet.size(), std::size_t{1});
        QCOMPARE(s.window->Bench().WorkingSet[0].sequence.size(), ui::MainWindow::kEditorLimit + 10);
        QVERIFY(s.Find<QPlainTextEdit>("DNA")->toPlainText().isEmpty());
        QVERIFY(!s.platform.Messages().empty());
    }

    void resizeBelowTheMinimumSnapsBack() {
        Session s("ui_resize");
        // A resize to 500 by 400 must leave the window at least 956 by 734.
        s.window->resize(500, 400);
        QVERIFY(s.window->width() >= 956);
        QVERIFY(s.window->height() >= 734);
    }

    void primerTestRecomputesOnEveryChange() {
        Session s("ui_primer_test");
        auto* first = s.Find<QLineEdit>("Olig1");
        first->setFocus();
        // Each keystroke recomputes the label. After 4 letters it shows length but no Tm; after 4
        // + 14 = 18 letters Tm and Ta appear.
        QTest::keyClicks(first, QStringLiteral("acgt"));
        // Four letters: length, CG% and weight only.
        QVERIFY(Text(s, "T1").startsWith(QStringLiteral("4nt")));
        QVERIFY(!Text(s, "T1").contains(QStringLiteral("Tm=")));
        QTest::keyClicks(first, QStringLiteral("acgtacgtaaccgg"));
        QVERIFY(Text(s, "T1").contains(QStringLiteral("Tm=")));
        QVERIFY(Text(s, "Ta1").startsWith(QStringLiteral("Ta=")));
        // A click on Image2 clears the primer box and its result label together.
        QTest::mouseClick(s.Find<QWidget>("Image2"), Qt::LeftButton);
        QVERIFY(first->text().isEmpty());
        QVERIFY(Text(s, "T1").isEmpty());
    }

    void helpEntriesOpenTheirPages() {
        Session s("ui_help");
        s.window->Action(QStringLiteral("mnuHelpContents"))->trigger();
        s.window->Action(QStringLiteral("mnuWEb"))->trigger();
        // The two URL openings are recorded in order. The first is the local manual page with the
        // fragment "manual", and that file must exist on disk.
        const auto urls = s.platform.OpenedUrls();
        QCOMPARE(urls.size(), std::size_t{2});
        QVERIFY(urls[0].isLocalFile() && urls[0].fragment() == QStringLiteral("manual"));
        QVERIFY(QFileInfo::exists(urls[0].toLocalFile()));
        // Fast help writes help.txt into the session folder and hands it to the desktop to open,
        // which the test waits for.
        s.window->Action(QStringLiteral("mnuFastHelp"))->trigger();
        s.window->WaitUntilIdle();
        const auto opened = s.platform.Opened();
        QVERIFY(std::find(opened.begin(), opened.end(), s.folder / "help.txt") != opened.end());
    }
};

// The class declares Q_OBJECT inside this source file, which is why the generated
// main_window_test.moc is included at the end.
AMPLORA_UI_TEST(MainWindowTest);

#include "main_window_test.moc"
