// The options, file-locations and about windows.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "ui/about_window.hpp"
#include "ui/options_window.hpp"
#include "ui/references_window.hpp"
#include "ui_test_registry.hpp"

using namespace amplora;
using uitest::Session;

namespace {

// Focusing and selecting all first makes the typed text replace what the field holds. For example,
// a field showing 30 given 11 ends up as 11, not 3011.
void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

}  // namespace

// Each slot builds its own Session, so each test gets a fresh main window over its own temporary
// folder. The slots drive the windows through their menu actions, object-named widgets and
// simulated mouse and key input.
class SettingsWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    // The options window is opened through the menu action, and the test checks that it is
    // modeless and owned by the main window.
    void optionsOkWritesCorrectedValuesBack() {
        Session s("ui_options_ok");
        QAction* show = s.window->Action(QStringLiteral("mnuOptions"));
        show->trigger();
        ui::OptionsWindow* options = s.window->Options();
        QVERIFY(options->isVisible());
        QVERIFY(!options->isModal());
        QCOMPARE(options->parentWidget(), s.window.get());
        auto* minLength = options->findChild<QLineEdit*>(QStringLiteral("MinLenText"));
        auto* maxLength = options->findChild<QLineEdit*>(QStringLiteral("MaxLenText"));
        Type(minLength, QStringLiteral("11"));
        Type(maxLength, QStringLiteral("5"));
        QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        // Too short a primer becomes 20, a maximum below the minimum the minimum.
        QCOMPARE(minLength->text(), QStringLiteral("20"));
        QCOMPARE(maxLength->text(), QStringLiteral("20"));
        // The bench takes the corrected value, 20, not the typed 11, so the correction happens
        // before the parameters are stored.
        QCOMPARE(s.window->Bench().parameters.minLength, 20);
        // Ok also hides the window.
        QVERIFY(!options->isVisible());
    }

    void optionsSaveAndDefault() {
        Session s("ui_options_save");
        ui::OptionsWindow* options = s.window->Options();
        options->show();
        auto* maxTm = options->findChild<QLineEdit*>(QStringLiteral("MaxTmText"));
        Type(maxTm, QStringLiteral("70"));
        QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("SaveCommand")), Qt::LeftButton);
        // Save writes amplo.ini into the session folder with CRLF line endings. The test checks
        // that the primer section header comes first and that the new MaxTm line is present.
        const std::string saved = testing::ReadBytes(s.folder / "amplo.ini");
        QVERIFY(saved.starts_with("[General Primers Parameters]\r\n"));
        QVERIFY(saved.find("MaxTm = 70\r\n") != std::string::npos);

        // Default only resets the shown field to 65. The saved file still holds 70, which the next
        // step relies on.
        QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("Default")), Qt::LeftButton);
        QCOMPARE(maxTm->text(), QStringLiteral("65"));

        // A window started in the same folder reads the saved file.
        s.window.reset();
        // The second window is given the same folder with a fresh platform. Its MaxTm field can
        // show 70 only by reading the saved file, because the first window's field was reset to
        // 65.
        ui::QtPlatform platform(false);
        ui::MainWindow again(platform, {s.folder.Path()});
        QCOMPARE(again.Options()->findChild<QLineEdit*>(QStringLiteral("MaxTmText"))->text(),
                 QStringLiteral("70"));
    }

    void referencesOkRetestsAndCancelRestores() {
        Session s("ui_references");
        s.window->Action(QStringLiteral("mnuRefer"))->trigger();
        ui::ReferencesWindow* refs = s.window->References();
        QVERIFY(refs->isVisible());
        QCOMPARE(refs->windowTitle(), QStringLiteral("Rreferences"));
        auto* report = refs->findChild<QLineEdit*>(QStringLiteral("FileText"));
        const QString start = report->text();
        // The report file starts out as result.txt in the working folder.
        QCOMPARE(start.toStdString(), (s.folder / "result.txt").string());

        // A path in a folder that does not exist is dropped on Ok.
        Type(report, QString::fromStdString((s.folder / "missing" / "r.txt").string()));
        // The bench already holds the typed path before Ok is pressed. Ok then rejects it and puts
        // back the starting path.
        QCOMPARE(s.window->Bench().files.reportFile, s.folder / "missing" / "r.txt");
        QTest::mouseClick(refs->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(report->text(), start);
        QVERIFY(!refs->isVisible());

        // Cancel goes back to the paths of the last Ok and forgets the repeat database.
        refs->show();
        Type(report, QString::fromStdString((s.folder / "other.txt").string()));
        Type(refs->findChild<QLineEdit*>(QStringLiteral("RepeatText")), QStringLiteral("/tmp/db.fa"));
        QTest::mouseClick(refs->findChild<QPushButton*>(QStringLiteral("CancelCommand")), Qt::LeftButton);
        QCOMPARE(report->text(), start);
        // Cancel restores both the field and the bench, and it clears the repeat database typed
        // during this visit.
        QCOMPARE(s.window->Bench().files.reportFile.string(), start.toStdString());
        QVERIFY(s.window->Bench().files.repeatDatabase.empty());

        // Ctrl+Tab wraps round the two tabs.
        refs->show();
        // Key clicks for the Ctrl+Tab shortcut need the window to be active, so the test waits for
        // activation before sending them.
        refs->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(refs));
        auto* tabs = refs->findChild<QTabWidget*>(QStringLiteral("tbsOptions"));
        tabs->setCurrentIndex(1);
        // From the second tab, Ctrl+Tab goes to index 0. Ctrl+Shift+Backtab from the first tab
        // then goes back to index 1.
        QTest::keyClick(refs->findChild<QLineEdit*>(QStringLiteral("RepeatText")), Qt::Key_Tab,
                        Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 0);
        QTest::keyClick(report, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tabs->currentIndex(), 1);
    }

    void aboutNamesProgramUserAndComputer() {
        Session s("ui_about");
        s.window->Action(QStringLiteral("mnuHelpAbout"))->trigger();
        QVERIFY(s.window->About()->isVisible());
        // The version label must contain the build's AMPLORA_VERSION string.
        QVERIFY(s.window->About()
                    ->findChild<QLabel*>(QStringLiteral("lblVersion"))
                    ->text()
                    .contains(QStringLiteral(AMPLORA_VERSION)));
        // The user and computer names depend on the machine running the test, so only non-empty
        // text is required.
        QVERIFY(!s.window->About()->findChild<QLabel*>(QStringLiteral("lblUser"))->text().isEmpty());
        QVERIFY(!s.window->About()->findChild<QLabel*>(QStringLiteral("lblComputer"))->text().isEmpty());
    }
};

// The static Register object adds this class to the registry before main runs. The test runner
// then executes every registered class.
AMPLORA_UI_TEST(SettingsWindowsTest);

#include "settings_windows_test.moc"
