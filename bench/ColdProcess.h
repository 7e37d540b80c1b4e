#pragma once
// Loading is measured cold: a game loads each file once, into a heap that has not held it before,
// so a figure taken after the first iteration (pages already mapped, allocator bins warm) is not
// what a player waits for. A cold job runs in a fresh process of this executable per iteration:
// the parent spawns it, the job prints "key=value" lines, and the benchmark takes its time from
// the job's own "ms" line (the process start and the job's preparation are not counted).
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

// A job gets its arguments and prints its results as "key=value" lines to stdout.
using ColdJob = std::function<int(const std::vector<std::string>& args)>;

// Registers a job under a name (from a static object of a benchmark file).
struct ColdJobRegistration {
    ColdJobRegistration(const std::string& name, ColdJob job);
};

// Runs the job named by "--cold-job NAME args..." when argv asks for one; -1 otherwise.
int RunColdJobIfAsked(int argc, char** argv);

// Runs one job in a fresh process and returns its key=value results (empty with error set when the
// job failed).
std::map<std::string, double> RunColdJob(const std::string& name, const std::vector<std::string>& args,
                                         std::string& error);

// One iteration per fresh process: runs the job, reports its "ms" as the iteration's time and adds
// every other result to counters (averaged over the iterations). False when the job failed (the
// state is then skipped with the error).
bool ColdIteration(benchmark::State& state, const std::string& name, const std::vector<std::string>& args,
                   std::map<std::string, double>& totals);
// Averages of totals over the iterations into the state's counters.
void ReportAverages(benchmark::State& state, const std::map<std::string, double>& totals);

// Resident memory of this process now (not its peak), in MB.
double ResidentMB();
// The peak resident memory of this process's own program, in MB. (The peak that getrusage gives a
// started process also counts the process that started it, up to the moment it did.)
double PeakMB();

}  // namespace bench
