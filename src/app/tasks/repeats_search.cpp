// The repeats window (Repeats).
#include "app/tasks/tasks.hpp"

namespace amplora::app::tasks {

void RegisterRepeatsTask(std::vector<TaskInfo>&) {}

void AddRepeatsFields(std::vector<FieldBinding>&) {}

}  // namespace amplora::app::tasks
