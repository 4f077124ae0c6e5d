// Saves a picture of the main window (after the simple example ran), of each option panel, of
// every secondary window and of the repeats overview into the folder given as the one argument.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <iostream>

#include "ui/about_window.hpp"
#include "ui/alignment_window.hpp"
#include "ui/find_window.hpp"
#include "ui/main_window.hpp"
#include "ui/options_window.hpp"
#include "ui/qt_platform.hpp"
#include "ui/query_window.hpp"
#include "ui/references_window.hpp"
#include "ui/repeats_window.hpp"

namespace {

// Ten rounds of pending events let layout and paint catch up before a grab. The count is fixed;
// the loop does not wait until the queue is empty.
void Settle() {
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
}

// Grabs the widget into name.png in the folder. On success it prints the path to standard output,
// otherwise it prints an error to standard error. The result is returned so main can fold it into
// its exit code.
bool Save(QWidget* widget, const QDir& folder, const QString& name) {
    Settle();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (!widget->grab().save(path)) {
        std::cerr << "amplora-screenshots: cannot write " << path.toStdString() << '\n';
        return false;
    }
    std::cout << path.toStdString() << '\n';
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The exit code is 2 for a wrong number of arguments, 1 for an unusable folder or any failed
    // picture, and 0 otherwise.
    if (argc != 2) {
        std::cerr << "usage: amplora-screenshots FOLDER\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder.path())) {
        std::cerr << "amplora-screenshots: cannot create " << argv[1] << '\n';
        return 1;
    }
    // The main window is given this temporary folder's path, and the folder is removed when main
    // returns.
    QTemporaryDir work;
    amplora::ui::QtPlatform platform(false);
    amplora::ui::MainWindow window(platform, {work.path().toStdString()});
    window.resize(1180, 820);
    window.show();
    bool ok = true;

    window.Action(QStringLiteral("mnuGlobalPCR"))->trigger();
    window.StartRun();
    // The main-window picture is taken only after the run has finished, so it shows the results.
    window.WaitUntilIdle();
    ok &= Save(&window, folder, QStringLiteral("main-window"));

    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    // Each panel of the tree is selected in turn and saved as panel- followed by its user-data
    // key.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        tree->setCurrentItem(item);
        if (item->data(0, Qt::UserRole).toString() == QLatin1String("Test")) {
            for (const auto& [name, text] : {std::pair{"Olig1", "atactccctccgtccctaaa"},
                                             std::pair{"Olig2", "actttgacaccatgagtaccacg"}}) {
                auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(name));
                edit->setText(QString::fromLatin1(text));
                // setText does not emit textEdited, so the signal is sent by hand to make the
                // window take the two primers as if typed.
                emit edit->textEdited(edit->text());
            }
        }
        ok &= Save(&window, folder, QStringLiteral("panel-%1").arg(item->data(0, Qt::UserRole).toString()));
    }

    // Every tab of both dialogs is saved, numbered from 1, after resizing the dialog to fit that
    // tab.
    for (QDialog* dialog : std::initializer_list<QDialog*>{window.Options(), window.References()}) {
        dialog->show();
        auto* tabs = dialog->findChild<QTabWidget*>();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            dialog->adjustSize();
            ok &= Save(dialog, folder, QStringLiteral("%1-%2").arg(dialog->objectName()).arg(i + 1));
        }
        dialog->hide();
    }
    window.About()->show();
    ok &= Save(window.About(), folder, QStringLiteral("about"));
    window.About()->hide();

    // The find and query windows over the simple example.
    window.Action(QStringLiteral("mnuGlobalPCR"))->trigger();
    window.Action(QStringLiteral("mnuFind"))->trigger();
    if (auto* find = window.Find()->findChild<QLineEdit*>(QStringLiteral("FindText")))
        find->setText(QStringLiteral("gaattc"));
    ok &= Save(window.Find(), folder, QStringLiteral("frmFind"));
    window.Find()->hide();
    // Each preset is saved as SQL- followed by the action name, showing the query window as that
    // action leaves it.
    for (const char* preset : {"mnuSpName", "mnuAccesion"}) {
        window.Action(QString::fromLatin1(preset))->trigger();
        window.Query()->adjustSize();
        ok &= Save(window.Query(), folder, QStringLiteral("SQL-%1").arg(QString::fromLatin1(preset)));
    }
    window.Query()->hide();

    // The alignment window with a stretch of the example as its query, after a search.
    window.Action(QStringLiteral("mnuPowerSearch"))->trigger();
    // With no working set the text is empty and the substring below is empty too. For a 300-letter
    // first sequence it is letters 100 to 219.
    const std::string& text =
        window.Bench().WorkingSet.empty() ? std::string() : window.Bench().WorkingSet[0].sequence;
    window.Alignment()->QueryEditor()->setPlainText(
        QStringLiteral(">query\n") + QString::fromStdString(text.substr(text.size() / 3, 120)));
    window.Alignment()->Search();
    window.WaitUntilIdle();
    ok &= Save(window.Alignment(), folder, QStringLiteral("Dialog"));
    window.Alignment()->hide();

    // The repeats example, run, with its overview.
    window.Action(QStringLiteral("mnuRepeats"))->trigger();
    window.FlushInterpretation();
    window.Repeats()->Start();
    window.WaitUntilIdle();
    ok &= Save(window.Repeats(), folder, QStringLiteral("Repeats"));
    // The overview picture is saved only when the run drew one. Its path is printed even if the
    // write failed, but the failure still sets the exit code.
    if (!window.Repeats()->Picture().isNull()) {
        const QString path = folder.filePath(QStringLiteral("Repeats-picture.png"));
        ok &= window.Repeats()->SavePicture(path);
        std::cout << path.toStdString() << '\n';
    }
    window.Repeats()->hide();
    return ok ? 0 : 1;
}
