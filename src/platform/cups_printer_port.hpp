#pragma once
// A queue of the system's print spooler, reached through libcups, which is
// loaded when the first print-out opens (cups_library.hpp).
//
// The job is created with the first byte, titled "KELVARIN order form"
// unless the printout was given another title, and carries the bytes
// unchanged (a raw job); it is submitted when the printer channel closes. Faults are the printer's errors:
// - libcups cannot be loaded, no spooler answers (or it goes away before
//   its first answer), no default destination, no such queue (the cause
//   names the queue, also one that LPDEST, PRINTER or lpoptions chose):
//   "Device unavailable";
// - the queue is stopped or does not accept jobs, or the spooler does not
//   answer within the answer timeout: "Device timeout";
// - any failure while creating, sending or submitting the job:
//   "Device I/O error".

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "console/printer.hpp"
#include "errors/source_location.hpp"
#include "platform/cups_library.hpp"
#include "platform/signal_channel.hpp"

namespace kvdemo {

class CupsPrinterPort : public PrinterPort {
 public:
  // How long the spooler may leave a request unanswered.
  static constexpr std::chrono::milliseconds AnswerTimeout{10'000};
  static constexpr const char* JobTitle = OrderFormTitle.data();
  static constexpr const char* DocumentName = "order form";

  // `queue` names the spooler's queue; empty, the spooler's default
  // destination, chosen as for lp: LPDEST or PRINTER, then the default of
  // lpoptions, then the spooler's own default. The spooler is the one that
  // CUPS_SERVER or the client configuration names. While the port waits for
  // the spooler it answers the signals of `signals`, within a quarter of a
  // second once libcups's first second of waiting has passed.
  // `library_file` is the file libcups is loaded from.
  CupsPrinterPort(std::string queue, SignalChannel& signals,
                  std::chrono::milliseconds answer_timeout = AnswerTimeout,
                  std::string library_file = CupsLibraryFile);
  // A job not yet submitted is given up: the spooler drops it.
  ~CupsPrinterPort() override;
  CupsPrinterPort(const CupsPrinterPort&) = delete;
  CupsPrinterPort& operator=(const CupsPrinterPort&) = delete;

  // Finds the queue, checks that it takes jobs, creates the job and starts
  // its one document.
  void open(SourceLocation where) override;
  void write(std::string_view bytes, SourceLocation where) override;
  // Submits the job.
  void close() override;
  // The title of the next job and the name of its document; the job after
  // it has the order form's again.
  void title_next_printout(std::string_view title) override;

 private:
  struct Job;

  // Gives the job up and raises the error, its cause naming the queue.
  [[noreturn]] void fail(int number, const std::string& what, SourceLocation where);
  // The spooler did not answer a request in time: "Device timeout".
  [[noreturn]] void fail_unanswered(SourceLocation where);
  // A request the spooler did not answer in time ("Device timeout") or
  // answered with a refusal ("Device I/O error").
  [[noreturn]] void request_failed(const std::string& what, SourceLocation where);

  std::string queue_;
  std::string library_file_;
  const CupsLibrary* library_ = nullptr;
  std::string job_title_ = JobTitle;
  std::string document_name_ = DocumentName;
  SignalChannel& signals_;
  std::chrono::milliseconds answer_timeout_;
  std::unique_ptr<Job> job_;
};

}  // namespace kvdemo
