/*
 * Turns named entries of the app field table into Qt widgets and keeps them in step with a
 * Workbench reached through the BenchAccess callback. BuildGroup makes one row per field and
 * records it in rows_ by name: a captioned line edit, a check box, or an option button in a shared
 * exclusive group. User edits reach the field's setter through Set, which then emits fieldChanged.
 * Refresh goes the other way, reading each field's getter and any registered caption function into
 * the widgets, with refreshing_ stopping the toggles this causes from being written back. SetExtra
 * must be called before the group is built, while SetCaption takes effect on the next Refresh.
 */
#include "ui/field_forms.hpp"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace amplora::ui {

namespace {

// Converts using the view's explicit length, so the view needs no terminating null character.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Check boxes and option buttons read "&" as a keyboard mnemonic.
QString ButtonText(std::string_view caption) {
    // Doubling each ampersand makes it show literally: the caption "A&T" becomes "A&&T" and
    // displays as A&T with no shortcut.
    return Text(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A default value of at most 7 characters, made only of digits, '.' and ',', counts as a short
// number: "60" and "0.25" do, while "12345678" and "-5" do not.
bool IsShortNumber(std::string_view value) {
    if (value.empty() || value.size() > 7) return false;
    for (char c : value)
        if (!(c >= '0' && c <= '9') && c != '.' && c != ',') return false;
    return true;
}

}  // namespace

// Worked example: caption "Primer length" with repeated "Primer" leaves " length", the leading
// spaces and colons are stripped, and the rest is capitalised to "Length:". The prefix match is
// case-sensitive, and a caption that already ends in ':' gets no second colon. A caption equal to
// the repeated words comes out empty, and BuildGroup then makes no label.
QString RowCaption(std::string_view caption, const QString& repeated) {
    QString text = Text(caption).trimmed();
    if (!repeated.isEmpty() && text.startsWith(repeated)) {
        text = text.mid(repeated.size());
        while (text.startsWith(QLatin1Char(':')) || text.startsWith(QLatin1Char(' '))) text.remove(0, 1);
        if (!text.isEmpty()) text[0] = text[0].toUpper();
    }
    if (!text.isEmpty() && !text.endsWith(QLatin1Char(':'))) text += QLatin1Char(':');
    return text;
}

FieldForms::FieldForms(BenchAccess bench, QObject* parent) : QObject(parent), bench_(std::move(bench)) {}

QButtonGroup* FieldForms::OptionGroup(const app::FieldBinding& binding) {
    // Option buttons that follow each other in the table form one group.
    const auto& table = app::FieldTable();
    // The index comes from pointer arithmetic, so the binding must be an element of
    // app::FieldTable() itself, not a copy of one.
    std::size_t i = static_cast<std::size_t>(&binding - table.data());
    while (i > 0 && table[i - 1].kind == app::FieldKind::Option && table[i - 1].window == binding.window) --i;
    QButtonGroup*& group = optionGroups_[&table[i]];
    // The group is created on first use, parented to this object, and made exclusive so checking
    // one option unchecks the others.
    if (!group) {
        group = new QButtonGroup(this);
        group->setExclusive(true);
    }
    return group;
}

QGroupBox* FieldForms::BuildGroup(const FieldGroup& group, QWidget* parent) {
    auto* box = new QGroupBox(group.caption, parent);
    auto* form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    // A caption too long for a narrow panel goes above its box rather than pushing the box out.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (!group.note.isEmpty()) {
        auto* note = new QLabel(group.note, box);
        note->setWordWrap(true);
        form->addRow(note);
    }
    for (std::string_view name : group.names) {
        const app::FieldBinding* binding = app::FindField(name);
        // Each name gets at most one row across all groups: a name already in rows_ is skipped, as
        // is one FindField does not know.
        if (!binding || rows_.count(std::string(name))) continue;
        Row row;
        row.binding = binding;
        const std::string key(name);
        switch (binding->kind) {
            case app::FieldKind::Text: {
                auto* edit = new QLineEdit(box);
                // The object name is the field's own name, so the widget can be looked up by it.
                edit->setObjectName(Text(binding->name));
                // Widths are measured in the font's '0' width: a short numeric default caps the
                // box at 10 digits plus 12 px, anything else gets at least 14 digits plus 12 px.
                const int digit = edit->fontMetrics().horizontalAdvance(QLatin1Char('0'));
                if (IsShortNumber(binding->defaultValue))
                    edit->setMaximumWidth(digit * 10 + 12);
                else
                    edit->setMinimumWidth(digit * 14 + 12);
                // textEdited fires only for typing, not for setText, so Refresh writing the box
                // does not loop back into Set. The lambda looks the row up by key when called,
                // because the row is only stored in rows_ at the end of this pass.
                connect(edit, &QLineEdit::textEdited, this,
                        [this, key](const QString& text) { Set(rows_.at(key), text.toStdString()); });
                // Without a group-specific repeated text, the group's own caption is what
                // RowCaption strips from the field caption.
                const QString caption =
                    RowCaption(binding->caption, group.repeated.isEmpty() ? group.caption : group.repeated);
                row.label = caption.isEmpty() ? nullptr : new QLabel(caption, box);
                if (row.label) row.label->setBuddy(edit);
                row.widget = edit;
                QWidget* field = edit;
                // An extra registered with SetExtra for this name sits to the right of the box on
                // a margin-free line, and the box takes the stretch.
                if (auto extra = extras_.find(key); extra != extras_.end()) {
                    auto* line = new QWidget(box);
                    auto* layout = new QHBoxLayout(line);
                    layout->setContentsMargins(0, 0, 0, 0);
                    layout->addWidget(edit, 1);
                    layout->addWidget(extra->second(line));
                    field = line;
                }
                // Without a caption the field spans the whole form row.
                if (row.label)
                    form->addRow(row.label, field);
                else
                    form->addRow(field);
                break;
            }
            case app::FieldKind::Check: {
                auto* check = new QCheckBox(ButtonText(binding->caption), box);
                check->setObjectName(Text(binding->name));
                // toggled also fires when Refresh calls setChecked; Set ignores those calls while
                // refreshing_ is true. The value is written as "1" or "0", the same form Refresh
                // reads back.
                connect(check, &QCheckBox::toggled, this,
                        [this, key](bool on) { Set(rows_.at(key), on ? "1" : "0"); });
                row.widget = check;
                form->addRow(check);
                break;
            }
            case app::FieldKind::Option: {
                auto* option = new QRadioButton(ButtonText(binding->caption), box);
                option->setObjectName(Text(binding->name));
                OptionGroup(*binding)->addButton(option);
                // Only the button turned on writes "1". The one the exclusive group switches off
                // writes nothing, so the setter of the chosen option alone decides the held value.
                connect(option, &QRadioButton::toggled, this, [this, key](bool on) {
                    if (on) Set(rows_.at(key), "1");
                });
                row.widget = option;
                form->addRow(option);
                break;
            }
        }
        // emplace would not overwrite an existing key, but the count check above has already ruled
        // one out.
        rows_.emplace(key, row);
    }
    return box;
}

void FieldForms::Set(const Row& row, const std::string& value) {
    // Returns during Refresh so that programmatic toggles are not stored as user edits.
    if (refreshing_) return;
    const bool accepted = row.binding->set(bench_(), value);
    // A refused value (an option button switched off by hand) shows the held value again.
    if (!accepted) Refresh();
    emit fieldChanged(Text(row.binding->name));
}

// bench_() is called once, so every row is read from the same Workbench object.
void FieldForms::Refresh() {
    refreshing_ = true;
    const app::Workbench& bench = bench_();
    for (auto& [name, row] : rows_) {
        // A row whose widget has been destroyed holds a null QPointer and is skipped.
        if (!row.widget) continue;
        const std::string value = row.binding->get(bench);
        if (auto* edit = qobject_cast<QLineEdit*>(row.widget)) {
            const QString text = QString::fromStdString(value);
            // Only changed text is set, so a box the user is typing in keeps its cursor and
            // selection.
            if (edit->text() != text) edit->setText(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(row.widget)) {
            // Any value other than exactly "1" shows as unchecked.
            const bool on = value == "1";
            if (button->isChecked() != on) {
                // An exclusive group refuses to switch its checked button off directly.
                QButtonGroup* group = button->group();
                const bool exclusive = group && group->exclusive();
                // Exclusivity is lifted only around the uncheck and is restored straight after it.
                if (exclusive && !on) group->setExclusive(false);
                button->setChecked(on);
                if (exclusive && !on) group->setExclusive(true);
            }
        }
        // A caption function replaces the label text of a text field, or the button text when the
        // row has no label. Its result is used as is, without RowCaption.
        if (auto caption = captions_.find(name); caption != captions_.end()) {
            const QString text = QString::fromStdString(caption->second(bench));
            if (row.label)
                row.label->setText(text);
            else if (auto* button = qobject_cast<QAbstractButton*>(row.widget))
                button->setText(text);
        }
    }
    refreshing_ = false;
}

// rows_ compares with std::less<>, so the string_view is looked up without building a std::string.
// The result is null for an unknown name and, through the QPointer, once the widget is destroyed.
QWidget* FieldForms::Widget(std::string_view name) const {
    const auto row = rows_.find(name);
    return row == rows_.end() ? nullptr : row->second.widget.data();
}

// Only text fields with a non-empty caption have a label; check and option rows return null here.
QLabel* FieldForms::Label(std::string_view name) const {
    const auto row = rows_.find(name);
    return row == rows_.end() ? nullptr : row->second.label.data();
}

}  // namespace amplora::ui
