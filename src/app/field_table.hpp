#pragma once
// The window controls that tasks read, as the CLI, the field listing and the desktop window see
// them: one table for all windows, each row naming its window, control, caption, default and
// kind, and reading or setting the value in a Workbench given to it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace amplora::app {

class Workbench;

enum class FieldKind { Text, Check, Option };

struct FieldBinding {
    std::string_view window;  // "" for the main window and its panels; else the form's name
    std::string_view name;    // the control name
    std::string_view caption;
    std::string_view defaultValue;
    FieldKind kind;
    std::function<std::string(const Workbench&)> get;
    // False when the value is not acceptable for this kind of control.
    std::function<bool(Workbench&, std::string_view)> set;

    // "Name" on the main window, "Window.Name" on the others (Dialog.wSize, Repeats.Direct).
    std::string QualifiedName() const;
};

// Every field of every window, main window first.
const std::vector<FieldBinding>& FieldTable();
// By qualified name, or by the bare control name of the one window that has it; nullptr when
// there is none.
const FieldBinding* FindField(std::string_view qualifiedName);

// Building blocks of the tables. `access` is a function (generic lambda) from a Workbench to
// the member that holds the value: [](auto& b) -> auto& { return b.main.ListPrimerRefer; }.
template <typename Access>
FieldBinding TextField(std::string_view window, std::string_view name, std::string_view caption,
                       std::string_view defaultValue, Access access,
                       std::function<void(Workbench&, std::string)> onChange = {}) {
    return {window,
            name,
            caption,
            defaultValue,
            FieldKind::Text,
            [access](const Workbench& b) { return std::string(access(b)); },
            [access, onChange](Workbench& b, std::string_view value) {
                if (onChange)
                    onChange(b, std::string(value));
                else
                    access(b) = value;
                return true;
            }};
}

template <typename Access>
FieldBinding CheckField(std::string_view window, std::string_view name, std::string_view caption,
                        bool defaultValue, Access access,
                        std::function<void(Workbench&, bool)> onClick = {}) {
    return {window,
            name,
            caption,
            defaultValue ? "1" : "0",
            FieldKind::Check,
            [access](const Workbench& b) { return std::string(access(b) ? "1" : "0"); },
            [access, onClick](Workbench& b, std::string_view value) {
                if (value != "0" && value != "1") return false;
                if (onClick)
                    onClick(b, value == "1");
                else
                    access(b) = value == "1";
                return true;
            }};
}

// An option button of a group: setting it to 1 selects it; 0 is accepted only while another
// button of the group is selected.
template <typename Value, typename Access>
FieldBinding OptionButton(std::string_view window, std::string_view name, std::string_view caption,
                          Value value, Value initial, Access access) {
    return {window,
            name,
            caption,
            value == initial ? "1" : "0",
            FieldKind::Option,
            [access, value](const Workbench& b) { return std::string(access(b) == value ? "1" : "0"); },
            [access, value](Workbench& b, std::string_view typed) {
                if (typed == "1") access(b) = value;
                return typed == "1" || (typed == "0" && access(b) != value);
            }};
}

}  // namespace amplora::app
