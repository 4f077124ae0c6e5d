/*
 * Builds the non-modal repeat-search dialog: a File and Run menu, a tree of five option frames
 * whose pages sit in a stack, an overview picture area and a status line. The option frames are
 * FieldForms groups listed in Frames(), and picking a tree item shows the page at the same index.
 * Start runs the "Repeats" task through the main window, with a callback that loads the PNG form
 * of the workbench picture file if this run wrote it, then shows the picture and the run's status
 * text. The database menu items change files.RepeatText and refresh the main window.
 */
#include "ui/repeats_window.hpp"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/workbench.hpp"
#include "core/file_error.hpp"
#include "seqio/text_file.hpp"
#include "ui/main_window.hpp"

namespace amplora::ui {

namespace {

QString Q(std::string_view text) {
    // The conversion uses the view's pointer and size, so the text need not be null-terminated.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// key becomes both the tree item's user data and the group box's object name. names lists the
// workbench fields shown in the frame, in order.
struct Frame {
    const char* key;
    const char* caption;
    std::vector<std::string_view> names;
};

const std::vector<Frame>& Frames() {
    // Built once, on the first call, and shared by every window.
    static const std::vector<Frame> frames = {
        {"c1",
         "Running Repeats Search",
         {"Repeats.Direct", "Repeats.AntiSense", "Repeats.AntiReverse", "Repeats.Reverse"}},
        {"c2",
         "Alignment Options",
         {"Repeats.inKmer", "Repeats.Bp", "Repeats.FilterLenght", "Repeats.gText", "Repeats.Simylar",
          "Repeats.NearMatche"}},
        {"c3",
         "Simple Repeats Options",
         {"Repeats.Simple", "Repeats.FourBase", "Repeats.ThreeBase", "Repeats.TwoBase", "Repeats.OneBase"}},
        {"c4",
         "Output Result Options",
         {"Repeats.sAlign", "Repeats.RepeatInside", "Repeats.ShowAlign", "Repeats.ShowFreeSeq",
          "Repeats.GraphShow"}},
        {"c5",
         "DataBase Scan Options",
         {"Repeats.FromList", "Repeats.Unknows", "Repeats.NoFilter", "Repeats.RepeatsCheck"}},
    };
    return frames;
}

}  // namespace

RepeatsWindow::RepeatsWindow(MainWindow& main)
    : QDialog(&main),
      main_(main),
      forms_(new FieldForms([&main]() -> app::Workbench& { return main.Bench(); }, this)) {
    setObjectName(QStringLiteral("Repeats"));
    setWindowTitle(QStringLiteral("Repeat Search"));
    setModal(false);
    connect(forms_, &FieldForms::fieldChanged, this, [this] { main_.RefreshAll(); });

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    // An empty key sequence leaves the action without a shortcut. handler is generic so that each
    // lambda is connected with its own type.
    const auto add = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& key,
                            auto handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) action->setShortcut(key);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add(file, "mnuOpenBase", QStringLiteral("Open File of Own DataBase"), {}, [this] {
        // ChooseFile gives an empty string on cancel, and OpenDatabase returns early on that.
        OpenDatabase(main_.ChooseFile(MainWindow::FileDialog::Open,
                                      QStringLiteral("Open Text File with DNA Sequence (FASTA Format)"),
                                      QStringLiteral("Text (*.txt);;All Files (*.*) (*)")));
    });
    add(file, "mnuClose", QStringLiteral("Remove DataBase"), {}, [this] { RemoveDatabase(); });
    file->addSeparator();
    add(file, "mnuSavePicture", QStringLiteral("Save Picture as.."), {}, [this] {
        const QString path =
            main_.ChooseFile(MainWindow::FileDialog::Save, QStringLiteral("Save Picture as.."),
                             QStringLiteral("BMP (*.bmp);;PNG (*.png)"));
        // SavePicture also returns false when no picture exists. Choosing a path before any run
        // that drew one therefore shows "Cannot write" with that path.
        if (!path.isEmpty() && !SavePicture(path))
            main_.Platform().ShowMessage(tr("Cannot write %1").arg(path).toStdString());
    });
    file->addSeparator();
    // Exit only hides the dialog; its state and picture survive.
    add(file, "mnuExit", QStringLiteral("E&xit"), {}, [this] { hide(); });
    QMenu* run = bar->addMenu(QStringLiteral("&Run"));
    add(run, "mnuStart", QStringLiteral("&Start"), QKeySequence(QStringLiteral("F5")), [this] { Start(); });
    layout->setMenuBar(bar);

    // The option tree and its frames.
    auto* top = new QHBoxLayout;
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("RepeatsTree"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    frames_ = new QStackedWidget(this);
    // Tree items and stacked pages are added in the same order, so a tree index is also a page
    // index for the handler below.
    for (const Frame& frame : Frames()) {
        auto* item = new QTreeWidgetItem(tree_, {QString::fromLatin1(frame.caption)});
        item->setData(0, Qt::UserRole, QString::fromLatin1(frame.key));
        QGroupBox* box = forms_->BuildGroup({QString::fromLatin1(frame.caption), frame.names}, frames_);
        box->setObjectName(QString::fromLatin1(frame.key));
        // Only the database frame gets the status label, appended under its fields.
        if (std::string_view(frame.key) == "c5") {
            databaseStatus_ = new QLabel(box);
            databaseStatus_->setObjectName(QStringLiteral("DatabaseStatus"));
            databaseStatus_->setWordWrap(true);
            qobject_cast<QFormLayout*>(box->layout())->addRow(databaseStatus_);
        }
        auto* page = new QWidget(frames_);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->addWidget(box);
        pageLayout->addStretch(1);
        frames_->addWidget(page);
    }
    // The width is fixed to the measured c5 caption plus 30 pixels for the item indent and frame.
    tree_->setFixedWidth(tree_->fontMetrics().horizontalAdvance(QStringLiteral("DataBase Scan Options")) +
                         30);
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // A null item, as when the current item goes away, leaves the page as it is.
        if (item) frames_->setCurrentIndex(tree_->indexOfTopLevelItem(item));
    });
    // Selecting the first item shows the c1 page when the dialog opens.
    tree_->setCurrentItem(tree_->topLevelItem(0));
    top->addWidget(tree_);
    top->addWidget(frames_, 1);
    layout->addLayout(top);

    // The overview of the last sequence searched.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("PictureArea"));
    pictureView_ = new QLabel(scroll);
    pictureView_->setObjectName(QStringLiteral("RepeatsPicture"));
    pictureView_->setAlignment(Qt::AlignCenter);
    pictureView_->setText(tr("The overview of the repeats appears here after a run (F5)."));
    scroll->setWidget(pictureView_);
    // Making the widget resizable lets the label fill the viewport, so a picture smaller than the
    // area stays centred.
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(240);
    layout->addWidget(scroll, 1);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("RepeatsStatus"));
    status_->setFrameShape(QFrame::StyledPanel);
    status_->setFrameShadow(QFrame::Sunken);
    layout->addWidget(status_);
    resize(1060, 700);
    // Refresh uses databaseStatus_ and status_, so it can only run after the loop and the status
    // line have created them.
    Refresh();
}

void RepeatsWindow::Refresh() {
    forms_->Refresh();
    // A search that was stopped leaves the window ready for the next.
    if (!main_.Running() && status_->text() == tr("Searching...")) ShowReadyText();
    const std::string& database = main_.Bench().files.RepeatText;
    // An empty RepeatText means no database is loaded.
    databaseStatus_->setText(database.empty()
                                 ? tr("No own database loaded (File, Open File of Own DataBase).")
                                 : tr("Database: %1").arg(Q(database)));
}

void RepeatsWindow::ShowReadyText() {
    // The ready hint depends only on whether the working set has any sequences.
    status_->setText(main_.Bench().WorkingSet.empty() ? QStringLiteral("No DNA")
                                                      : QStringLiteral(" Press F5 - Run "));
}

void RepeatsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Showing the dialog replaces any earlier run's status with the ready hint.
    ShowReadyText();
}

void RepeatsWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // ActivationChange arrives both when focus is gained and when it is lost. The isActiveWindow
    // check keeps only the gain, so returning to the window after editing elsewhere updates the
    // hint.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) ShowReadyText();
}

void RepeatsWindow::Start() {
    // Start, whether from F5 or the menu, does nothing while a task is running, so two searches
    // never overlap.
    if (main_.Running()) return;
    // This runs before the emptiness check, so the check sees the working set as that call leaves
    // it.
    main_.FlushInterpretation();
    if (main_.Bench().WorkingSet.empty()) {
        status_->setText(QStringLiteral("No DNA"));
        return;
    }
    // Only the reports added after this count are compared with the PNG path. For example, with 3
    // reports written before and 2 added by the run, indices 3 and 4 are checked.
    const std::size_t before = main_.Bench().WrittenReports().size();
    status_->setText(tr("Searching..."));
    main_.RunTask("Repeats", [this, before] {
        const auto& written = main_.Bench().WrittenReports();
        std::filesystem::path png = main_.Bench().files.pictureFile;
        png.replace_extension(".png");
        // The picture is cleared first, so a run that wrote no PNG shows the "No overview" text
        // instead of an older picture.
        picture_ = QImage();
        for (std::size_t i = before; i < written.size(); ++i)
            if (written[i] == png) picture_.load(Q(png.string()));
        ShowPicture();
        status_->setText(Q(main_.Bench().statusBar2[1]));
    });
}

void RepeatsWindow::ShowPicture() {
    if (picture_.isNull()) {
        pictureView_->setPixmap(QPixmap());
        pictureView_->setText(
            tr("No overview: the run drew none (Graphical Overview off, or nothing searched)."));
        return;
    }
    pictureView_->setPixmap(QPixmap::fromImage(picture_));
}

bool RepeatsWindow::SavePicture(const QString& path) {
    if (picture_.isNull() || path.isEmpty()) return false;
    // Only a ".png" ending, in any case, gives PNG. Any other ending, such as ".jpg", is written
    // as BMP data.
    const bool png = path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    return picture_.save(path, png ? "PNG" : "BMP");
}

void RepeatsWindow::OpenDatabase(const QString& path) {
    if (path.isEmpty()) return;
    app::Workbench& bench = main_.Bench();
    try {
        // The path is stored only after the file was read and parsed. A FileError thrown by either
        // step leaves RepeatText as it was and goes to the message instead.
        const app::RepeatDatabase database = app::ReadRepeatDatabase(seqio::LoadTextFile(path.toStdString()));
        bench.files.TypeRepeatText(path.toStdString());
        status_->setText(Q(database.StatusText()));
    } catch (const core::FileError& e) {
        bench.platform.ShowMessage(e.what());
    }
    // Runs after both success and failure, so the database label always matches RepeatText.
    main_.RefreshAll();
}

void RepeatsWindow::RemoveDatabase() {
    // An empty path means no database, which Refresh reports as none loaded.
    main_.Bench().files.TypeRepeatText("");
    status_->setText(QString());
    main_.RefreshAll();
}

}  // namespace amplora::ui
