#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zelkor::testing {

// What one run of the zelkor-fs tool gave.
struct ToolRun {
    int exitCode = -1;  // -1 when the tool did not end normally
    std::string out;    // stdout
    std::string err;    // stderr
};

// Runs the built zelkor-fs with `arguments` in the folder `workDir` and
// waits for it; stdin is empty.
ToolRun RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& workDir);

}  // namespace zelkor::testing
