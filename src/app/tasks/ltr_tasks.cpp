// LTR panel.
#include "app/tasks/tasks.hpp"

namespace amplora::app::tasks {

void RegisterLtrTasks(std::vector<TaskInfo>&) {}

void AddLtrFields(std::vector<FieldBinding>&) {}

}  // namespace amplora::app::tasks
