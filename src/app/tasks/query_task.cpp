// The query window (SQL).
#include "app/tasks/tasks.hpp"

namespace amplora::app::tasks {

void RegisterQueryTask(std::vector<TaskInfo>&) {}

void AddQueryFields(std::vector<FieldBinding>&) {}

}  // namespace amplora::app::tasks
