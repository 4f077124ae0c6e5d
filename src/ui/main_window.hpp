#pragma once
// The main window: sequence editor, task tree, option panels, primer list, status bars, menus
// and toolbar. Runs and large reads go to a worker thread over a copy of the Workbench, which
// replaces the window's Workbench when the run is done; the inputs are locked meanwhile.
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTimer>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/workbench.hpp"
#include "ui/field_forms.hpp"
#include "ui/qt_platform.hpp"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QShortcut;
class QStackedWidget;
class QThread;
class QToolBar;
class QTreeWidget;

namespace amplora::ui {

class OptionsWindow;
class ReferencesWindow;
class AboutWindow;
class FindWindow;
class QueryWindow;
class AlignmentWindow;
class RepeatsWindow;

// The sequence editor. A paste too large to show is handed to the window instead.
class SequenceEditor : public QPlainTextEdit {
    Q_OBJECT
  public:
    using QPlainTextEdit::QPlainTextEdit;
  signals:
    void largeTextPasted(const QString& text);

  protected:
    void insertFromMimeData(const QMimeData* source) override;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Texts above this size are read into memory instead of being shown in the editor.
    static constexpr std::size_t kEditorLimit = 16u << 20;
    // Texts above this size are read on a worker thread.
    static constexpr std::size_t kQuickReadLimit = 1u << 20;

    // `candidateFolders`: where the working folder is looked for (the desktop's list when empty).
    explicit MainWindow(QtPlatform& platform, std::vector<std::filesystem::path> candidateFolders = {},
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    app::Workbench& Bench() { return *bench_; }
    QtPlatform& Platform() { return platform_; }
    QAction* Action(const QString& name) const;
    FieldForms* Forms() const { return forms_; }
    OptionsWindow* Options() const { return options_; }
    ReferencesWindow* References() const { return references_; }
    AboutWindow* About() const { return about_; }
    FindWindow* Find() const { return find_; }
    QueryWindow* Query() const { return query_; }
    AlignmentWindow* Alignment() const { return alignment_; }
    RepeatsWindow* Repeats() const { return repeats_; }

    // The file dialogs of the menus and secondary windows: returns the chosen path or an empty
    // text. Tests put a chooser of their own in place of the desktop's dialog.
    enum class FileDialog { Open, Save };
    using FileChooser = std::function<QString(FileDialog kind, const QString& title, const QString& filter)>;
    void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    QString ChooseFile(FileDialog kind, const QString& title, const QString& filter = QString());
    QPlainTextEdit* Editor() const;
    bool Running() const { return worker_ != nullptr; }

    // Reads the editor now if an edit is still waiting to be read.
    void FlushInterpretation();
    // Run (F5): the current task on a worker thread.
    void StartRun();
    void CancelRun();
    // Waits (processing events) until the run or read in progress has ended.
    void WaitUntilIdle();
    // The file commands after their dialogs.
    void OpenPath(const std::filesystem::path& path);
    void LoadToMemoryPath(const std::filesystem::path& path);
    void OpenSingleChromosomePath(const std::filesystem::path& path);
    void LoadFolder(const std::filesystem::path& folder);
    // A menu or toolbar command by control name (a report command, a task selection).
    void RunCommand(const QString& name);
    void SelectByMenu(const QString& name);
    // Shows every widget as the Workbench holds it.
    void RefreshAll();
    // Runs `job` on a copy of the Workbench on a worker thread; the copy becomes the Workbench
    // when the job ends normally. `done` runs on the window's thread after a normal end.
    void RunOnWorker(const QString& what, std::function<void(app::Workbench&)> job,
                     std::function<void()> done = {});
    // Runs the task `task` (the alignment, repeats or query search of a secondary window) over
    // the working set; the current task of the main window stays.
    void RunTask(const std::string& task, std::function<void()> done = {});

  protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void BuildWidgets();
    void BuildPanels();
    QWidget* BuildPrimerTestPanel();
    void BuildMenus();
    void BuildToolbar();
    QAction* AddAction(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut,
                       std::function<void()> handler);
    void StartUp();
    void ShowPanel();
    void OnEditorChanged();
    void InterpretEditor();
    void FinishRead();
    void RefreshEditor();
    void RecomputePrimerTest();
    void FillList1();
    void OnFieldChanged(const QString& name);
    void FinishRun();
    void ShowSecondary(QWidget* window);
    void SetLocked(bool locked);
    void SaveEditor();
    void OpenHelpPage(const QString& anchor);
    void LoadLargeText(const QString& text);

    QtPlatform& platform_;
    std::vector<std::filesystem::path> candidates_;
    std::unique_ptr<app::Workbench> bench_;
    FieldForms* forms_ = nullptr;

    SequenceEditor* editor_ = nullptr;
    QListWidget* listDna_ = nullptr;
    QPlainTextEdit* primerList_ = nullptr;
    QLabel* statusBeacon_ = nullptr;
    QLabel* legend_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QStackedWidget* panels_ = nullptr;
    std::vector<QWidget*> frameSlots_;
    QGroupBox* insilicoFrame_ = nullptr;
    QComboBox* list1_ = nullptr;
    QComboBox* enzymeLength_ = nullptr;  // the recognition length chosen with MinCheck
    QToolBar* toolbar_ = nullptr;
    QLabel* status1_[3] = {};
    QLabel* status2_[2] = {};
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QShortcut* escape_ = nullptr;
    std::map<QString, QLabel*> testLabels_;
    std::map<QString, QAction*> actions_;
    QAction* runAction_ = nullptr;

    OptionsWindow* options_ = nullptr;
    ReferencesWindow* references_ = nullptr;
    AboutWindow* about_ = nullptr;
    FindWindow* find_ = nullptr;
    QueryWindow* query_ = nullptr;
    AlignmentWindow* alignment_ = nullptr;
    RepeatsWindow* repeats_ = nullptr;
    FileChooser chooser_;
    std::function<void()> afterRun_;

    QTimer readTimer_;
    std::string shownText_;  // the editor text as last read, CR LF line ends
    bool settingEditor_ = false;

    QThread* worker_ = nullptr;
    std::unique_ptr<app::Workbench> snapshot_;
    enum class Outcome { Done, Cancelled, Failed };
    Outcome outcome_ = Outcome::Done;
    std::string failure_;
    QString runLabel_;
    qint64 runStarted_ = 0;

    QThread* reader_ = nullptr;
    std::unique_ptr<app::Workbench> readBench_;
    bool readAgain_ = false;
};

}  // namespace amplora::ui
