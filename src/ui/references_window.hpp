#pragma once
// The file-locations window: report, XML and options file paths, and the repeat database.
#include <QDialog>

#include <filesystem>
#include <vector>

#include "ui/field_forms.hpp"

namespace amplora::ui {

class MainWindow;

class ReferencesWindow : public QDialog {
    Q_OBJECT
  public:
    ReferencesWindow(MainWindow& main, std::vector<std::filesystem::path> candidates);
    void Refresh();
    FieldForms& Forms() { return *forms_; }
    void Ok();
    void Cancel();

  private:
    QWidget* BrowseButton(QWidget* parent, const char* name, const QString& title, const QString& filter,
                          const char* field, bool save);

    MainWindow& main_;
    std::vector<std::filesystem::path> candidates_;
    FieldForms* forms_;
};

}  // namespace amplora::ui
