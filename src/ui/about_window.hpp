#pragma once
// The about window: the program's name and version, the user and the computer.
#include <QDialog>

namespace amplora::ui {

class AboutWindow : public QDialog {
    Q_OBJECT
  public:
    explicit AboutWindow(QWidget* parent);
};

}  // namespace amplora::ui
