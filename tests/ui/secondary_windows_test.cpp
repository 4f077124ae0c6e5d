// The find, query, alignment and repeats windows, the restriction panel and the LTR folder
// searches, driven as a user drives them.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include "app/find_replace.hpp"
#include "core/text.hpp"
#include "ui/alignment_window.hpp"
#include "ui/find_window.hpp"
#include "ui/query_window.hpp"
#include "ui/repeats_window.hpp"
#include "ui_test_registry.hpp"

using namespace amplora;
using ui::AlignmentWindow;
using ui::FindWindow;
using ui::QueryWindow;
using ui::RepeatsWindow;
using uitest::Session;

namespace {

// Looks a control up by object name anywhere under the given window. If it is missing, the
// function logs both names and returns null, so the log points at the missing name when a later
// use fails.
template <typename T = QWidget>
T* In(QWidget* window, const char* name) {
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    if (!child) qWarning("no control %s in %s", name, qPrintable(window->objectName()));
    return child;
}

void Type(QLineEdit* box, const QString& text) {
    // Selecting everything first makes typing replace the old contents, since several tests type
    // into the same box more than once.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The same picture, whatever the file format kept of its colour space.
bool SamePixels(const QImage& one, const QImage& other) {
    // Both images are converted to RGB32, so a BMP and a PNG of one picture compare equal whatever
    // format they were loaded in. A null first image never matches, even against another null
    // image of the same 0 by 0 size.
    if (one.size() != other.size() || one.isNull()) return false;
    const QImage a = one.convertToFormat(QImage::Format_RGB32),
                 b = other.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

// Clicks a check box or option button on its box, where a click takes.
void Click(QAbstractButton* button) {
    // The click lands 6 pixels from the left edge at half height, on the indicator rather than in
    // the middle of the caption.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void SetText(Session& s, const std::string& text) {
    s.Find<QPlainTextEdit>("DNA")->setPlainText(QString::fromStdString(text));
    // The flush makes the working set match the new text before the next step reads it.
    s.window->FlushInterpretation();
}

std::string Report(const Session& s) {
    return testing::ReadBytes(s.folder / "result.txt");
}

// Runs the command line over `inputs` and returns its report.
std::string CliReport(const QStringList& arguments, const std::string& folderName) {
    // The run has a 120-second limit. On a timeout or a non-zero exit a fixed marker is returned
    // instead of a report, so the failing comparison shows it.
    testing::TempFolder cli(folderName);
    QProcess amplora;
    amplora.start(QStringLiteral(AMPLORA_BINARY),
                  QStringList{QStringLiteral("run")} + arguments +
                      QStringList{QStringLiteral("--out"), QString::fromStdString(cli.Path().string())});
    if (!amplora.waitForFinished(120000) || amplora.exitCode() != 0) return "(command line failed)";
    return testing::ReadBytes(cli / "result.txt");
}

}  // namespace

// QtTest runs the slots in declaration order; every case except the status-text one builds its own
// Session.
class SecondaryWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void menusAndToolbarOpenTheWindows() {
        Session s("ui_open_windows");
        // Three entries open the find window, two the alignment window, two the repeats window and
        // two the query window. Each window is hidden before its action runs, so isVisible shows
        // that this action opened it.
        const std::pair<const char*, QWidget*> entries[] = {
            {"mnuFind", s.window->Find()},          {"mnuReplays", s.window->Find()},
            {"Toolbar1_9", s.window->Find()},       {"mnuPowerSearch", s.window->Alignment()},
            {"Toolbar1_20", s.window->Alignment()}, {"mnuRepeat", s.window->Repeats()},
            {"Toolbar1_21", s.window->Repeats()},   {"mnuSpName", s.window->Query()},
            {"mnuAccesion", s.window->Query()},
        };
        for (const auto& [name, window] : entries) {
            window->hide();
            QAction* action = s.window->Action(QString::fromLatin1(name));
            QVERIFY2(action && action->isEnabled(), name);
            action->trigger();
            QVERIFY2(window->isVisible(), name);
        }
        QCOMPARE(s.window->Find()->windowTitle(), QStringLiteral("Find"));
        QCOMPARE(s.window->Alignment()->windowTitle(), QStringLiteral("Alignment Search"));
        QCOMPARE(s.window->Repeats()->windowTitle(), QStringLiteral("Repeat Search"));
        // No entry of the menus is left without its command.
        for (QAction* action : s.window->findChildren<QAction*>())
            if (action->objectName().startsWith(QLatin1String("mnu")) ||
                action->objectName().startsWith(QLatin1String("Toolbar1_")))
                QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
    }

    void queryPresetsAndTermsThroughTheWindow() {
        Session s("ui_query");
        // There are three records: the names ab and abc contain b, while zz does not.
        SetText(s, ">ab\nacgtacgtacgtaaaa\n>abc\nttttggggccccaaat\n>zz\ngggggtttttaaaccc\n");
        QueryWindow* q = s.window->Query();
        // The accession preset hides the text box and allows exact name matching. The name preset
        // shows the box and turns off both exact options.
        s.window->Action(QStringLiteral("mnuAccesion"))->trigger();
        QCOMPARE(q->windowTitle(), QStringLiteral("Repeat Accessions Filter"));
        QVERIFY(!In(q, "SqlText")->isVisible());
        QVERIFY(!In(q, "ANDOption")->isEnabled());
        QVERIFY(In(q, "NameExactly")->isEnabled());
        s.window->Action(QStringLiteral("mnuSpName"))->trigger();
        QCOMPARE(q->windowTitle(), QStringLiteral("Searching String in Accession Names"));
        QVERIFY(In(q, "SqlText")->isVisible());
        QVERIFY(!In(q, "NameExactly")->isEnabled() && !In(q, "SeqExactly")->isEnabled());

        // "b", any term: both names holding it are listed, nothing is removed.
        Type(In<QLineEdit>(q, "SqlText"), QStringLiteral("b"));
        QTest::mouseClick(In<QPushButton>(q, "Command1"), Qt::LeftButton);
        s.window->WaitUntilIdle();
        std::string report = Report(s);
        QVERIFY(report.find(">ab ") != std::string::npos);
        QVERIFY(report.find(">abc ") != std::string::npos);
        QVERIFY(report.find(">zz") == std::string::npos);
        // Listing without removal leaves all three records in the working set.
        QCOMPARE(s.window->Bench().WorkingSet.size(), std::size_t{3});

        // "a x", all terms: no name holds both.
        Type(In<QLineEdit>(q, "SqlText"), QStringLiteral("a x"));
        // The click switches the workbench to And at once, before any search runs.
        Click(In<QRadioButton>(q, "ANDOption"));
        QCOMPARE(s.window->Bench().queryWindow.terms, app::QueryTerms::And);
        QTest::mouseClick(In<QPushButton>(q, "Command1"), Qt::LeftButton);
        s.window->WaitUntilIdle();
        // ">a" would match both >ab and >abc, so its absence shows that no name was listed.
        QVERIFY(Report(s).find(">a") == std::string::npos);
    }

    void queryRemovalRebuildsTheEditor() {
        Session s("ui_query_remove");
        // Three records share one sequence. With removal on and exact sequence matching, the first
        // copy stays while the two later copies are listed and removed.
        const std::string same = "acgtacgtttgcagtcagtc";
        SetText(
            s, ">one\n" + same + "\n>two\n" + same + "\n>three\n" + same + "\n>other\nggggggggccccaaaattt\n");
        s.window->Action(QStringLiteral("mnuAccesion"))->trigger();
        QueryWindow* q = s.window->Query();
        QTest::mouseClick(In<QPushButton>(q, "Command3"), Qt::LeftButton);  // Clean: removal on
        QVERIFY(In<QCheckBox>(q, "RemoveItem")->isChecked());
        Click(In<QCheckBox>(q, "SeqExactly"));
        QTest::mouseClick(In<QPushButton>(q, "Command1"), Qt::LeftButton);
        s.window->WaitUntilIdle();
        // The second and the third are listed once each and leave; the first stays.
        const std::string report = Report(s);
        QVERIFY(report.find(">two") != std::string::npos && report.find(">three") != std::string::npos);
        QVERIFY(report.find(">one") == std::string::npos);
        const QString editor = s.Find<QPlainTextEdit>("DNA")->toPlainText();
        QVERIFY(editor.contains(QStringLiteral(">one")) && editor.contains(QStringLiteral(">other")));
        QVERIFY(!editor.contains(QStringLiteral(">two")) && !editor.contains(QStringLiteral(">three")));
        // The records one and other remain, so 4 − 2 = 2.
        QCOMPARE(s.window->Bench().WorkingSet.size(), std::size_t{2});
    }

    void findNextAndReplaceAllInTheEditor() {
        Session s("ui_find");
        auto* editor = s.Find<QPlainTextEdit>("DNA");
        // "ttACGtt" puts the first match at 2; the newline counts as one character, so acg on the
        // second line starts at 8.
        editor->setPlainText(QStringLiteral("ttACGtt\nacgaa"));
        s.window->Action(QStringLiteral("mnuFind"))->trigger();
        FindWindow* f = s.window->Find();
        // Find Next stays disabled until the search box has text.
        QVERIFY(!In(f, "FindNext")->isEnabled());
        Type(In<QLineEdit>(f, "FindText"), QStringLiteral("acg"));
        QVERIFY(In(f, "FindNext")->isEnabled());
        QTest::mouseClick(In<QPushButton>(f, "FindNext"), Qt::LeftButton);
        QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("ACG"));
        QCOMPARE(editor->textCursor().selectionStart(), 2);
        QTest::mouseClick(In<QPushButton>(f, "FindNext"), Qt::LeftButton);
        QCOMPARE(editor->textCursor().selectionStart(), 8);
        // No further match: the message, and the cursor back at the top.
        QTest::mouseClick(In<QPushButton>(f, "FindNext"), Qt::LeftButton);
        QCOMPARE(s.platform.Messages().back(), std::string(app::kSearchingFinished));
        QCOMPARE(editor->textCursor().position(), 0);

        // Replace: the first press selects, the second replaces.
        Type(In<QLineEdit>(f, "ReplaceText"), QStringLiteral("N"));
        QTest::mouseClick(In<QPushButton>(f, "cReplace"), Qt::LeftButton);
        QCOMPARE(editor->toPlainText(), QStringLiteral("ttACGtt\nacgaa"));
        QTest::mouseClick(In<QPushButton>(f, "cReplace"), Qt::LeftButton);
        // ACG at positions 2 to 4 becomes N, which gives ttNtt.
        QCOMPARE(editor->toPlainText(), QStringLiteral("ttNtt\nacgaa"));

        // Letters beyond ASCII before the match: the selection still covers the match.
        editor->setPlainText(QStringLiteral(">Tm 60\u00B0C \u03B1\ngaattc"));
        Type(In<QLineEdit>(f, "FindText"), QStringLiteral("GAATTC"));
        QTest::mouseClick(In<QPushButton>(f, "FindNext"), Qt::LeftButton);
        QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("gaattc"));
        // Replace All below uses this search text: acg, ACG and acg each become t.
        Type(In<QLineEdit>(f, "FindText"), QStringLiteral("acg"));

        // Replace All ignores case, and the working set is read again from the new text.
        editor->setPlainText(QStringLiteral(">s\nacgACGacg"));
        Type(In<QLineEdit>(f, "ReplaceText"), QStringLiteral("t"));
        QTest::mouseClick(In<QPushButton>(f, "cReplaceAll"), Qt::LeftButton);
        QCOMPARE(editor->toPlainText(), QStringLiteral(">s\nttt"));
        // Replace All changes only the editor; the new text reaches the working set after a flush.
        s.window->FlushInterpretation();
        QCOMPARE(s.window->Bench().WorkingSet.at(0).sequence, std::string("ttt"));
    }

    void alignmentOfAStretchOfTheThirdSequence() {
        Session s("ui_alignment");
        // Seeds 31, 32 and 33 give three unrelated records of 300, 300 and 400 letters. The query
        // is letters 120 to 199 of the third record.
        const std::string third = testing::RandomDna(400, 33);
        const std::string database = ">first\n" + testing::RandomDna(300, 31) + "\n>second\n" +
                                     testing::RandomDna(300, 32) + "\n>third\n" + third + "\n";
        SetText(s, database);
        s.window->Action(QStringLiteral("mnuPowerSearch"))->trigger();
        AlignmentWindow* a = s.window->Alignment();
        const std::string query = ">query\n" + third.substr(120, 80) + "\n";
        a->QueryEditor()->setPlainText(QString::fromStdString(query));
        // With 80 letters in one record, the query window's status must read 1 :  DNA: 80bp.
        QTRY_COMPARE(a->Status()->text(), QStringLiteral("1 :  DNA: 80bp"));

        // The word-size caption follows the algorithm.
        Click(In<QRadioButton>(a, "KmerAlignment"));
        QCOMPARE(a->Forms().Label("Dialog.wSize")->text(),
                 QStringLiteral("Initial searching word size, K= 2...N, nt:"));
        Click(In<QRadioButton>(a, "VectorAlignment"));
        QCOMPARE(a->Forms().Label("Dialog.wSize")->text(),
                 QStringLiteral("Initial searching word size, K= 7 or 11, nt:"));
        // 15 is typed here, and after the run the box holds 80, which equals the query length.
        Type(In<QLineEdit>(a, "SimilarText"), QStringLiteral("15"));

        QTest::mouseClick(In<QPushButton>(a, "OKButton"), Qt::LeftButton);
        s.window->WaitUntilIdle();
        QCOMPARE(In<QLineEdit>(a, "SimilarText")->text(), QStringLiteral("80"));  // written back
        const std::string report = Report(s);
        // The hit for >third must come after the Direct Search heading, and >first must not appear
        // after it.
        const std::size_t direct = report.find("   Direct Search");
        QVERIFY(direct != std::string::npos);
        QVERIFY(report.find(">third", direct) != std::string::npos);
        QVERIFY(report.find(">first", direct) == std::string::npos);
        // The hit is marked in upper case in the main editor.
        QVERIFY(s.Find<QPlainTextEdit>("DNA")->toPlainText().contains(
            QString::fromStdString(core::ToUpper(third.substr(130, 40)))));

        // The command line gives the same report.
        testing::TempFolder inputs("ui_alignment_inputs");
        testing::WriteBytes(inputs / "db.fa", database);
        testing::WriteBytes(inputs / "q.fa", query);
        // The command line gets the query and the database as files and the same 15 through --set,
        // and its report must equal the window's byte for byte.
        QCOMPARE(report, CliReport({QStringLiteral("Alignment"), QStringLiteral("--queries"),
                                    QString::fromStdString((inputs / "q.fa").string()),
                                    QString::fromStdString((inputs / "db.fa").string()),
                                    QStringLiteral("--set"), QStringLiteral("Dialog.SimilarText=15")},
                                   "ui_alignment_cli"));

        QTest::mouseClick(In<QPushButton>(a, "Clean"), Qt::LeftButton);
        QVERIFY(a->QueryEditor()->toPlainText().isEmpty());

        // The queries from a file, and the hit table of the saved report.
        testing::WriteBytes(s.folder / "saved_report.txt", report);
        // The chooser answers by dialog title: the alignments question gets the saved report, and
        // any other question gets q.fa.
        s.window->SetFileChooser([&](auto, const QString& title, const QString&) {
            return QString::fromStdString((title == QStringLiteral("Open Text File with Alignments")
                                               ? s.folder / "saved_report.txt"
                                               : inputs / "q.fa")
                                              .string());
        });
        a->findChild<QAction*>(QStringLiteral("mnuOpen"))->trigger();
        // Opening from the menu loads q.fa into the query box unchanged, and the status is read
        // again from it.
        QCOMPARE(a->QueryEditor()->toPlainText().toStdString(), query);
        QTRY_COMPARE(a->Status()->text(), QStringLiteral("1 :  DNA: 80bp"));
        a->findChild<QAction*>(QStringLiteral("mnuColTable"))->trigger();
        s.window->WaitUntilIdle();
        // The hit table is written to result.xlsx in the session folder; only a non-zero size is
        // checked.
        QVERIFY(std::filesystem::file_size(s.folder / "result.xlsx") > 0);
    }

    void repeatsExampleShowsThePicture() {
        Session s("ui_repeats");
        RepeatsWindow* r = s.window->Repeats();
        QVERIFY(!r->isVisible());
        s.window->Action(QStringLiteral("mnuRepeats"))->trigger();
        QVERIFY(r->isVisible());
        s.window->FlushInterpretation();
        // Loading the repeats example shows the window and, after a flush, the run prompt.
        QCOMPARE(r->Status()->text(), QStringLiteral(" Press F5 - Run "));
        // Five frames chosen from the tree.
        QCOMPARE(r->Tree()->topLevelItemCount(), 5);
        // Choosing the fifth node shows frame c5 and hides c1.
        r->Tree()->setCurrentItem(r->Tree()->topLevelItem(4));
        QVERIFY(In(r, "c5")->isVisible() && !In(r, "c1")->isVisible());

        // There is no picture until the first run.
        QVERIFY(r->Picture().isNull());
        r->findChild<QAction*>(QStringLiteral("mnuStart"))->trigger();
        s.window->WaitUntilIdle();
        QVERIFY(!r->Picture().isNull());
        QVERIFY(!In<QLabel>(r, "RepeatsPicture")->pixmap().isNull());
        QVERIFY(Report(s).find("Direct - Direct Repeats:") != std::string::npos);

        // The same raster as the command line draws, saved as BMP and PNG.
        testing::TempFolder cli("ui_repeats_cli");
        QProcess amplora;
        amplora.start(QStringLiteral(AMPLORA_BINARY),
                      {QStringLiteral("run"), QStringLiteral("Repeats"), QStringLiteral("--example"),
                       QStringLiteral("mnuRepeats"), QStringLiteral("--out"),
                       QString::fromStdString(cli.Path().string())});
        QVERIFY(amplora.waitForFinished(120000));
        const QImage headless(QString::fromStdString((cli / "result.png").string()));
        QVERIFY(!headless.isNull());
        // The picture held in memory must match the command line's PNG pixel for pixel.
        QVERIFY(SamePixels(r->Picture(), headless));
        for (const char* name : {"saved.bmp", "saved.png"}) {
            const QString path = QString::fromStdString((s.folder / name).string());
            // The chooser returns that file's path for each save, and each saved file must load
            // back to the same pixels as the command line's PNG.
            s.window->SetFileChooser([path](auto, const QString&, const QString&) { return path; });
            r->findChild<QAction*>(QStringLiteral("mnuSavePicture"))->trigger();
            QImage saved(path);
            QVERIFY2(!saved.isNull(), name);
            QVERIFY2(SamePixels(saved, headless), name);
        }

        // No sequence: nothing to search.
        s.window->Action(QStringLiteral("Toolbar1_1"))->trigger();
        s.window->FlushInterpretation();
        // After Toolbar1_1 and a flush, Start only sets the status to No DNA.
        r->Start();
        QCOMPARE(r->Status()->text(), QStringLiteral("No DNA"));
    }

    void escapeInASecondaryWindowStopsItsRun() {
        Session s("ui_repeats_cancel");
        testing::WriteBytes(s.folder / "result.txt", "previous report\r\n");
        std::string many;
        // 300 records of 4000 letters with seeds 100 to 399 make the repeats run long enough to
        // still be going when Escape arrives.
        for (int i = 0; i < 300; ++i)
            many += ">s" + std::to_string(i) + "\n" +
                    testing::RandomDna(4000, static_cast<unsigned>(i + 100)) + "\n";
        SetText(s, many);
        RepeatsWindow* r = s.window->Repeats();
        s.window->Action(QStringLiteral("mnuRepeat"))->trigger();
        r->Start();
        QVERIFY(s.window->Running());
        QApplication::setActiveWindow(r);  // the window in front, as after a click on Start
        QTest::keyClick(r, Qt::Key_Escape);
        s.window->WaitUntilIdle();
        QVERIFY(s.Find<QLabel>("StatusBar2_2")->text().contains(QStringLiteral("cancelled")));
        QCOMPARE(testing::ReadBytes(s.folder / "result.txt"), std::string("previous report\r\n"));
        // After a cancel the repeats status returns to the run prompt and the window stays open.
        QCOMPARE(r->Status()->text(), QStringLiteral(" Press F5 - Run "));
        QVERIFY(r->isVisible());
        // Without a run, Esc closes the window.
        QTest::keyClick(r, Qt::Key_Escape);
        QVERIFY(!r->isVisible());
    }

    void queryEditorStatusCountsSequencesAndLetters() {
        // These checks need no window. Two records of 8 and 3 letters give 11bp, text with no
        // header counts as one record, and empty text counts as zero. With the protein flag the
        // count is given in amino acids.
        QCOMPARE(ui::QueryStatusText(">a\r\nacgtacgt\r\n>b\r\nggg\r\n", false),
                 std::string("2 :  DNA: 11bp"));
        QCOMPARE(ui::QueryStatusText("acgtn", false), std::string("1 :  DNA: 5bp"));
        QCOMPARE(ui::QueryStatusText("", false), std::string("0 :  DNA: 0bp"));
        QVERIFY(ui::QueryStatusText(">p\r\nMKVLA\r\n", true).find("   Protein: 5aa") != std::string::npos);
    }

    void repeatDatabaseCommands() {
        Session s("ui_repeat_database");
        testing::WriteBytes(s.folder / "own.fa", ">AluY\nggccgggcgcggtggctca\n>L1\nacgt\n");
        // The chooser always answers own.fa. Opening it shows the database size and 2 reads and
        // stores the path in the workbench; closing clears that path.
        s.window->SetFileChooser([&](auto, const QString&, const QString&) {
            return QString::fromStdString((s.folder / "own.fa").string());
        });
        RepeatsWindow* r = s.window->Repeats();
        r->findChild<QAction*>(QStringLiteral("mnuOpenBase"))->trigger();
        QVERIFY(r->Status()->text().startsWith(QStringLiteral("DataBase Size: ")));
        QVERIFY(r->Status()->text().endsWith(QStringLiteral(" 2 reads")));
        QCOMPARE(s.window->Bench().files.RepeatText, (s.folder / "own.fa").string());
        r->findChild<QAction*>(QStringLiteral("mnuClose"))->trigger();
        QVERIFY(s.window->Bench().files.RepeatText.empty());
    }

    void digestFromItsPanel() {
        Session s("ui_digest");
        // Random stretches of 200, 200 and 100 letters surround gaattc and ggatcc, so both sites
        // are in the text.
        const std::string dna = ">plasmid\n" + testing::RandomDna(200, 7) + "gaattc" +
                                testing::RandomDna(200, 8) + "ggatcc" + testing::RandomDna(100, 9) + "\n";
        SetText(s, dna);
        // The digest task is chosen through SelectByMenu and setCurrentItem rather than a mouse
        // click on the tree.
        s.window->SelectByMenu(QStringLiteral("mnuRunnPCR"));
        auto* tree = s.Find<QTreeWidget>("TreeView1");
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->data(0, Qt::UserRole).toString() == QStringLiteral("Cutter"))
                tree->setCurrentItem(tree->topLevelItem(i));
        QCOMPARE(s.window->Bench().currentTask, std::string("Cutter"));
        auto* all = s.Find<QCheckBox>("AllEnzymesCheck");
        auto* min = s.Find<QCheckBox>("MinCheck");
        // At the start all enzymes are checked and the minimum-length option is disabled.
        QVERIFY(all->isChecked() && !min->isEnabled());
        // Unchecking the whole table offers the length choice; checking it again takes it away.
        Click(all);
        QVERIFY(min->isEnabled());
        QVERIFY(s.Find("EnzymeLengthList")->isEnabled());
        Click(min);
        QVERIFY(min->isChecked());
        // The length list: entry k stands for a recognition length of k + 4.
        auto* length = s.Find<QComboBox>("EnzymeLengthChoice");
        QVERIFY(length->isEnabled());
        QCOMPARE(length->currentText(), QStringLiteral("6 bp"));
        length->setFocus();
        // The list starts at 6 bp, entry 2. One Down key moves to 7 bp, and the workbench stores
        // its entry number, 3.
        QTest::keyClick(length, Qt::Key_Down);
        QCOMPARE(s.window->Bench().cutter.EnzymeLengthList, std::string("3"));
        // This click unchecks BluntCheck. Checking all enzymes again below checks it once more and
        // disables the whole length choice.
        Click(s.Find<QCheckBox>("BluntCheck"));
        QVERIFY(!s.Find<QCheckBox>("BluntCheck")->isChecked());
        Click(all);
        QVERIFY(!min->isEnabled() && !min->isChecked());
        QVERIFY(!s.Find("EnzymeLengthList")->isEnabled() && !length->isEnabled());
        QVERIFY(s.Find<QCheckBox>("BluntCheck")->isChecked());

        QTest::keyClick(s.window.get(), Qt::Key_F5);
        s.window->WaitUntilIdle();
        const std::string report = Report(s);
        QVERIFY(report.find("EcoRI") != std::string::npos);
        testing::TempFolder inputs("ui_digest_inputs");
        testing::WriteBytes(inputs / "p.fa", dna);
        // The command line gets only the file, with no --set, and its report must equal the one
        // the panel produced byte for byte.
        QCOMPARE(report,
                 CliReport({QStringLiteral("Cutter"), QString::fromStdString((inputs / "p.fa").string())},
                           "ui_digest_cli"));
    }

    void singlePrimerPcrHasItsOwnFrame() {
        Session s("ui_rapd");
        s.window->Action(QStringLiteral("mnuRapdPCR"))->trigger();
        QCOMPARE(s.window->Bench().currentTask, std::string("RAPD"));
        // RAPD shows ReverseLen and DesignPrimers and hides nPCR and Frame1; mnuRunnPCR turns all
        // four the other way.
        QVERIFY(s.Find("ReverseLen")->isVisible() && s.Find("DesignPrimers")->isVisible());
        QVERIFY(!s.Find("nPCR")->isVisible() && !s.Find("Frame1")->isVisible());
        s.window->Action(QStringLiteral("mnuRunnPCR"))->trigger();
        QVERIFY(!s.Find("ReverseLen")->isVisible());
        QVERIFY(s.Find("nPCR")->isVisible() && s.Find("Frame1")->isVisible());
    }

    void ltrMenuEntriesAskForTheFolder() {
        Session s("ui_ltr");
        testing::TempFolder chromosomes("ui_ltr_chromosomes");
        testing::WriteBytes(chromosomes / "chr1.fa", ">chr1\n" + testing::RandomDna(3000, 5) + "\n");
        QStringList titles;
        QString answer = QString::fromStdString((chromosomes / "chr1.fa").string());
        // One chooser records every dialog title and returns answer, which the test changes
        // between steps.
        s.window->SetFileChooser([&](auto, const QString& title, const QString&) {
            titles << title;
            return answer;
        });
        // With nothing loaded, LTRs Searching searches every file of the chosen folder.
        s.window->Action(QStringLiteral("nmuLTRSearching"))->trigger();
        s.window->WaitUntilIdle();
        QCOMPARE(
            titles,
            QStringList{QStringLiteral("Click on Any File for Opening Whole Folder for LTRs searching: ")});
        // Choosing chr1.fa sets the chromosomes folder to the folder that holds it.
        QCOMPARE(s.window->Bench().chromosomesFolder, chromosomes.Path());
        QCOMPARE(s.window->Bench().currentTask, std::string("LTR"));
        QCOMPARE(s.window->Forms()->Label("LTRlengthText")->text(),
                 QStringLiteral("Length of  LTR to be extracted (100-255), nt:"));

        // Full-size extraction: its own question; without an answer the task is chosen, nothing runs.
        titles.clear();
        // With an empty answer, the task still becomes LTR3, the caption range becomes 100-5000
        // and LTRlengthText is set to 2000.
        answer.clear();
        s.window->Action(QStringLiteral("mnuFullSizeRetros"))->trigger();
        s.window->WaitUntilIdle();
        QCOMPARE(titles,
                 QStringList{QStringLiteral("Click on Any File for Opening Whole Folder with Chromosomes:")});
        QCOMPARE(s.window->Bench().currentTask, std::string("LTR3"));
        QCOMPARE(s.window->Forms()->Label("LTRlengthText")->text(),
                 QStringLiteral("Length of  LTR to be extracted (100-5000), nt:"));
        QCOMPARE(s.Find<QLineEdit>("LTRlengthText")->text(), QStringLiteral("2000"));

        // With sequences loaded, LTRs Searching only chooses the task.
        titles.clear();
        SetText(s, ">x\n" + testing::RandomDna(500, 3) + "\n");
        s.window->Action(QStringLiteral("nmuLTRSearching"))->trigger();
        // Once the editor holds a sequence, no dialog title is recorded and no run starts.
        QVERIFY(titles.isEmpty());
        QVERIFY(!s.window->Running());
    }
};

// The class declares Q_OBJECT inside this source file, which is why the generated
// secondary_windows_test.moc is included at the end.
AMPLORA_UI_TEST(SecondaryWindowsTest);

#include "secondary_windows_test.moc"
