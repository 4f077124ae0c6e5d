#include "app/task_registry.hpp"

#include <algorithm>

#include "app/tasks/tasks.hpp"

namespace amplora::app {

const std::vector<TaskInfo>& TaskList() {
    static const std::vector<TaskInfo> tasks = [] {
        std::vector<TaskInfo> list;
        tasks::RegisterProfileTasks(list);
        return list;
    }();
    return tasks;
}

const TaskInfo* FindTask(std::string_view name) {
    const auto& tasks = TaskList();
    const auto hit =
        std::find_if(tasks.begin(), tasks.end(), [&](const TaskInfo& t) { return t.name == name; });
    return hit == tasks.end() ? nullptr : &*hit;
}

void Run(Workbench& bench) {
    if (const TaskInfo* task = FindTask(bench.currentTask)) task->routine(bench);
}

}  // namespace amplora::app
