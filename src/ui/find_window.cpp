/*
 * Drives a find-and-replace engine (app::FindReplace) from a non-modal dialog that works on the
 * main window's sequence editor. Any change to either line edit passes both texts to the engine
 * and enables or disables the three action buttons as the engine says. Each action copies the
 * editor's plain text as UTF-8 and lets the engine search or change that copy. The result then
 * either becomes a selection or cursor position, with byte offsets mapped back to editor
 * positions, or is written back as one undoable edit. The actions do nothing while the main window
 * is running a job.
 */
#include "ui/find_window.hpp"

#include <algorithm>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "ui/main_window.hpp"

namespace amplora::ui {

namespace {

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The editor's position of a byte offset into the UTF-8 form of its text.
int EditorPosition(std::string_view text, std::size_t offset) {
    // Example: in "éA" the 'A' starts at byte 2, but the two bytes of é make one UTF-16 unit, so
    // the editor position is 1. Offsets past the end are clamped to the text's length.
    return static_cast<int>(Q(text.substr(0, std::min(offset, text.size()))).size());
}

}  // namespace

FindWindow::FindWindow(MainWindow& main) : QDialog(&main), main_(main) {
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Find"));
    // Non-modal, so the user can keep working in the editor while the dialog is open.
    setModal(false);

    auto* layout = new QHBoxLayout(this);
    auto* form = new QFormLayout;
    findText_ = new QLineEdit(this);
    findText_->setObjectName(QStringLiteral("FindText"));
    findText_->setMinimumWidth(260);
    replaceText_ = new QLineEdit(this);
    replaceText_->setObjectName(QStringLiteral("ReplaceText"));
    form->addRow(QStringLiteral("Find what:"), findText_);
    form->addRow(QStringLiteral("Replace with:"), replaceText_);
    layout->addLayout(form, 1);

    auto* buttons = new QVBoxLayout;
    // autoDefault is off on every button, so Enter in a line edit triggers only Find Next, the
    // single default button.
    const auto button = [this, buttons](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    findNext_ = button("FindNext", QStringLiteral("Find Next"));
    findNext_->setDefault(true);
    replace_ = button("cReplace", QStringLiteral("Replace"));
    replaceAll_ = button("cReplaceAll", QStringLiteral("Replace All"));
    // Cancel only hides the dialog, so it and its texts remain for the next showing.
    QPushButton* cancel = button("cCancel", QStringLiteral("Cancel"));
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(findText_, &QLineEdit::textChanged, this, &FindWindow::TextsChanged);
    connect(replaceText_, &QLineEdit::textChanged, this, &FindWindow::TextsChanged);
    connect(findNext_, &QPushButton::clicked, this, &FindWindow::FindNext);
    connect(replace_, &QPushButton::clicked, this, &FindWindow::Replace);
    connect(replaceAll_, &QPushButton::clicked, this, &FindWindow::ReplaceAll);
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
    // Run once here so the buttons start in the state the engine gives for two empty texts.
    TextsChanged();
}

void FindWindow::TextsChanged() {
    engine_.SetFindText(findText_->text().toStdString());
    engine_.SetReplaceText(replaceText_->text().toStdString());
    const bool enabled = engine_.ButtonsEnabled();
    for (QPushButton* b : {findNext_, replace_, replaceAll_}) b->setEnabled(enabled);
}

void FindWindow::Show(const app::FindOutcome& outcome, std::string_view text) {
    QPlainTextEdit* editor = main_.Editor();
    // A cursor made from the document starts at position 0.
    QTextCursor cursor(editor->document());
    switch (outcome.kind) {
        case app::FindOutcome::Nothing:
        case app::FindOutcome::Replaced:
            return;
        case app::FindOutcome::Selected:
            // The start and end byte offsets are converted separately; keeping the anchor on the
            // second call selects the range between them.
            cursor.setPosition(EditorPosition(text, outcome.start));
            cursor.setPosition(EditorPosition(text, outcome.start + outcome.length), QTextCursor::KeepAnchor);
            editor->setTextCursor(cursor);
            editor->setFocus();
            return;
        case app::FindOutcome::Finished:
            // Setting the start-of-document cursor clears any selection before the end message
            // appears.
            editor->setTextCursor(cursor);
            main_.Platform().ShowTitledMessage(app::kSearchingFinished, Q(outcome.caption));
            return;
    }
}

// The engine works on the UTF-8 form of the editor's text (LF line ends, as the editor shows
// it); its offsets are turned into the editor's positions.
void FindWindow::SetEditorText(const std::string& text) {
    QPlainTextEdit* editor = main_.Editor();
    QTextCursor cursor(editor->document());
    cursor.select(QTextCursor::Document);
    // This fires the editor's textChanged, so the main window re-reads the new text just as it
    // does after typing.
    cursor.insertText(Q(text));  // one step of the editor's undo
}

void FindWindow::FindNext() {
    if (main_.Running() || !engine_.ButtonsEnabled()) return;
    // The engine gets a fresh copy of the text each time, so its offsets refer to what the editor
    // holds now.
    const std::string text = main_.Editor()->toPlainText().toStdString();
    Show(engine_.FindNext(text), text);
}

void FindWindow::Replace() {
    if (main_.Running() || !engine_.ButtonsEnabled()) return;
    std::string text = main_.Editor()->toPlainText().toStdString();
    const app::FindOutcome outcome = engine_.Replace(text);
    if (outcome.kind == app::FindOutcome::Replaced) {
        SetEditorText(text);
        QTextCursor cursor = main_.Editor()->textCursor();
        // The cursor lands just after the inserted text: a match at byte 4 replaced by "GG" puts
        // it at the editor position of byte 6.
        cursor.setPosition(EditorPosition(text, outcome.start + engine_.ReplaceText().size()));
        main_.Editor()->setTextCursor(cursor);
        return;
    }
    // Any other outcome, such as a match selected or the end of the search, is shown the same way
    // as for Find Next.
    Show(outcome, text);
}

void FindWindow::ReplaceAll() {
    if (main_.Running() || !engine_.ButtonsEnabled()) return;
    std::string text = main_.Editor()->toPlainText().toStdString();
    // The editor is rewritten only when something was replaced, so a fruitless Replace All adds no
    // undo step.
    if (engine_.ReplaceAll(text) > 0) SetEditorText(text);
}

}  // namespace amplora::ui
