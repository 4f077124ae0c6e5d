#pragma once
// Widgets generated from the field table: a text box with its caption, a check box or an
// option button per field, grouped in frames. Edits go straight into the Workbench through the
// field's setter; Refresh shows what the Workbench holds (the values a run wrote back).
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/field_table.hpp"
#include "app/workbench.hpp"

namespace amplora::ui {

// A frame of fields: its caption, the control names in order, an optional line of text above
// them, and the words its captions repeat (left out of the row labels).
struct FieldGroup {
    QString caption;
    std::vector<std::string_view> names;
    QString note = {};
    QString repeated = {};
};

class FieldForms : public QObject {
    Q_OBJECT
  public:
    using BenchAccess = std::function<app::Workbench&()>;
    using Extra = std::function<QWidget*(QWidget* parent)>;
    using Caption = std::function<std::string(const app::Workbench&)>;

    explicit FieldForms(BenchAccess bench, QObject* parent = nullptr);

    // A widget placed after a field's box (a browse button).
    void SetExtra(std::string_view name, Extra extra) { extras_[std::string(name)] = std::move(extra); }
    // A caption that follows the Workbench (a label renamed by another box or a menu command).
    void SetCaption(std::string_view name, Caption caption) {
        captions_[std::string(name)] = std::move(caption);
    }

    // A frame with one row per field of the main-window table; unknown names are skipped.
    QGroupBox* BuildGroup(const FieldGroup& group, QWidget* parent);
    void Refresh();

    QWidget* Widget(std::string_view name) const;
    QLabel* Label(std::string_view name) const;
    bool Has(std::string_view name) const { return rows_.count(std::string(name)) != 0; }

  signals:
    // After the user changed a field (and the Workbench took the value).
    void fieldChanged(const QString& name);

  private:
    struct Row {
        const app::FieldBinding* binding = nullptr;
        QPointer<QWidget> widget;
        QPointer<QLabel> label;
    };
    QButtonGroup* OptionGroup(const app::FieldBinding& binding);
    void Set(const Row& row, const std::string& value);

    BenchAccess bench_;
    std::map<std::string, Row, std::less<>> rows_;
    std::map<std::string, Extra> extras_;
    std::map<std::string, Caption> captions_;
    std::map<const app::FieldBinding*, QButtonGroup*> optionGroups_;
    bool refreshing_ = false;
};

// A caption for a row label: the group's repeated words left out, a colon at the end.
QString RowCaption(std::string_view caption, const QString& repeated);

}  // namespace amplora::ui
