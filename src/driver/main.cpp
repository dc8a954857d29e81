// The demonstration's entry: the command line, then the start-up sequence
// on the terminal (driver/program_entry.hpp).
#include "driver/program_entry.hpp"
#include "driver/platform_entry.hpp"

int main(int argc, char** argv) {
  using namespace kvdemo;
  ensure_standard_descriptors();
  const ProgramIdentity kvdemo = built_program(
      "kvdemo", "the demonstration of KELVARIN",
      "A self-running demonstration of KELVARIN, a loan amortization program, on an\n80 x 25 colour terminal.");
  return run_on_terminal(kvdemo, parse_command_line(argc, argv), run_program);
}
