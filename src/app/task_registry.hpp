#pragma once
// The dispatcher: one routine per task name, run by Run; and the menu commands that write a
// report at once.
#include <functional>
#include <string_view>
#include <vector>

#include "app/workbench.hpp"

namespace amplora::app {

struct TaskInfo {
    std::string_view name;                 // compared exactly
    std::string_view title;                // as the status bar names the task
    std::vector<std::string_view> fields;  // control names the routine reads
    std::function<void(Workbench&)> routine;
    std::function<void(Workbench&)> preset = {};  // applied when a menu command selects the task
};

// A menu or toolbar command that writes its report when chosen.
struct CommandInfo {
    std::string_view name;  // control name, or the toolbar position's name
    std::string_view title;
    std::vector<std::string_view> fields;
    std::function<void(Workbench&)> routine;
};

const std::vector<TaskInfo>& TaskList();
const TaskInfo* FindTask(std::string_view name);
const std::vector<CommandInfo>& CommandList();
const CommandInfo* FindCommand(std::string_view name);

enum class RunOutcome { Done, Cancelled };

// Runs the current task; a name without a routine does nothing. A run stopped through the
// platform's cancel flag ends Cancelled, with the busy pointer released and the previous
// reports left as they were.
RunOutcome Run(Workbench& bench);

}  // namespace amplora::app
