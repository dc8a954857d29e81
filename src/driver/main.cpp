// Program entry: wires the console to the terminal, the printer device and
// the file system, and runs the start-up sequence.
#include <string>

#include "driver/program.hpp"
#include "platform/device_printer_port.hpp"
#include "platform/posix_file_system.hpp"
#include "platform/terminal.hpp"

// The printer device is chosen when the program is built; /dev/lp0 is the
// first parallel port.
#ifndef KVDEMO_PRINTER_DEVICE
#define KVDEMO_PRINTER_DEVICE "/dev/lp0"
#endif

int main() {
  using namespace kvdemo;
  ensure_standard_descriptors();
  SignalChannel signals;
  Terminal terminal(signals);
  DevicePrinterPort printer_port(KVDEMO_PRINTER_DEVICE, signals);
  PosixFileSystem file_system(signals);
  Console console(terminal, terminal, printer_port, file_system, terminal.output_is_terminal());
  ProgramState state;
  try {
    run_program(console, state);
  } catch (const InputEnded& ended) {
    // Keys came from a pipe or a file and there are no more: nothing can go on.
    console.printer.close();
    terminal.finish();
    report_to_standard_error(std::string("kvdemo: ") + ended.what());
    return 1;
  }
  terminal.finish();
  return 0;
}
