#pragma once
// The repeats window (Repeats): the options in five frames chosen from a tree, the repeat
// database, Start (F5), and the overview picture of the last run.
#include <QDialog>
#include <QImage>

#include "ui/field_forms.hpp"

class QLabel;
class QStackedWidget;
class QTreeWidget;

namespace amplora::ui {

class MainWindow;

class RepeatsWindow : public QDialog {
    Q_OBJECT
  public:
    explicit RepeatsWindow(MainWindow& main);
    void Refresh();
    FieldForms& Forms() { return *forms_; }
    QTreeWidget* Tree() const { return tree_; }
    QLabel* Status() const { return status_; }
    // The overview of the last run (null before a run that drew one).
    const QImage& Picture() const { return picture_; }

    void Start();
    void OpenDatabase(const QString& path);
    void RemoveDatabase();
    // Saves the overview; the name's ending chooses BMP or PNG. Returns whether it was written.
    bool SavePicture(const QString& path);

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void ShowReadyText();
    void ShowPicture();

    MainWindow& main_;
    FieldForms* forms_;
    QTreeWidget* tree_ = nullptr;
    QStackedWidget* frames_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* databaseStatus_ = nullptr;
    QLabel* pictureView_ = nullptr;
    QImage picture_;
};

}  // namespace amplora::ui
