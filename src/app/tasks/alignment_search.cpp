// The alignment window (Dialog).
#include "app/tasks/tasks.hpp"

namespace amplora::app::tasks {

void RegisterAlignmentTasks(std::vector<TaskInfo>&) {}

void AddAlignmentFields(std::vector<FieldBinding>&) {}

}  // namespace amplora::app::tasks
