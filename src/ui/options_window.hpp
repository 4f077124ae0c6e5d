#pragma once
// The options window: the design parameters, reaction conditions and the reference dataset,
// with Default, OK and Save (the options file).
#include <QDialog>

#include "ui/field_forms.hpp"

class QLabel;

namespace amplora::ui {

class MainWindow;

class OptionsWindow : public QDialog {
    Q_OBJECT
  public:
    explicit OptionsWindow(MainWindow& main);
    void Refresh();
    FieldForms& Forms() { return *forms_; }
    // The buttons' commands (the Save command writes the options file of the working folder).
    void Default();
    void Ok();
    void Save();
    void LoadDataset(const QString& path);

  private:
    MainWindow& main_;
    FieldForms* forms_;
    QLabel* fileNameLoad_ = nullptr;
};

}  // namespace amplora::ui
