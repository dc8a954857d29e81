#include "screens/order_form.hpp"

#include <array>
#include <string_view>

#include "console/strings.hpp"

namespace kvdemo {

namespace {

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

void print_order_form(Console& console) {
  TextScreen& screen = console.screen;
  screen.set_colours(14, 0);
  screen.clear();
  screen.locate(10, 22);
  screen.write_line("When printer is ready, press any key.");
  // Any key starts the printout; it is not examined.
  wait_for_key(console);

  screen.set_colours(11, 0);
  // A printer fault raises its run-time error here; lines already sent stay sent.
  for (std::string_view line : FormLines) console.printer.print_line(line);
  console.printer.print_line(character(12));
}

}  // namespace kvdemo
