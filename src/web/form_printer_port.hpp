#pragma once
// The printer in the page: the bytes the program prints are kept, and when
// the program closes the printer channel they go to the page at once, which
// offers them as the download "order-form.txt" and opens the browser's print
// dialog for the same text. It never fails: the page is always ready.

#include <functional>
#include <string>
#include <string_view>

#include "console/printer.hpp"

namespace kvdemo::web {

class FormPrinterPort : public PrinterPort {
 public:
  using Deliver = std::function<void(const std::string& bytes)>;
  explicit FormPrinterPort(Deliver deliver) : deliver_(std::move(deliver)) {}

  void open(SourceLocation) override {}
  void write(std::string_view bytes, SourceLocation) override { bytes_.append(bytes); }
  void close() override;

 private:
  Deliver deliver_;
  std::string bytes_;
};

}  // namespace kvdemo::web
