#pragma once
// Which fields each option panel and settings window shows, and how they are grouped. The
// widgets themselves come from the field table; a panel also lists every further field that
// its tasks read, so a field a task adds appears without a change here.
#include <string_view>
#include <vector>

#include "ui/field_forms.hpp"

namespace amplora::ui {

inline constexpr int kPanelCount = 9;

// The in-silico frame shared by the design and in-silico panels.
const FieldGroup& InsilicoFrame();

// Panel `index` (0..8): its frames, then "Further options" with the rest of its tasks' fields.
std::vector<FieldGroup> PanelGroups(int index);

struct WindowTab {
    QString title;
    std::vector<FieldGroup> groups;
};
const std::vector<WindowTab>& OptionsWindowTabs();
const std::vector<WindowTab>& ReferencesWindowTabs();

// Fields with a control of their own on the main window (the primer list, the kind list, the
// View menu's switches, the primer test's oligo boxes).
bool HasOwnControl(std::string_view name);

}  // namespace amplora::ui
