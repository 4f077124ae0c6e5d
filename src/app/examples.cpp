/*
 * Finds a File-menu example by its control name and loads it into the workbench. FindExample
 * searches the list from Examples() in order and returns a pointer into it, or nullptr when no
 * entry matches. LoadExample clears memory mode, sets the primer list when the example has one,
 * and then the editor text. All examples except the repeats one also reset the panel, task and
 * status text.
 */
#include "app/examples.hpp"

#include <algorithm>
#include <string>

#include "app/workbench.hpp"
#include "app/working_set.hpp"

namespace amplora::app {

const Example* FindExample(std::string_view name) {
    const auto& all = Examples();
    const auto hit = std::find_if(all.begin(), all.end(), [&](const Example& e) { return e.name == name; });
    return hit == all.end() ? nullptr : &*hit;
}

void LoadExample(Workbench& bench, const Example& example) {
    bench.memoryMode = false;
    // An example without primers leaves the current primer list as it is.
    if (!example.primers.empty()) SetPrimerList(bench, std::string(example.primers));
    bench.SetEditorText(std::string(example.text));
    if (example.name == "mnuRepeats") return;  // shows the repeats window; task and panel stay
    bench.panelIndex = 0;
    bench.currentTask = "PCR";
    // Example 4's status text lacks the "Current task:" prefix that every other example shows.
    bench.statusBar2[0] = example.name == "mnuExample4"
                              ? "PCR Primers or Probes Design         F5 - Run"
                              : "Current task: PCR Primers or Probes Design         F5 - Run";
}

}  // namespace amplora::app
