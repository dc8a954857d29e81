#include "screens/order_form.hpp"

#include <array>
#include <string_view>

#include "console/strings.hpp"

namespace kvdemo {

namespace {

// The prompt, alone on a cleared screen.
constexpr std::string_view PrinterPrompt = "When printer is ready, press any key.";
constexpr int PrinterPromptRow = 10;
constexpr int PrinterPromptColumn = 22;
constexpr int PrinterPromptForeground = Yellow;
constexpr int PrinterPromptBackground = Black;
// The colours in force while the form is printed.
constexpr int PrintingForeground = LightCyan;
constexpr int PrintingBackground = Black;

constexpr std::string_view Spacing = " ";
constexpr std::string_view Underline = "       ______________________________________________________";

// The form is the same on every run: blank fields, no seller's details.
constexpr std::array<std::string_view, 19> FormLines{
    "       Name_____________________________________",
    Spacing,
    "       Street___________________________________",
    Spacing,
    "       City___________________State________Zip____________",
    Spacing,
    "       Program: KELVARIN   Disk size  ( ) 5 1/4   ( ) 3 1/2",
    Spacing,
    "       Amount enclosed: $10.00",
    Spacing,
    "       Is there a particular type program you need but cannot",
    Spacing,
    "       find? ________________________________________________",
    Spacing,
    Underline,
    Spacing,
    Underline,
    Spacing,
    Underline,
};

}  // namespace

void ask_for_printer(Console& console) {
  TextScreen& screen = console.screen;
  screen.set_colours(PrinterPromptForeground, PrinterPromptBackground);
  screen.clear();
  screen.locate(PrinterPromptRow, PrinterPromptColumn);
  screen.write_line(PrinterPrompt);
  // Any key starts the printout; it is not examined.
  wait_for_key(console);
  screen.set_colours(PrintingForeground, PrintingBackground);
}

void print_order_form(Console& console) {
  ask_for_printer(console);
  // A printer fault raises its run-time error here; lines already sent stay sent.
  for (std::string_view line : FormLines) console.printer.print_line(line);
  // The form ends with a form feed, sent as a line of its own.
  console.printer.print_line(character(Printer::FormFeed));
}

}  // namespace kvdemo
