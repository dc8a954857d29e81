/*
 * Opens libcups at run time and fills a table of function pointers through which callers reach it.
 * The table is handed out only when every listed function was found, so callers need not test
 * single pointers.
 */
#include "platform/cups_library.hpp"

#include <dlfcn.h>

#include <map>
#include <memory>

namespace kvdemo {

const CupsLibrary* load_cups_library(const std::string& file, std::string& problem) {
  // Loaded once for each file and never unloaded: libcups keeps state of
  // its own (the server, its threads' data) for the whole process.
  static std::map<std::string, std::unique_ptr<CupsLibrary>> loaded;
  // Failures are not remembered: a later call for the same file tries again. A hit leaves
  // `problem` untouched.
  if (const auto found = loaded.find(file); found != loaded.end()) return found->second.get();

  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    problem = why != nullptr ? why : file + ": cannot be loaded";
    return nullptr;
  }
  auto library = std::make_unique<CupsLibrary>();
// decltype only reads the header's type, so naming the function here creates no link-time need for
// libcups.
#define KVDEMO_CUPS_RESOLVE(name)                                                  \
  library->name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name));     \
  if (library->name == nullptr) {                                                  \
    problem = file + ": it has no function " #name;                                \
    ::dlclose(handle);                                                             \
    return nullptr;                                                                \
  }
  KVDEMO_CUPS_FUNCTIONS(KVDEMO_CUPS_RESOLVE)
#undef KVDEMO_CUPS_RESOLVE
  return (loaded[file] = std::move(library)).get();
}

}  // namespace kvdemo
