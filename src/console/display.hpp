#pragma once
// Where the text screen is shown. The program calls present before every key
// wait and at its end; in between it changes the screen freely, and nothing
// of that is shown until the next call.
//
// A display shows page 0 once the program has cleared the screen. Before
// that the program has drawn nothing of its own: the display keeps what it
// showed before the program started, and what the program writes there
// (the fatal error report of a missing settings file) appears as plain lines
// below it, followed by the screen's cursor and its line ends.
//
// The display keeps the screen it was given in view until the next call
// (blinking cells blink, a window that was resized or covered is drawn
// again), so the screen must stay alive that long. It never changes it.

namespace kvdemo {

class TextScreen;

class Display {
 public:
  virtual ~Display() = default;
  virtual void present(const TextScreen& screen) = 0;
};

}  // namespace kvdemo
