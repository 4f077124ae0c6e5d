#pragma once
// The find window (frmFind): Find Next, Replace and Replace All in the main window's sequence
// editor, ignoring case.
#include <QDialog>

#include <string>
#include <string_view>

#include "app/find_replace.hpp"

class QLineEdit;
class QPushButton;

namespace amplora::ui {

class MainWindow;

class FindWindow : public QDialog {
    Q_OBJECT
  public:
    explicit FindWindow(MainWindow& main);

    void FindNext();
    void Replace();
    void ReplaceAll();

  private:
    void TextsChanged();
    // Shows the outcome in the editor: a selected match, or the end of the search.
    void Show(const app::FindOutcome& outcome, std::string_view text);
    void SetEditorText(const std::string& text);

    MainWindow& main_;
    app::FindReplace engine_;
    QLineEdit* findText_ = nullptr;
    QLineEdit* replaceText_ = nullptr;
    QPushButton* findNext_ = nullptr;
    QPushButton* replace_ = nullptr;
    QPushButton* replaceAll_ = nullptr;
};

}  // namespace amplora::ui
