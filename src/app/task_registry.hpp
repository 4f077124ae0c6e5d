#pragma once
// The dispatcher: one routine per task name. Run calls the routine of the current task.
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
};

const std::vector<TaskInfo>& TaskList();
const TaskInfo* FindTask(std::string_view name);

// Runs the current task; a name without a routine does nothing.
void Run(Workbench& bench);

}  // namespace amplora::app
