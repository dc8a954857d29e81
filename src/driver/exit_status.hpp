#pragma once
// The program's exit statuses. A signal that ends it gives 128 + its number
// (130 for Ctrl+C, 143 for SIGTERM, 129 for a closed terminal).

namespace kvdemo {

// The demonstration ran to its end, or ESC ended it.
inline constexpr int ExitNormal = 0;
// The fatal error stop ended it, or standard input ended while a key was
// awaited.
inline constexpr int ExitAfterError = 1;
// A wrong command line, or no terminal to show the demonstration on:
// nothing was drawn.
inline constexpr int ExitRefused = 2;

}  // namespace kvdemo
