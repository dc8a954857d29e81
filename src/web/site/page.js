// The page's side of the demonstration: the 80 x 25 screen as a grid of
// cells, its blinking, the keyboard and the touch screen, the colour
// settings file, the printed order form, and runs of the program (kvdemo.js,
// built from the same core as the terminal program).
//
// The program calls the object `page` below (Module.page): present() at
// every key wait and at its end, waitBegins() and nextKey() for a key,
// pause() for the error report's pause, printed() for the order form.
// document.body's data-state ("loading", "waiting", "pausing", "ended"),
// data-runs and data-key-waits (of the current run) tell where it stands.
'use strict';

(() => {
  const Rows = 25;
  const Columns = 80;
  const BytesPerCell = 4;
  // A cell is twice as high as it is wide, as on the screen the program was
  // made for.
  const CellAspect = 2;
  const TapLongest = 500;  // ms: a longer touch selects text instead
  const TapFarthest = 10;  // px

  const body = document.body;
  const screenElement = document.getElementById('screen');
  const hint = document.getElementById('focus-hint');
  const controls = document.getElementById('controls');
  const runAgain = document.getElementById('run-again');
  const escapeKey = document.getElementById('escape-key');
  const settingsFile = document.getElementById('settings-file');
  const printCopy = document.getElementById('print-copy');

  // ---- The grid: 25 rows, each a line of runs of cells that look alike
  // (one character, colour, background and blink), a span of text each, so
  // that words stay words for selecting, copying and screen readers.
  const rows = [];
  for (let row = 0; row < Rows; ++row) {
    const line = document.createElement('div');
    screenElement.appendChild(line);
    rows.push(line);
  }
  // The spans of one row of cells (BytesPerCell bytes each, from `start`).
  function runsOf(cells, start) {
    const spans = [];
    for (let column = 0; column < Columns;) {
      const at = start + column * BytesPerCell;
      let end = column + 1;
      while (end < Columns && cells[start + end * BytesPerCell + 1] === cells[at + 1] &&
             cells[start + end * BytesPerCell + 2] === cells[at + 2] &&
             cells[start + end * BytesPerCell + 3] === cells[at + 3]) {
        ++end;
      }
      const span = document.createElement('span');
      span.className = 'f' + cells[at + 1] + ' k' + cells[at + 2] + (cells[at + 3] ? ' b' : '');
      span.style.setProperty('--n', end - column);
      let text = '';
      for (let c = column; c < end; ++c) text += String.fromCharCode(cells[start + c * BytesPerCell]);
      span.textContent = text;
      spans.push(span);
      column = end;
    }
    return spans;
  }

  // ---- The screen's size: as large as the window allows, in proportion.
  let emPerCell = 0.6;
  function measureFont() {
    const probe = document.createElement('span');
    probe.style.cssText = 'position:absolute;visibility:hidden;font-size:100px;white-space:pre';
    probe.textContent = '0'.repeat(50);
    screenElement.appendChild(probe);
    const width = probe.getBoundingClientRect().width;
    probe.remove();
    if (width > 0) emPerCell = width / 50 / 100;
  }
  function fit() {
    const style = getComputedStyle(document.querySelector('main'));
    const padding = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
    const width = window.innerWidth - padding;
    const height = window.innerHeight - padding - controls.offsetHeight - 8;
    const cellWidth = Math.max(2, Math.min(width / Columns, height / Rows / CellAspect));
    screenElement.style.setProperty('--cell-w', cellWidth + 'px');
    screenElement.style.setProperty('--cell-h', cellWidth * CellAspect + 'px');
    screenElement.style.fontSize = cellWidth / emPerCell + 'px';
  }

  // ---- The program.
  const page = {
    module: null,
    shown: new Uint8Array(Rows * Columns * BytesPerCell).fill(255),
    running: false,
    finished: Promise.resolve(),
    request: 0,
    keyWaits: 0,
    wake: null,      // resolves the program's wait (1: a key or the pause's end, 0: cancelled)
    waitingForKey: false,
    pauseTimer: 0,
    blinkHalfPeriod: 500,
    blinking: false,
    blinkStart: 0,
    blinkTimer: 0,
    userSettings: null,  // the bytes of the file the user chose, if any

    // The rows that differ from what the grid shows are drawn anew.
    present(next) {
      const shown = this.shown;
      const rowBytes = Columns * BytesPerCell;
      let blinking = false;
      for (let row = 0, start = 0; row < Rows; ++row, start += rowBytes) {
        for (let at = start + 3; at < start + rowBytes && !blinking; at += BytesPerCell) blinking = next[at] !== 0;
        let same = true;
        for (let at = start; at < start + rowBytes && same; ++at) same = shown[at] === next[at];
        if (same) continue;
        shown.set(next.subarray(start, start + rowBytes), start);
        rows[row].replaceChildren(...runsOf(shown, start));
      }
      this.blink(blinking);
    },

    // Blinking cells show for half a period and hide for half a period, from
    // the moment they appear; without them no timer runs.
    blink(wanted) {
      if (wanted && !this.blinking) {
        this.blinking = true;
        this.blinkStart = performance.now();
        this.blinkPhase();
      } else if (!wanted && this.blinking) {
        this.stopBlinking();
      }
    },
    blinkPhase() {
      const now = performance.now();
      const phases = Math.floor((now - this.blinkStart) / this.blinkHalfPeriod);
      screenElement.classList.toggle('blink-hidden', phases % 2 === 1);
      const next = this.blinkStart + (phases + 1) * this.blinkHalfPeriod;
      this.blinkTimer = setTimeout(() => this.blinkPhase(), Math.max(1, next - now));
    },
    stopBlinking() {
      this.blinking = false;
      clearTimeout(this.blinkTimer);
      screenElement.classList.remove('blink-hidden');
    },

    waitBegins() {
      this.keyWaits += 1;
      body.dataset.keyWaits = String(this.keyWaits);
      // When the first screen is up, for the measurements (bench/web_figures.py).
      if (this.keyWaits === 1 && Number(body.dataset.runs) === 1) performance.mark('kvdemo-first-key-wait');
      this.setState('waiting');
    },
    nextKey() {
      return new Promise((resolve) => {
        this.wake = resolve;
        this.waitingForKey = true;
      });
    },
    pause(milliseconds) {
      this.setState('pausing');
      return new Promise((resolve) => {
        this.wake = resolve;
        this.pauseTimer = setTimeout(() => this.resume(1), milliseconds);
      });
    },
    resume(outcome) {
      clearTimeout(this.pauseTimer);
      const wake = this.wake;
      this.wake = null;
      this.waitingForKey = false;
      if (wake) wake(outcome);
    },

    // A key press for the program; true when it takes it.
    press(key, flags) {
      if (!this.running) return false;
      const points = Array.from(key, (c) => c.codePointAt(0));
      // No key's name is longer than the program's key buffer of 32.
      if (points.length > 32) return false;
      const module = this.module;
      module.HEAPU32.set(points, module._kvdemo_web_key_buffer() >> 2);
      if (!module._kvdemo_web_key(points.length, flags)) return false;
      if (this.waitingForKey) this.resume(1);
      return true;
    },

    printed(bytes) {
      const url = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
      const link = document.createElement('a');
      link.href = url;
      link.download = 'order-form.txt';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      // The same text for the print dialog: lines as lines, the closing
      // form feed as the end of the page.
      printCopy.textContent = Array.from(bytes, (b) => String.fromCharCode(b)).join('')
        .replace(/\r\n/g, '\n').replace(/\f/g, '');
      setTimeout(() => window.print(), 0);
    },

    setState(state) {
      body.dataset.state = state;
      showHint();
    },

    // Starts the program afresh (ending a run that is going) with the
    // user's settings file if one was chosen, else the site's own.
    async start() {
      const request = ++this.request;
      if (this.running) this.resume(0);
      await this.finished;
      if (request !== this.request) return;
      const settings = this.userSettings || await siteSettings();
      if (request !== this.request) return;
      this.run(settings);
    },
    run(settings) {
      const module = this.module;
      let pointer = 0;
      let length = -1;
      if (settings) {
        length = settings.length;
        pointer = module._malloc(Math.max(1, length));
        module.HEAPU8.set(settings, pointer);
      }
      this.running = true;
      this.keyWaits = 0;
      body.dataset.keyWaits = '0';
      body.dataset.runs = String(Number(body.dataset.runs) + 1);
      runAgain.hidden = true;
      const outcome = module.ccall('kvdemo_web_run', 'number', ['number', 'number'], [pointer, length],
                                   { async: true });
      // The program has copied the bytes before its first wait.
      if (pointer) module._free(pointer);
      this.finished = Promise.resolve(outcome).then((cancelled) => {
        this.running = false;
        if (cancelled) return;
        // The last screen stays, with its blinking cells shown.
        this.stopBlinking();
        this.setState('ended');
        runAgain.hidden = false;
      }, (error) => {
        this.running = false;
        this.setState('ended');
        runAgain.hidden = false;
        console.error(error);
      });
    },
  };

  // The site's own settings file, read afresh for every run as the
  // program reads it at every start; null when the site has none.
  async function siteSettings() {
    try {
      const response = await fetch('CLRVALUE', { cache: 'no-store' });
      if (!response.ok) return null;
      return new Uint8Array(await response.arrayBuffer());
    } catch (error) {
      return null;
    }
  }

  // ---- Focus: the screen takes the keyboard; a hint shows when it lost it.
  function showHint() {
    hint.hidden = !page.running || document.activeElement === screenElement && document.hasFocus();
  }
  function giveFocus() {
    screenElement.focus({ preventScroll: true });
  }
  screenElement.addEventListener('focus', showHint);
  screenElement.addEventListener('blur', showHint);
  window.addEventListener('focus', showHint);
  window.addEventListener('blur', showHint);
  hint.addEventListener('click', giveFocus);
  screenElement.addEventListener('mousedown', () => setTimeout(giveFocus, 0));

  // ---- Keys.
  screenElement.addEventListener('keydown', (event) => {
    if (event.isComposing) return;
    const flags = (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.metaKey ? 4 : 0) |
                  (event.getModifierState && event.getModifierState('AltGraph') ? 8 : 0);
    if (page.press(event.key, flags)) event.preventDefault();
  });

  // ---- Touch: a tap on the screen is Enter; the ESC button is ESC.
  let touch = null;
  screenElement.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch') return;
    body.classList.add('touch');
    touch = { x: event.clientX, y: event.clientY, time: event.timeStamp };
  });
  screenElement.addEventListener('pointerup', (event) => {
    if (event.pointerType !== 'touch' || !touch) return;
    const tapped = event.timeStamp - touch.time <= TapLongest &&
                   Math.hypot(event.clientX - touch.x, event.clientY - touch.y) <= TapFarthest;
    touch = null;
    if (tapped) page.press('Enter', 0);
  });
  screenElement.addEventListener('pointercancel', () => { touch = null; });
  escapeKey.addEventListener('click', () => {
    page.press('Escape', 0);
    giveFocus();
  });

  // ---- Controls.
  runAgain.addEventListener('click', () => {
    giveFocus();
    page.start();
  });
  settingsFile.addEventListener('change', async () => {
    const file = settingsFile.files[0];
    if (!file) return;
    page.userSettings = new Uint8Array(await file.arrayBuffer());
    settingsFile.value = '';
    giveFocus();
    page.start();
  });

  window.addEventListener('resize', fit);

  // ---- Start: the program's palette and blink, then the first run.
  // A page whose program cannot load says so in place of a blank screen.
  const loadFailed = (error) => {
    body.dataset.state = 'failed';
    const failure = document.getElementById('load-failure');
    failure.textContent = 'The demonstration could not start: this browser could not load its program (' +
                          (error && error.message ? error.message : String(error)) + '). Reload the page to try again.';
    failure.hidden = false;
    console.error(error);
  };
  if (typeof createKvdemo !== 'function') {
    loadFailed(new Error('kvdemo.js is missing'));
    return;
  }
  createKvdemo().then((module) => {
    page.module = module;
    module.page = page;
    page.blinkHalfPeriod = module._kvdemo_web_blink_half_period();
    const rules = [];
    for (let colour = 0; colour < 16; ++colour) {
      const rgb = '#' + module._kvdemo_web_colour(colour).toString(16).padStart(6, '0');
      rules.push('.f' + colour + '{color:' + rgb + '}');
      if (colour < 8) rules.push('.k' + colour + '{background-color:' + rgb + '}');
    }
    const style = document.createElement('style');
    style.textContent = rules.join('\n');
    document.head.appendChild(style);
    measureFont();
    fit();
    giveFocus();
    page.start();
  }, loadFailed);
})();
