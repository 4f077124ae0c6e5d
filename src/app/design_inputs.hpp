#pragma once
// What the task-option parser starts from, taken from the workbench's windows.
#include <string>
#include <vector>

#include "app/workbench.hpp"
#include "design/task_options.hpp"

namespace amplora::app {

design::DesignInputs DesignInputsOf(const Workbench& bench);
// The main-window switches; an empty beacon stem box gets "cgcctg" written back.
design::MainWindowSwitches SwitchesOf(Workbench& bench);
// The parsed options of record `index` (0-based) of the working set.
design::TaskOptions TaskOptionsOf(Workbench& bench, std::size_t index);

// How the header options of every record are understood, as printed by `amplora explain`.
std::vector<std::string> ExplainTaskOptions(Workbench& bench);

}  // namespace amplora::app
