/*
 * Builds a single table of window controls and looks entries up by name. FieldTable fills it on
 * the first call, main-window fields first and then the task fields, and returns the same vector
 * afterwards. FindField tries the qualified name first, then a bare control name that exactly one
 * row carries.
 */
#include "app/field_table.hpp"

#include <algorithm>

#include "app/tasks/tasks.hpp"
#include "app/workbench.hpp"

namespace amplora::app {

std::string FieldBinding::QualifiedName() const {
    return window.empty() ? std::string(name) : std::string(window) + "." + std::string(name);
}

const std::vector<FieldBinding>& FieldTable() {
    // The static is filled once, on the first call, and is thread-safe under C++11 rules; pointers
    // returned by FindField stay valid for the program's lifetime.
    static const std::vector<FieldBinding> table = [] {
        std::vector<FieldBinding> list;
        AddMainWindowFields(list);
        tasks::AddTaskFields(list);
        return list;
    }();
    return table;
}

const FieldBinding* FindField(std::string_view qualifiedName) {
    const auto& table = FieldTable();
    const auto hit = std::find_if(table.begin(), table.end(),
                                  [&](const FieldBinding& f) { return f.QualifiedName() == qualifiedName; });
    // An exact qualified match wins, so a main-window control, whose qualified name is its bare
    // name, is found here before the fallback runs.
    if (hit != table.end()) return &*hit;
    // A bare control name also finds a secondary window's control when only one has it.
    const FieldBinding* only = nullptr;
    for (const auto& f : table) {
        if (f.name != qualifiedName) continue;
        // A second row with the same bare name makes the name ambiguous, so nothing is returned
        // rather than the first match.
        if (only) return nullptr;
        only = &f;
    }
    return only;
}

}  // namespace amplora::app
