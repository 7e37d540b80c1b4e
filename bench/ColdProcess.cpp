/*
 * Both ends of a cold measurement meet here: a table of named jobs that a child process looks up
 * from its command line, and the parent code that starts the child and reads its stdout through a
 * pipe. ColdIteration calls RunColdJob, which starts this same program again; in the child,
 * RunColdJobIfAsked finds the job, runs it and exits. The figures add up in the caller's totals,
 * which ReportAverages divides by the iteration count once the loop is over.
 */
#include "ColdProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "rt/system/System.h"

extern char** environ;

namespace bench {

namespace {

// Jobs are registered by static objects, whose order of construction across source files is not
// fixed; a table built on the first call is there for whichever registers first.
std::map<std::string, ColdJob>& jobs() {
    static std::map<std::string, ColdJob> table;
    return table;
}

}  // namespace

ColdJobRegistration::ColdJobRegistration(const std::string& name, ColdJob job) {
    jobs()[name] = std::move(job);
}

int RunColdJobIfAsked(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], "--cold-job") != 0) return -1;
    auto it = jobs().find(argv[2]);
    if (it == jobs().end()) {
        std::fprintf(stderr, "unknown cold job %s\n", argv[2]);
        return 2;
    }
    std::vector<std::string> args(argv + 3, argv + argc);
    const int code = it->second(args);
    // _exit does not flush stdio, and stdout into a pipe is block-buffered, so figures still in
    // the buffer would be lost without this.
    std::fflush(stdout);
    // The job's heap is not torn down: the parent has its figures, and freeing takes longer than
    // the job itself.
    _exit(code);
}

std::map<std::string, double> RunColdJob(const std::string& name, const std::vector<std::string>& args,
                                         std::string& error) {
    std::map<std::string, double> out;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error = "pipe failed";
        return out;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::vector<std::string> argStrings{"tollvane_bench", "--cold-job", name};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argvv;
    // These pointers lead into the strings of argStrings, so that list has to be complete by now:
    // a later insertion could move them.
    for (auto& s : argStrings) argvv.push_back(s.data());
    argvv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argvv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end still open, the read loop would never see the end of the stream.
    // The pipe is drained before waitpid, since a child blocked on a full pipe would not exit.
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        error = "cannot start a fresh process";
        return out;
    }
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (line.compare(0, eq, "error") == 0) {
            error = line.substr(eq + 1);
            continue;
        }
        out[line.substr(0, eq)] = std::atof(line.c_str() + eq + 1);
    }
    // A job that fails after printing some figures returns none of them; its own error line is
    // preferred to the general message.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (error.empty()) error = "the cold job " + name + " failed";
        out.clear();
    }
    return out;
}

bool ColdIteration(benchmark::State& state, const std::string& name, const std::vector<std::string>& args,
                   std::map<std::string, double>& totals) {
    std::string error;
    auto results = RunColdJob(name, args, error);
    if (results.empty() || !results.count("ms")) {
        state.SkipWithError(error.empty() ? "the cold job printed no time" : error.c_str());
        return false;
    }
    state.SetIterationTime(results["ms"] / 1000.0);
    for (const auto& [key, value] : results)
        if (key != "ms") totals[key] += value;
    return true;
}

void ReportAverages(benchmark::State& state, const std::map<std::string, double>& totals) {
    const double n = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
    for (const auto& [key, value] : totals) state.counters[key] = value / n;
}

double ResidentMB() {
    return static_cast<double>(rt::System::privateMemory()) / (1024.0 * 1024.0);
}

// VmHWM is given in kB, so 204800 becomes 200; the result is 0 when the line is not found.
double PeakMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

}  // namespace bench
