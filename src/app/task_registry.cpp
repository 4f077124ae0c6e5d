#include "app/task_registry.hpp"

#include <algorithm>

#include "app/tasks/tasks.hpp"

namespace amplora::app {

namespace {

template <typename Info>
const Info* FindByName(const std::vector<Info>& list, std::string_view name) {
    const auto hit = std::find_if(list.begin(), list.end(), [&](const Info& i) { return i.name == name; });
    return hit == list.end() ? nullptr : &*hit;
}

}  // namespace

const std::vector<TaskInfo>& TaskList() {
    static const std::vector<TaskInfo> tasks = [] {
        std::vector<TaskInfo> list;
        tasks::RegisterPcrTask(list);
        tasks::RegisterProfileTasks(list);
        tasks::RegisterSmallTasks(list);
        tasks::RegisterPrimerListReport(list);
        tasks::RegisterInsilicoTasks(list);
        tasks::RegisterSsrTask(list);
        return list;
    }();
    return tasks;
}

const std::vector<CommandInfo>& CommandList() {
    static const std::vector<CommandInfo> commands = [] {
        std::vector<CommandInfo> list;
        tasks::RegisterSetReports(list);
        tasks::RegisterTranslationReports(list);
        return list;
    }();
    return commands;
}

const TaskInfo* FindTask(std::string_view name) {
    return FindByName(TaskList(), name);
}
const CommandInfo* FindCommand(std::string_view name) {
    return FindByName(CommandList(), name);
}

void Run(Workbench& bench) {
    if (const TaskInfo* task = FindTask(bench.currentTask)) task->routine(bench);
}

}  // namespace amplora::app
