#pragma once
// Each task family adds its routines to the dispatcher's list.
#include <vector>

#include "app/task_registry.hpp"

namespace amplora::app::tasks {

// "CGplot", "Purine-pyrimidine" and "Complexity".
void RegisterProfileTasks(std::vector<TaskInfo>& list);

}  // namespace amplora::app::tasks
