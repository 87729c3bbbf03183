#pragma once
// Benchmarks that measure a whole process (its peak memory) run themselves again as a child:
// "velmarind_bench --child <name> <arguments>". Answers the child's exit code, or -1 when the
// command line asks for no child.

int runBenchChild(int argc, char **argv);

namespace vm::bench {
// Whether the command line asks for the child `name` with at least `arguments` words after it.
bool asksForChild(int argc, char **argv, const char *name, int arguments = 0);
// The All Grids export's child: "velmarind_bench --child all-grids-sheet <folder>".
int runAllGridsSheetChild(int argc, char **argv);
// The ordinary wiring canvases held to one core: "velmarind_bench --child wiring-ordinary".
int runWiringOrdinaryChild(int argc, char **argv);
// The kept plans' memory over edits of the largest screen: "velmarind_bench --child kept-plans-memory".
int runKeptPlansMemoryChild(int argc, char **argv);
// Saving the largest routed screen: "velmarind_bench --child largest-save-memory".
int runLargestSaveMemoryChild(int argc, char **argv);
} // namespace vm::bench
