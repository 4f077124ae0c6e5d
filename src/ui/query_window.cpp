/*
 * Builds a non-modal dialog whose boxes are field editors that FieldForms makes from named
 * workbench fields. Each edit in a box asks the main window to refresh everything. Refresh reads
 * the queryWindow record's caption and enable flags to show, hide or grey the controls. Search
 * hands the "Query" task to the main window. Clean resets the query fields through app::CleanQuery
 * and then refreshes, so the boxes show the cleared values.
 */
#include "ui/query_window.hpp"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/workbench.hpp"
#include "ui/main_window.hpp"

namespace amplora::ui {

QueryWindow::QueryWindow(MainWindow& main)
    : QDialog(&main),
      main_(main),
      forms_(new FieldForms([&main]() -> app::Workbench& { return main.Bench(); }, this)) {
    setObjectName(QStringLiteral("SQL"));
    setModal(false);
    connect(forms_, &FieldForms::fieldChanged, this, [this] { main_.RefreshAll(); });

    auto* layout = new QVBoxLayout(this);
    // The names group is built first so that the Terms and Repeated groups can be nested inside it
    // as one extra row.
    QGroupBox* names = forms_->BuildGroup({tr("Sequence Names"), {"SQL.SqlText", "SQL.Separator"}}, this);
    if (QWidget* w = forms_->Widget("SQL.SqlText")) w->setMinimumWidth(320);
    // Both small groups are parented to this row widget, whose zero margins keep them flush with
    // the names group's edges.
    auto* terms = new QWidget(names);
    auto* row = new QHBoxLayout(terms);
    row->setContentsMargins(0, 0, 0, 0);
    QGroupBox* logic = forms_->BuildGroup({tr("Terms"), {"SQL.OrOption", "SQL.ANDOption"}}, terms);
    QGroupBox* exact =
        forms_->BuildGroup({tr("Repeated Names or Sequences"), {"SQL.NameExactly", "SQL.SeqExactly"}}, terms);
    row->addWidget(logic);
    row->addWidget(exact);
    // This relies on BuildGroup giving its box a QFormLayout. addRow with a single widget spans
    // both columns, so the two groups sit side by side under the name fields.
    qobject_cast<QFormLayout*>(names->layout())->addRow(terms);
    layout->addWidget(names);
    QGroupBox* removal = forms_->BuildGroup({tr("Found Records"), {"SQL.RemoveItem"}}, this);
    layout->addWidget(removal);

    auto* buttons = new QDialogButtonBox(this);
    auto* search = buttons->addButton(QStringLiteral("Search"), QDialogButtonBox::AcceptRole);
    search->setObjectName(QStringLiteral("Command1"));
    // As the default button, Search is what Enter triggers.
    search->setDefault(true);
    auto* clean = buttons->addButton(QStringLiteral("Clean"), QDialogButtonBox::ResetRole);
    clean->setObjectName(QStringLiteral("Command3"));
    auto* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("Command2"));
    connect(search, &QPushButton::clicked, this, &QueryWindow::Search);
    connect(clean, &QPushButton::clicked, this, &QueryWindow::Clean);
    // Close hides the dialog instead of destroying it, so its widgets and field bindings are still
    // there the next time it is shown.
    connect(close, &QPushButton::clicked, this, [this] {
        hide();
        main_.activateWindow();
    });
    layout->addWidget(buttons);
    // Sets the caption and the enabled controls from the workbench before the dialog is first
    // shown.
    Refresh();
}

void QueryWindow::Refresh() {
    // The boxes are reloaded before the flags are applied.
    forms_->Refresh();
    const app::QueryWindowFields& q = main_.Bench().queryWindow;
    setWindowTitle(QString::fromStdString(q.Caption));
    if (QWidget* w = forms_->Widget("SQL.SqlText")) {
        w->setEnabled(q.SqlTextEnabled);
        // A disabled SQL text box is also hidden, and its label goes with it, so no empty caption
        // is left behind.
        w->setVisible(q.SqlTextEnabled);
        if (QLabel* l = forms_->Label("SQL.SqlText")) l->setVisible(q.SqlTextEnabled);
    }
    // Both exact-match boxes follow the one ExactEnabled flag.
    for (const char* name : {"SQL.NameExactly", "SQL.SeqExactly"})
        if (QWidget* w = forms_->Widget(name)) w->setEnabled(q.ExactEnabled);
    if (QWidget* w = forms_->Widget("SQL.ANDOption")) w->setEnabled(q.AndEnabled);
}

void QueryWindow::Search() {
    main_.RunTask("Query");
}

void QueryWindow::Clean() {
    app::CleanQuery(main_.Bench().queryWindow);
    main_.RefreshAll();
}

}  // namespace amplora::ui
