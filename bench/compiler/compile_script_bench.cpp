// Compiling generated scripts of 10,000 and 100,000 lines, a third of them
// `if`, `ifskill` or `goto`, from the source file to the compiled file. The
// look-aheads must keep the time linear in the length of the script: the
// report ends with the growth ratio of the two times, which should be close
// to 10.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>

#include "compiler/script_compiler.h"
#include "platform/plain_console.h"

namespace kv {
namespace {

// Blocks of nine accepted lines: a label, an `if` and an `ifskill` closed by
// a later `endif`, and a `goto` to a label elsewhere in the script.
std::string GeneratedScript(int lines) {
  int blocks = lines / 9;
  std::string script;
  for (int block = 0; block < blocks; ++block) {
    std::string n = std::to_string(block);
    script += ":place" + n + "\r\n";
    script += "write \"You walk on, step " + n + ".\"\r\n";
    script += "if " + std::to_string(block % 50 + 1) + " = \"yes\"\r\n";
    script += "increment 5 1\r\n";
    script += "ifskill pp\r\n";
    script += "changecolor 15 0\r\n";
    script += "endif\r\n";
    script += "goto place" + std::to_string((block * 7919 + 13) % blocks) + "\r\n";
    script += "; end of step " + n + "\r\n";
  }
  return script;
}

void CompileScript(benchmark::State& state) {
  auto lines = static_cast<int>(state.range(0));
  std::string name = "bench" + std::to_string(lines) + ".txt";
  std::ofstream(name, std::ios::binary) << GeneratedScript(lines);
  std::vector<std::string> arguments{name};
  for (auto _ : state) {
    PlainConsole console([](std::string_view) { return Status::Ok; }, ConsoleMode::Transcript);
    if (RunScriptCompiler(arguments, console) != kCompiledOrNothingToDo) {
      state.SkipWithError("the generated script did not compile");
      break;
    }
  }
  state.counters["lines"] = lines;
}
BENCHMARK(CompileScript)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The console report, and then the growth ratios of the two script sizes:
// of the real time, which includes waiting for the disk, and of the CPU time.
class GrowthReporter : public benchmark::ConsoleReporter {
 public:
  GrowthReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0 || !run.counters.contains("lines")) continue;
      auto iterations = static_cast<double>(run.iterations);
      times_[static_cast<int>(run.counters.at("lines").value)] = {
          run.real_accumulated_time / iterations, run.cpu_accumulated_time / iterations};
    }
  }
  void PrintGrowth() {
    if (!times_.contains(10'000) || !times_.contains(100'000)) return;
    const Times& small = times_.at(10'000);
    const Times& large = times_.at(100'000);
    GetOutputStream() << "growth ratio 100,000 / 10,000 lines (linear: 10): real time "
                      << large.real / small.real << ", CPU time " << large.cpu / small.cpu << "\n";
  }

 private:
  struct Times {
    double real;
    double cpu;
  };
  std::map<int, Times> times_;
};

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  // The compiler writes TEMP.$$$ into the current directory: work in a
  // directory of our own.
  std::string directory =
      (std::filesystem::temp_directory_path() / "lorecomp-bench-XXXXXX").string();
  if (mkdtemp(directory.data()) == nullptr || chdir(directory.c_str()) != 0) return 1;
  benchmark::Initialize(&argc, argv);
  kv::GrowthReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintGrowth();
  benchmark::Shutdown();
  std::filesystem::remove_all(directory);
  return 0;
}
