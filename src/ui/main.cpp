// amplora-gui: the desktop window. One optional argument: a sequence file to open.
#include <QApplication>
#include <QCommandLineParser>

#include "ui/main_window.hpp"
#include "ui/qt_platform.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Amplora"));
    QApplication::setApplicationVersion(QStringLiteral(AMPLORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("amplora"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Amplora: PCR primer and probe design and sequence analysis"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("a sequence file to open in the editor"));
    // Handles --help and --version itself and ends the program before any window is built.
    parser.process(app);

    // The platform is declared before the window, so it outlives the window, which keeps a
    // reference to it.
    amplora::ui::QtPlatform platform(true);
    amplora::ui::MainWindow window(platform);
    window.show();
    // Only the first positional argument is used; any others are ignored.
    if (!parser.positionalArguments().isEmpty()) {
        QString path = parser.positionalArguments().first();
        // A path handed over in quotes by a desktop launcher.
        if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
            path = path.mid(1, path.size() - 2);
        // The file is opened as a background run, which can only finish once app.exec() below runs
        // the event loop.
        window.OpenPath(path.toStdString());
    }
    return app.exec();
}
