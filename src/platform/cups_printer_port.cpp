#include "platform/cups_printer_port.hpp"

#include <sys/socket.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "errors/run_time_error.hpp"
#include "platform/cups_library.hpp"

namespace kvdemo {

namespace {

using Clock = std::chrono::steady_clock;

// libcups asks whether to go on waiting for an answer after every tick.
constexpr double WaitTickSeconds = 0.25;

std::string last_error_text(const CupsLibrary& api) {
  const char* text = api.cupsLastErrorString();
  return text != nullptr && *text != '\0' ? text : api.ippErrorString(api.cupsLastError());
}

// Connects to the spooler, giving up after `timeout`. A signal that comes
// meanwhile is answered at once: libcups's connect gives up when the signal
// channel's flag is set, the signal is answered (Ctrl+C ends the program,
// Ctrl+Z suspends it), and the connect starts again with the time that is
// left; the time spent suspended does not count.
http_t* connect_to_spooler(const CupsLibrary& api, const std::string& server, SignalChannel& signals, std::chrono::milliseconds timeout) {
  for (auto left = timeout;;) {
    signals.answer_pending();
    const auto started = Clock::now();
    http_t* http = api.httpConnect2(server.c_str(), api.ippPort(), nullptr, AF_UNSPEC, api.cupsEncryption(), 1,
                                static_cast<int>(left.count()), SignalChannel::noted_flag());
    if (http != nullptr || !SignalChannel::any_signal_noted()) return http;
    left -= std::chrono::ceil<std::chrono::milliseconds>(Clock::now() - started);
    if (left <= std::chrono::milliseconds::zero()) return nullptr;
  }
}

bool option_is(const CupsLibrary& api, const cups_dest_t& dest, const char* name, const char* value) {
  const char* given = api.cupsGetOption(name, dest.num_options, dest.options);
  return given != nullptr && std::strcmp(given, value) == 0;
}

// The queue named by the Default line of an lpoptions file ("Default
// name[/instance] options"), if it has one.
std::optional<std::string> lpoptions_default(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream words(line);
    std::string keyword, name;
    if (words >> keyword >> name && keyword == "Default") return name.substr(0, name.find('/'));
  }
  return std::nullopt;
}

// When the default destination is not there: the queue that the user's
// settings chose, as libcups chooses it (LPDEST, else PRINTER unless it is
// "lp", else the default of the user's lpoptions, else of the client
// configuration's), with what chose it; nothing when none chose one.
std::optional<std::string> missing_default_named() {
  const auto variable = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
  };
  if (const auto lpdest = variable("LPDEST")) return *lpdest + ": no such queue (the one LPDEST names)";
  if (const auto printer = variable("PRINTER"); printer && *printer != "lp") {
    return *printer + ": no such queue (the one PRINTER names)";
  }
  std::optional<std::string> chosen;
  if (const auto home = variable("HOME")) chosen = lpoptions_default(*home + "/.cups/lpoptions");
  if (!chosen) chosen = lpoptions_default(variable("CUPS_SERVERROOT").value_or("/etc/cups") + "/lpoptions");
  if (chosen) return *chosen + ": no such queue (the default of lpoptions)";
  return std::nullopt;
}

}  // namespace

// The connection to the spooler, the queue and the job, while it is open.
struct CupsPrinterPort::Job {
  Job(const CupsLibrary& library, SignalChannel& channel, std::chrono::milliseconds timeout)
      : api(library), signals(channel), answer_timeout(timeout) {}
  ~Job() {
    if (http != nullptr) api.httpClose(http);
    // A job created but not submitted would wait in the queue for its
    // document: it is cancelled, over a connection of its own (the first
    // one may be in the middle of a request, or broken).
    if (id > 0 && !submitted) cancel();
    if (info != nullptr) api.cupsFreeDestInfo(info);
    if (dest != nullptr) api.cupsFreeDests(1, dest);
  }
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  // Before each request: the answer timeout starts again.
  void ask() {
    asked_at = Clock::now();
    timed_out = false;
  }
  void cancel() {
    http_t* connection = connect_to_spooler(api, server, signals, answer_timeout);
    if (connection == nullptr) return;
    api.httpSetTimeout(connection, WaitTickSeconds, keep_waiting, this);
    ask();
    api.cupsCancelDestJob(connection, dest, id);
    api.httpClose(connection);
  }
  // libcups asks at every tick of a wait whether to go on: a signal is
  // answered here (Ctrl+C ends the program, Ctrl+Z suspends it; the time
  // spent suspended does not count against the spooler).
  static int keep_waiting(http_t*, void* data) {
    Job& job = *static_cast<Job*>(data);
    const auto before = Clock::now();
    job.signals.answer_pending();
    const auto now = Clock::now();
    job.asked_at += now - before;
    if (now - job.asked_at < job.answer_timeout) return 1;
    job.timed_out = true;
    return 0;
  }

  const CupsLibrary& api;
  SignalChannel& signals;
  std::chrono::milliseconds answer_timeout;
  Clock::time_point asked_at{};
  bool timed_out = false;
  std::string server;
  std::string name;  // the queue, once found
  http_t* http = nullptr;
  cups_dest_t* dest = nullptr;
  cups_dinfo_t* info = nullptr;
  int id = 0;
  bool submitted = false;
};

CupsPrinterPort::CupsPrinterPort(std::string queue, SignalChannel& signals, std::chrono::milliseconds answer_timeout,
                                 std::string library_file)
    : queue_(std::move(queue)),
      library_file_(std::move(library_file)),
      signals_(signals),
      answer_timeout_(answer_timeout) {}

CupsPrinterPort::~CupsPrinterPort() = default;

void CupsPrinterPort::fail(int number, const std::string& what, SourceLocation where) {
  job_.reset();
  raise_run_time_error(number, where, "printer: " + what);
}

void CupsPrinterPort::fail_unanswered(SourceLocation where) {
  fail(DeviceTimeout, "the print spooler at " + job_->server + " did not answer", where);
}

void CupsPrinterPort::request_failed(const std::string& what, SourceLocation where) {
  if (job_->timed_out) fail_unanswered(where);
  fail(DeviceIOError, job_->name + ": " + what + ": " + last_error_text(*library_), where);
}

void CupsPrinterPort::open(SourceLocation where) {
  if (job_) return;
  std::string problem;
  library_ = load_cups_library(library_file_, problem);
  if (library_ == nullptr) fail(DeviceUnavailable, "the print spooler's library could not be loaded: " + problem, where);
  const CupsLibrary& api = *library_;
  job_ = std::make_unique<Job>(api, signals_, answer_timeout_);
  Job& job = *job_;
  job.server = api.cupsServer();

  job.http = connect_to_spooler(api, job.server, signals_, answer_timeout_);
  if (job.http == nullptr) fail(DeviceUnavailable, "no print spooler answers at " + job.server, where);
  api.httpSetTimeout(job.http, WaitTickSeconds, Job::keep_waiting, &job);

  // The spooler must answer first: when a request of its own goes
  // unanswered, cupsGetNamedDest tries again over a connection of libcups's
  // own, which waits a minute or more without asking anyone.
  job.ask();
  ipp_t* const answer = api.cupsDoRequest(job.http, api.ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
  api.ippDelete(answer);
  if (job.timed_out) fail_unanswered(where);
  // No answer at all (not even a refusal): the spooler went away meanwhile.
  if (answer == nullptr) fail(DeviceUnavailable, "the print spooler at " + job.server + " stopped answering", where);

  job.ask();
  job.dest = api.cupsGetNamedDest(job.http, queue_.empty() ? nullptr : queue_.c_str(), nullptr);
  if (job.dest == nullptr) {
    if (!job.timed_out && api.cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
      fail(DeviceUnavailable,
           queue_.empty() ? missing_default_named().value_or("no default destination") : queue_ + ": no such queue",
           where);
    }
    job.name = queue_.empty() ? "the default destination" : queue_;
    request_failed("the queue could not be found", where);
  }
  job.name = job.dest->name;
  // A stopped queue would keep the job and print nothing: the printer is not ready.
  if (option_is(api, *job.dest, "printer-state", "5")) fail(DeviceTimeout, job.name + ": the queue is stopped", where);
  if (option_is(api, *job.dest, "printer-is-accepting-jobs", "false")) {
    fail(DeviceTimeout, job.name + ": the queue does not accept jobs", where);
  }

  job.ask();
  job.info = api.cupsCopyDestInfo(job.http, job.dest);
  if (job.info == nullptr) request_failed("the queue's details could not be had", where);

  job.ask();
  const ipp_status_t created = api.cupsCreateDestJob(job.http, job.dest, job.info, &job.id, job_title_.c_str(), 0, nullptr);
  if (created == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) {
    fail(DeviceTimeout, job.name + ": the queue does not accept jobs", where);
  }
  if (created > IPP_STATUS_OK_CONFLICTING || job.id <= 0) request_failed("the job could not be created", where);

  job.ask();
  const http_status_t started = api.cupsStartDestDocument(job.http, job.dest, job.info, job.id, document_name_.c_str(),
                                                      CUPS_FORMAT_RAW, 0, nullptr, 1);
  if (started != HTTP_STATUS_CONTINUE) {
    request_failed("the job could not be started", where);
  }
}

void CupsPrinterPort::write(std::string_view bytes, SourceLocation where) {
  if (!job_) open(where);
  Job& job = *job_;
  const CupsLibrary& api = job.api;
  job.ask();
  if (api.cupsWriteRequestData(job.http, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
    request_failed("sending the job failed", where);
  }
}

void CupsPrinterPort::close() {
  if (!job_) return;
  Job& job = *job_;
  const CupsLibrary& api = job.api;
  const auto where = SourceLocation::current();
  job.ask();
  const ipp_status_t finished = api.cupsFinishDestDocument(job.http, job.dest, job.info);
  // libcups gives no error of its own when the answer never came: the job
  // may not have been taken.
  if (finished > IPP_STATUS_OK_CONFLICTING || job.timed_out) request_failed("the job was not accepted", where);
  job.submitted = true;
  job_.reset();
  job_title_ = JobTitle;
  document_name_ = DocumentName;
}

void CupsPrinterPort::title_next_printout(std::string_view title) {
  job_title_ = std::string(title);
  document_name_ = std::string(title);
}

}  // namespace kvdemo
