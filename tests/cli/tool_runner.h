#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zelkor::testing {

// What one run of a program gave.
struct ToolRun {
    int exitCode = -1;  // -1 when the program did not end normally or could not start
    std::string out;    // stdout, unless it went to RunStreams::output
    std::string err;    // stderr
};

// The standard streams of a run.
struct RunStreams {
    std::string input;                     // the bytes the program reads on stdin
    std::filesystem::path output;          // when set, stdout goes to this file (e.g. /dev/full)
    std::vector<std::string> unset;        // variables left out of the environment
    std::vector<std::string> environment;  // "NAME=value": variables set (after `unset`)
};

// Runs `program` (a path, or a name looked up in PATH) with `arguments` in
// the folder `workDir` and waits for it.
ToolRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& workDir, const RunStreams& streams = {});

// Runs the built zelkor-fs the same way, without the locale's variables
// (LC_ALL, LC_MESSAGES, LANG) unless `streams.environment` sets them.
ToolRun RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& workDir,
                const RunStreams& streams = {});

}  // namespace zelkor::testing
