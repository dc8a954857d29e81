/*
 * Delivers the collected bytes on close, then empties the buffer, so closing again delivers
 * nothing.
 */
#include "web/form_printer_port.hpp"

namespace kvdemo::web {

void FormPrinterPort::close() {
  if (bytes_.empty()) return;
  deliver_(bytes_);
  bytes_.clear();
}

}  // namespace kvdemo::web
