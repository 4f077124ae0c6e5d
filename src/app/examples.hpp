#pragma once
// The demonstration texts of the File menu's example entries.
#include <string_view>
#include <vector>

namespace amplora::app {

class Workbench;

struct Example {
    std::string_view name;  // control name of the menu entry
    std::string_view caption;
    std::string_view text;     // the editor text it loads
    std::string_view primers;  // the primer list it loads, if any
};

const std::vector<Example>& Examples();
const Example* FindExample(std::string_view name);

// The menu entry: the editor text (and primer list), and, except for the repeats example,
// panel 0, memory mode off and the task "PCR".
void LoadExample(Workbench& bench, const Example& example);

}  // namespace amplora::app
