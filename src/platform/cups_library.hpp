#pragma once
// The print spooler's library (libcups), loaded when a print-out first needs
// it and kept for the rest of the process, so that a run that prints nothing
// starts with the C and C++ libraries alone. The functions are those the
// spooler's port calls, with the types of libcups's own headers.

#include <cups/cups.h>

#include <string>

namespace kvdemo {

// X(name): each function of libcups the port calls.
#define KVDEMO_CUPS_FUNCTIONS(X)                                                                                  \
  X(cupsCancelDestJob) X(cupsCopyDestInfo) X(cupsCreateDestJob) X(cupsDoRequest) X(cupsEncryption)              \
  X(cupsFinishDestDocument) X(cupsFreeDestInfo) X(cupsFreeDests) X(cupsGetNamedDest) X(cupsGetOption)           \
  X(cupsLastError) X(cupsLastErrorString) X(cupsServer) X(cupsStartDestDocument) X(cupsWriteRequestData)        \
  X(httpClose) X(httpConnect2) X(httpSetTimeout) X(ippDelete) X(ippErrorString) X(ippNewRequest) X(ippPort)

struct CupsLibrary {
#define KVDEMO_CUPS_POINTER(name) decltype(&::name) name = nullptr;
  KVDEMO_CUPS_FUNCTIONS(KVDEMO_CUPS_POINTER)
#undef KVDEMO_CUPS_POINTER
};

// The file the library is loaded from, unless the build names another.
inline constexpr const char* CupsLibraryFile = "libcups.so.2";

// The library from `file`, loaded at the first call for that file; nullptr
// when it cannot be loaded or lacks a function, with `problem` saying why
// ("libcups.so.2: cannot open shared object file: No such file or directory").
const CupsLibrary* load_cups_library(const std::string& file, std::string& problem);

}  // namespace kvdemo
