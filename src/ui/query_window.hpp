#pragma once
// The query window (SQL): records of the working set found by words in their names, or by names
// or sequences that repeat; listed in the report and, when asked, removed from the editor text.
#include <QDialog>

#include "ui/field_forms.hpp"

class QLabel;

namespace amplora::ui {

class MainWindow;

class QueryWindow : public QDialog {
    Q_OBJECT
  public:
    explicit QueryWindow(MainWindow& main);
    // The boxes, the caption and which controls the menu command left enabled.
    void Refresh();
    FieldForms& Forms() { return *forms_; }

    void Search();
    void Clean();

  private:
    MainWindow& main_;
    FieldForms* forms_;
};

}  // namespace amplora::ui
