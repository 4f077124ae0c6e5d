#pragma once
// The alignment window (Dialog): queries typed or loaded into its own editor, searched against
// every sequence of the main window; the report, and the hits marked in the main editor.
#include <QDialog>
#include <QTimer>

#include "ui/field_forms.hpp"

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace amplora::ui {

class MainWindow;

class AlignmentWindow : public QDialog {
    Q_OBJECT
  public:
    explicit AlignmentWindow(MainWindow& main);
    void Refresh();
    FieldForms& Forms() { return *forms_; }
    QPlainTextEdit* QueryEditor() const { return text1_; }
    QLabel* Status() const { return status_; }

    void Search();
    void Clear();
    // mnuOpen and mnuColTable after their dialogs.
    void OpenQueries(const QString& path);
    void OpenHitTable(const QString& path);

  private:
    void QueriesChanged();

    MainWindow& main_;
    FieldForms* forms_;
    QPlainTextEdit* text1_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLabel* status_ = nullptr;
    bool setting_ = false;
    QTimer statusTimer_;
};

// The status text of the query editor: how many sequences and letters it holds.
std::string QueryStatusText(std::string_view text, bool protein);

}  // namespace amplora::ui
