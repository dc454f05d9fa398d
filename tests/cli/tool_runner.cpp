/*
 * Runs a program in a forked child whose standard streams are files, then returns its exit code
 * and the captured text. Since the streams are files and not pipes, a child that writes a lot
 * cannot block while the parent sits in waitpid, and the captures are read only after it ends.
 * RunTool goes through RunProgram with a longer list of unset variables.
 */
#include "tests/cli/tool_runner.h"

#include <algorithm>
#include <fcntl.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace zelkor::testing {

namespace {

// An unnamed temporary file, for one standard stream.
int TemporaryFile() {
    // mkstemp writes the final name over the X's, so this must be a writable array.
    char name[] = "/tmp/zelkor-fs-run-XXXXXX";
    const int fd = ::mkstemp(name);
    // The open descriptor keeps the file alive; its space is freed once parent and child have
    // closed it.
    if (fd >= 0) ::unlink(name);
    return fd;
}

// A temporary file that holds `bytes`, read from its start.
int InputFile(std::string_view bytes) {
    const int fd = TemporaryFile();
    if (fd < 0) return fd;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written <= 0) break;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    ::lseek(fd, 0, SEEK_SET);
    return fd;
}

// Rewinds first, because the child's duplicated descriptor shares this one's offset and left it
// after the last byte written. Closes `fd`, so the caller must not use it again.
std::string ReadCapture(int fd) {
    std::string text;
    ::lseek(fd, 0, SEEK_SET);
    char chunk[4096];
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;) {
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

}  // namespace

ToolRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& workDir, const RunStreams& streams) {
    ToolRun run;
    const int in = InputFile(streams.input);
    const bool captured = streams.output.empty();
    // Without O_CREAT, a given output file must already exist.
    const int out = captured ? TemporaryFile() : ::open(streams.output.c_str(), O_WRONLY);
    const int err = TemporaryFile();
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers go into the strings of `words`, which must not change before the exec.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // The environment is made before the fork: the child only executes.
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view entry(*variable);
        // "LANG=C" gives "LANG"; an entry without '=' is taken whole.
        const std::string_view name = entry.substr(0, entry.find('='));
        if (std::find(streams.unset.begin(), streams.unset.end(), name) == streams.unset.end()) {
            variables.emplace_back(entry);
        }
    }
    variables.insert(variables.end(), streams.environment.begin(), streams.environment.end());
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        // Any failure here or in the exec gives exit code 127. _exit skips the exit handlers and
        // stdio buffers inherited from the parent.
        if (in < 0 || out < 0 || err < 0 || ::chdir(workDir.c_str()) != 0 || ::dup2(in, 0) < 0 ||
            ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) {
            ::_exit(127);
        }
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    // A failed fork or a child ended by a signal leaves exitCode at -1.
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    if (in >= 0) ::close(in);
    if (out >= 0) {
        if (captured) {
            run.out = ReadCapture(out);
        } else {
            ::close(out);
        }
    }
    if (err >= 0) run.err = ReadCapture(err);
    return run;
}

ToolRun RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& workDir,
                const RunStreams& streams) {
    RunStreams withoutLocale = streams;
    withoutLocale.unset.insert(withoutLocale.unset.end(), {"LC_ALL", "LC_MESSAGES", "LANG"});
    return RunProgram(ZELKOR_FS_TOOL, arguments, workDir, withoutLocale);
}

}  // namespace zelkor::testing
