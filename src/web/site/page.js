// The page's side of the programs: the 80 x 25 screen as a grid of cells,
// its blinking, the keyboard, the touch screen with its key bar and answer
// field, the colour settings file, printing and saving what is seen, what a
// screen reader reads, and runs of the program: the demonstration
// (kvdemo.js) or, with ?program=loan, the loan program (kelvarin.js), both
// built from the same core as the terminal programs.
//
// The program calls the object `page` below (Module.page): present() at
// every key wait and at its end, waitBegins() and nextKey() for a key,
// pause() for the error report's pause, hasSettings() and settingsChunk()
// for the settings file, printed() for a print-out, tableText() as a
// table comes on the screen and leaves it, causeLine() after a
// fatal error stop. document.body's data-state ("loading", "waiting",
// "pausing", "ended", "failed"), data-runs and data-key-waits (of the
// current run) tell where it stands.
'use strict';

(() => {
  const Rows = 25;
  const Columns = 80;
  const BytesPerCell = 4;
  // A cell is twice as high as it is wide, as on the screen the programs
  // were made for.
  const CellAspect = 2;
  const TapLongest = 500;  // ms: a longer touch selects text instead
  const TapFarthest = 10;  // px

  // The two programs of the site.
  const Programs = {
    demonstration: {
      script: 'kvdemo.js', wasm: 'kvdemo.wasm', factory: 'createKvdemo', title: 'KELVARIN demonstration',
      name: 'the demonstration', printName: 'order-form.txt', escape: 'ESC: end the demonstration',
    },
    loan: {
      script: 'kelvarin.js', wasm: 'kelvarin.wasm', factory: 'createKelvarin', title: 'KELVARIN loan program',
      name: 'the loan program', printName: 'kelvarin-print-out.txt', escape: 'ESC',
    },
  };
  const programKey = new URLSearchParams(location.search).get('program') === 'loan' ? 'loan' : 'demonstration';
  const program = Programs[programKey];

  const byId = (id) => document.getElementById(id);
  const body = document.body;
  const main = byId('main');
  const frame = byId('frame');
  const screenElement = byId('screen');
  const hint = byId('focus-hint');
  const loading = byId('loading');
  const runAgain = byId('run-again');
  const settingsFile = byId('settings-file');
  const printCopy = byId('print-copy');
  const keyBar = byId('key-bar');
  const touchPrompt = byId('touch-prompt');
  const answerForm = byId('answer-form');
  const answerField = byId('answer');
  const answerLetters = byId('answer-letters');
  const endLine = byId('end-line');
  const causeLine = byId('cause-line');
  const settingsName = byId('settings-name');
  const defaultColours = byId('default-colours');
  const fullScreen = byId('full-screen');
  const reading = byId('reading');

  document.title = program.title;
  body.dataset.program = programKey;
  byId(programKey === 'loan' ? 'open-loan-program' : 'open-demonstration').setAttribute('aria-current', 'page');
  screenElement.setAttribute('aria-label', program.title + ', 80 by 25 text screen; its text is read out below');

  // The character each PC code shows: ASCII as it is, the codes beyond it
  // as the program's character set has them (page.load asks it).
  const characters = Array.from({ length: 256 }, (_, code) => String.fromCharCode(code));

  // ---- The grid: 25 rows, each a line of runs of cells that look alike
  // (one character, colour, background and blink), a span of text each, so
  // that words stay words for selecting and copying. A screen reader reads
  // the screen from the reading copy below, in reading order, not the rows.
  const rows = [];
  for (let row = 0; row < Rows; ++row) {
    const line = document.createElement('div');
    line.setAttribute('aria-hidden', 'true');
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
      for (let c = column; c < end; ++c) text += characters[cells[start + c * BytesPerCell]];
      span.textContent = text;
      spans.push(span);
      column = end;
    }
    return spans;
  }

  // ---- What the screen shows, as text.
  function character(cells, row, column) {
    return characters[cells[(row * Columns + column) * BytesPerCell]];
  }
  function background(cells, row, column) {
    return cells[(row * Columns + column) * BytesPerCell + 2];
  }
  function screenLines(cells) {
    const lines = [];
    for (let row = 0; row < Rows; ++row) {
      let line = '';
      for (let column = 0; column < Columns; ++column) line += character(cells, row, column);
      lines.push(line);
    }
    return lines;
  }

  // The screen in reading order: its blocks of one background (a panel, a
  // bar, the area around a frame), each the same columns on rows one under
  // the other, read top to bottom and, on the same row, left to right;
  // each block's lines in order. So two panels side by side are read one
  // after the other, not row by row across both.
  function readingOrder(cells) {
    const open = [];  // blocks whose last row is the row before
    const blocks = [];
    for (let row = 0; row < Rows; ++row) {
      const next = [];
      for (let column = 0; column < Columns;) {
        const colour = background(cells, row, column);
        let end = column + 1;
        while (end < Columns && background(cells, row, end) === colour) ++end;
        let block = open.find((b) => b.first === column && b.end === end && b.colour === colour);
        if (!block) {
          block = { first: column, end, colour, top: row, lines: [] };
          blocks.push(block);
        }
        let text = '';
        for (let c = column; c < end; ++c) text += character(cells, row, c);
        block.lines.push(text.trim());
        next.push(block);
        column = end;
      }
      open.length = 0;
      open.push(...next);
    }
    blocks.sort((a, b) => a.top - b.top || a.first - b.first);
    return blocks.map((b) => b.lines.filter((line) => line !== '').join('\n')).filter((text) => text !== '');
  }

  // The keys the screen asks for, as KeyboardEvent.key names, from what it
  // says: "(Y/N)", "(F or D)", "Press 1, 2, 3 or 4", and keys it names
  // (ESC, Enter, Page Up, End, ...). `any` when it asks for any key.
  const NamedKeys = [
    [/\bESC\b/, 'Escape', 'ESC'], [/\bEnter\b/, 'Enter', 'Enter'], [/\bBackspace\b/, 'Backspace', 'Backspace'],
    [/\bHome\b/, 'Home', 'Home'], [/\bEnd\b/, 'End', 'End'],
    [/\bPage ?Up\b|\bPgUp\b/i, 'PageUp', 'Page Up'], [/\bPage ?Down\b|\bPgDn\b/i, 'PageDown', 'Page Down'],
  ];
  function askedKeys(lines) {
    const text = lines.join('\n');
    const keys = [];
    const add = (key, label) => {
      if (!keys.some((k) => k.key === key)) keys.push({ key, label });
    };
    for (const match of text.matchAll(/\(([A-Z0-9])(?:\/| or )([A-Z0-9])\)/g)) {
      add(match[1], match[1]);
      add(match[2], match[2]);
    }
    for (const match of text.matchAll(/Press ((?:[A-Z0-9], )*[A-Z0-9]) or ([A-Z0-9])\b/g)) {
      for (const key of match[1].split(', ')) add(key, key);
      add(match[2], match[2]);
    }
    for (const [pattern, key, label] of NamedKeys) {
      if (pattern.test(text)) add(key, label);
    }
    return { keys, any: /press any key/i.test(text) };
  }

  // The line editor's field, where the screen shows its blinking underline
  // mark: the row, and the answer typed so far (the field's cells before
  // the mark, of the field's background). null when there is none.
  function editedAnswer(cells) {
    for (let row = 0; row < Rows; ++row) {
      for (let column = 0; column < Columns; ++column) {
        const at = (row * Columns + column) * BytesPerCell;
        if (cells[at] !== 95 || !cells[at + 3]) continue;
        const colour = background(cells, row, column);
        let first = column;
        while (first > 0 && background(cells, row, first - 1) === colour) --first;
        let answer = '';
        for (let c = first; c < column; ++c) answer += character(cells, row, c);
        return { row, answer: answer.replace(/^ +/, '') };
      }
    }
    return null;
  }

  // ---- The screen's size: as large as the visible part of the window
  // allows, in proportion, with room for the page's lines and buttons, and
  // centred both ways (page.css).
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
  // The visible part of the window, in CSS pixels: the visual viewport
  // (without an on-screen keyboard), never more than the layout's width,
  // which a rotation updates before the window's own figures.
  function viewport() {
    const root = document.documentElement;
    let width = root.clientWidth;
    let height = window.innerHeight;
    if (window.visualViewport) {
      width = Math.min(width, visualViewport.width * visualViewport.scale);
      height = visualViewport.height * visualViewport.scale;
    }
    return { width, height };
  }
  function fit() {
    const style = getComputedStyle(main);
    const { width: viewWidth, height: viewHeight } = viewport();
    const width = viewWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const around = main.getBoundingClientRect().height - frame.getBoundingClientRect().height;
    const height = viewHeight - around;
    const cellWidth = Math.max(2, Math.floor(Math.min(width / Columns, height / Rows / CellAspect) * 100) / 100);
    screenElement.style.setProperty('--cell-w', cellWidth + 'px');
    screenElement.style.setProperty('--cell-h', cellWidth * CellAspect + 'px');
    screenElement.style.fontSize = cellWidth / emPerCell + 'px';
    body.classList.toggle('portrait', viewHeight > viewWidth);
  }
  let fitPending = 0;
  function refit() {
    cancelAnimationFrame(fitPending);
    fitPending = requestAnimationFrame(() => {
      fit();
      // The lines around the screen may wrap anew at the new size.
      fit();
    });
  }

  // ---- Touch: is this a touch screen?
  const coarse = window.matchMedia('(any-pointer: coarse)');
  function touchScreen() {
    return body.classList.contains('touch') || coarse.matches;
  }

  // ---- Motion: with reduced motion asked for, blinking cells stay shown.
  const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');

  // ---- Settings files: read a chunk at a time as the program asks.
  function blobReader(blob) {
    let offset = 0;
    return {
      async read(capacity) {
        const part = blob.slice(offset, offset + capacity);
        offset += part.size;
        return new Uint8Array(await part.arrayBuffer());
      },
      cancel() {},
    };
  }
  function streamReader(stream) {
    const reader = stream.getReader();
    let held = new Uint8Array(0);
    return {
      async read(capacity) {
        while (held.length === 0) {
          const { done, value } = await reader.read();
          if (done) return held;
          held = value;
        }
        const part = held.subarray(0, capacity);
        held = held.subarray(part.length);
        return part;
      },
      cancel() { reader.cancel().catch(() => {}); },
    };
  }
  // The site's own settings file, read afresh for every run as the
  // program reads it at every start; null when the site has none.
  async function siteSettings() {
    try {
      const response = await fetch('CLRVALUE', { cache: 'no-store' });
      if (!response.ok) return null;
      return response.body ? streamReader(response.body) : blobReader(await response.blob());
    } catch (error) {
      return null;
    }
  }

  // ---- The program's module: loaded with a line that says how far.
  function loadScript(source) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = source;
      script.onload = resolve;
      script.onerror = () => reject(new Error(source + ' is missing'));
      document.head.appendChild(script);
    });
  }
  // The program's WebAssembly, compiled as it comes, its progress told.
  async function instantiateWithProgress(url, imports, progress) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    const total = Number(response.headers.get('Content-Length')) || 0;
    let counted = response;
    if (response.body && total) {
      let received = 0;
      const counting = new TransformStream({
        transform(chunk, controller) {
          received += chunk.length;
          progress(Math.min(1, received / total));
          controller.enqueue(chunk);
        },
      });
      counted = new Response(response.body.pipeThrough(counting), { headers: { 'Content-Type': 'application/wasm' } });
    }
    if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(counted, imports);
    return WebAssembly.instantiate(await counted.arrayBuffer(), imports);
  }
  let scriptLoaded = null;
  async function createModule() {
    if (!scriptLoaded) scriptLoaded = loadScript(program.script);
    await scriptLoaded;
    const factory = window[program.factory];
    if (typeof factory !== 'function') throw new Error(program.script + ' is missing');
    return factory({
      // The program's WebAssembly, fetched with the loading line's progress.
      instantiateWasm(imports, ready) {
        instantiateWithProgress(program.wasm, imports, (part) => {
          loading.textContent = 'Loading ' + program.name + '… ' + Math.round(part * 100) + '%';
        }).then((result) => ready(result.instance, result.module), (error) => page.loadFailed(error));
        return {};
      },
      onAbort(what) { page.failed(what); },
    });
  }

  // ---- The program.
  const page = {
    module: null,
    ready: null,     // the module's promise
    shown: new Uint8Array(Rows * Columns * BytesPerCell).fill(255),
    running: false,
    finished: Promise.resolve(),
    endRun: null,    // settles `finished` for the run that is going
    request: 0,
    keyWaits: 0,
    wake: null,      // resolves the program's wait (1: a key or the pause's end, 0: cancelled)
    waitingForKey: false,
    pauseTimer: 0,
    blinkHalfPeriod: 500,
    blinking: false,
    screenBlinks: false,  // the screen shown has blinking cells
    blinkStart: 0,
    blinkTimer: 0,
    userSettings: null,  // the file the user chose, if any
    settings: null,      // the settings reader of the run that is going
    asked: { keys: [], any: false },
    editing: null,       // the line editor's field at this wait, if any
    announced: '',
    printedText: null,   // the last print-out's text, for the print dialog
    shownTable: null,    // the whole text of the table on the screen, if one is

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
      this.screenBlinks = blinking;
      this.blink(blinking);
    },

    // Blinking cells show for half a period and hide for half a period, from
    // the moment they appear; without them (or with reduced motion) no timer
    // runs.
    blink(wanted) {
      wanted = wanted && !reducedMotion.matches;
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
      const lines = screenLines(this.shown);
      this.asked = askedKeys(lines);
      this.editing = editedAnswer(this.shown);
      this.announce(lines);
      this.printedText = null;
      fillPrintCopy();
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

    hasSettings() {
      return this.settings !== null;
    },
    // The settings file's next bytes; null when the run is cancelled
    // meanwhile. A file that cannot be read further ends there.
    settingsChunk(capacity) {
      return new Promise((resolve) => {
        this.wake = () => resolve(null);
        this.settings.read(capacity).then((bytes) => bytes, () => new Uint8Array(0)).then((bytes) => {
          if (!this.wake) return;
          this.wake = null;
          resolve(bytes);
        });
      });
    },

    // A key press for the program; true when it takes it.
    press(key, flags) {
      if (!this.running || !this.module) return false;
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
      const text = Array.from(bytes, (b) => characters[b]).join('');
      saveFile(program.printName, bytes);
      // The same text for the print dialog: lines as lines, a form feed as
      // the end of a sheet.
      // It stays what is printed until the next wait.
      this.printedText = text.replace(/\r\n/g, '\n');
      fillPrintCopy();
      setTimeout(() => window.print(), 0);
    },

    // The program's table comes on the screen (its lines, every page of
    // them) or leaves it (null).
    tableText(text) {
      this.shownTable = text;
    },

    causeLine(line) {
      console.error(line);
      causeLine.textContent = line;
      causeLine.hidden = false;
    },

    // The new screen for the reading copy, once: its blocks in reading
    // order, then the keys it asks for.
    announce(lines) {
      const parts = readingOrder(this.shown);
      const keys = this.asked.keys.filter((k) => k.key !== 'Escape' || this.asked.keys.length === 1);
      if (this.editing) {
        parts.push('Type the answer' + (touchScreen() ? ' in the answer field' : '') + ', then Enter.');
      } else if (keys.length > 0 && !this.asked.any) {
        parts.push('Press ' + keys.map((k) => k.label).join(', ') + '.');
      } else {
        parts.push(touchScreen() ? 'Tap the screen to go on.' : 'Press any key to go on.');
      }
      const text = parts.join('\n\n');
      if (text === this.announced) return;
      this.announced = text;
      reading.replaceChildren(...parts.map((part) => {
        const paragraph = document.createElement('p');
        paragraph.textContent = part;
        return paragraph;
      }));
    },

    setState(state) {
      body.dataset.state = state;
      showHint();
      showTouchControls();
    },

    // Starts the program afresh (ending a run that is going) with the
    // user's settings file if one was chosen, else the site's own. Held
    // until the program has loaded.
    async start() {
      const request = ++this.request;
      if (this.running) this.resume(0);
      await this.finished;
      if (request !== this.request) return;
      if (!this.module) {
        try {
          await this.load();
        } catch (error) {
          this.loadFailed(error);
          return;
        }
        if (request !== this.request) return;
      }
      const settings = this.userSettings ? blobReader(this.userSettings) : await siteSettings();
      if (request !== this.request) {
        if (settings) settings.cancel();
        return;
      }
      this.run(settings);
    },
    load() {
      if (!this.ready) {
        body.dataset.state = 'loading';
        loading.hidden = false;
        this.ready = createModule().then((module) => {
          this.module = module;
          module.page = this;
          this.blinkHalfPeriod = module._kvdemo_web_blink_half_period();
          for (let code = 128; code < 256; ++code) characters[code] = String.fromCodePoint(module._kvdemo_web_character(code));
          loading.hidden = true;
          return module;
        }, (error) => {
          this.ready = null;
          throw error;
        });
      }
      return this.ready;
    },
    run(settings) {
      const module = this.module;
      this.settings = settings;
      this.running = true;
      this.keyWaits = 0;
      this.announced = '';
      this.shownTable = null;
      body.dataset.keyWaits = '0';
      body.dataset.runs = String(Number(body.dataset.runs) + 1);
      runAgain.hidden = true;
      endLine.hidden = true;
      causeLine.hidden = true;
      this.finished = new Promise((resolve) => { this.endRun = resolve; });
      let outcome;
      try {
        outcome = module.ccall('kvdemo_web_run', 'number', [], [], { async: true });
      } catch (error) {
        outcome = Promise.reject(error);
      }
      Promise.resolve(outcome).then((cancelled) => {
        if (!this.running) return;
        this.endOfRun();
        if (cancelled) return;
        // The last screen stays, with its blinking cells shown.
        this.stopBlinking();
        this.setState('ended');
        endLine.textContent = 'The ' + (programKey === 'loan' ? 'loan program' : 'demonstration') +
                              ' has ended. Enter or the button runs it again.';
        endLine.hidden = false;
        this.offerRunAgain();
      }, (error) => this.failed(error));
    },
    endOfRun() {
      this.running = false;
      if (this.settings) this.settings.cancel();
      this.settings = null;
      this.wake = null;
      this.waitingForKey = false;
      clearTimeout(this.pauseTimer);
      if (this.endRun) this.endRun();
      this.endRun = null;
    },
    offerRunAgain() {
      runAgain.hidden = false;
      runAgain.focus({ preventScroll: true });
      showTouchControls();
    },

    // The program stopped with a fault of its own (an abort, a trap): the
    // page says so and offers Run again, which loads it afresh.
    failed(error) {
      if (!this.module && !this.ready) return;
      console.error(error);
      const running = this.running;
      this.endOfRun();
      this.module = null;
      this.ready = null;
      this.stopBlinking();
      const reason = error && error.message ? error.message : String(error);
      causeLine.textContent = 'The program stopped: ' + reason + '. Run again starts it afresh.';
      causeLine.hidden = false;
      this.setState('failed');
      if (running || Number(body.dataset.runs) > 0) this.offerRunAgain();
    },

    // A page whose program cannot load says so in place of a blank screen.
    loadFailed(error) {
      body.dataset.state = 'failed';
      loading.hidden = true;
      const failure = byId('load-failure');
      failure.textContent = 'The ' + (programKey === 'loan' ? 'loan program' : 'demonstration') +
                            ' could not start: this browser could not load its program (' +
                            (error && error.message ? error.message : String(error)) + '). Reload the page to try again.';
      failure.hidden = false;
      console.error(error);
    },
  };

  // A fault of the program that reaches the page as an error of its own.
  const programFault = (error) => error instanceof WebAssembly.RuntimeError;
  window.addEventListener('error', (event) => {
    if (programFault(event.error)) page.failed(event.error);
  });
  window.addEventListener('unhandledrejection', (event) => {
    if (programFault(event.reason)) {
      event.preventDefault();
      page.failed(event.reason);
    }
  });

  // ---- Files the page saves.
  function saveFile(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }
  // The screen as text: its 25 lines, without trailing blanks.
  function screenText() {
    return screenLines(page.shown).map((line) => line.replace(/ +$/, '')).join('\n') + '\n';
  }
  // What "Copy as text" and "Save as text" take: while a table is on the
  // screen the whole table, every page of it, as the program makes its
  // lines; else the screen.
  function shownText() {
    return page.shownTable !== null ? page.shownTable : screenText();
  }

  // ---- Printing: what is printed is the print-out just made, else the
  // screen as text.
  // A form feed ends a sheet. The copy is kept up to date at every wait,
  // for any way of printing.
  function fillPrintCopy() {
    const text = page.printedText !== null ? page.printedText : screenText();
    const sheets = text.split('\f').filter((sheet, i, all) => i < all.length - 1 || sheet.trim() !== '');
    // The line end after a form feed ends that line, not the next sheet's first.
    printCopy.replaceChildren(...sheets.map((sheet, i) => {
      const part = document.createElement('div');
      part.className = 'sheet';
      part.textContent = i > 0 ? sheet.replace(/^\n/, '') : sheet;
      return part;
    }));
  }
  window.addEventListener('beforeprint', fillPrintCopy);
  byId('print-screen').addEventListener('click', () => window.print());
  byId('save-text').addEventListener('click', () => {
    saveFile(page.shownTable !== null ? 'table.txt' : 'screen.txt', shownText());
  });
  byId('copy-text').addEventListener('click', async () => {
    try {
      await navigator.clipboard.writeText(shownText());
    } catch (error) {
      // Without the clipboard: the text in a field of its own, selected,
      // for the browser's Copy.
      const focused = document.activeElement;
      const field = document.createElement('textarea');
      field.value = shownText();
      field.setAttribute('readonly', '');
      field.style.position = 'fixed';
      field.style.opacity = '0';
      document.body.appendChild(field);
      field.select();
      document.execCommand('copy');
      field.remove();
      if (focused) focused.focus({ preventScroll: true });
    }
  });

  // ---- Focus: the screen takes the keyboard; a hint shows when it lost it.
  function showHint() {
    hint.hidden = !page.running || document.activeElement === screenElement && document.hasFocus() ||
                  !answerForm.hidden && document.activeElement === answerField;
  }
  function giveFocus() {
    if (!answerForm.hidden) answerField.focus({ preventScroll: true });
    else screenElement.focus({ preventScroll: true });
  }
  screenElement.addEventListener('focus', showHint);
  screenElement.addEventListener('blur', showHint);
  window.addEventListener('focus', showHint);
  window.addEventListener('blur', showHint);
  hint.addEventListener('click', giveFocus);
  screenElement.addEventListener('mousedown', () => setTimeout(() => screenElement.focus({ preventScroll: true }), 0));

  // ---- Keys.
  screenElement.addEventListener('keydown', (event) => {
    if (event.isComposing) return;
    const flags = (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.metaKey ? 4 : 0) |
                  (event.getModifierState && event.getModifierState('AltGraph') ? 8 : 0);
    if (page.press(event.key, flags)) event.preventDefault();
  });

  // ---- Touch: a tap on the screen is Enter; the key bar has the keys the
  // screen asks for, and ESC; at the line editor's field the answer field
  // takes the answer with the device's own keyboard.
  let touch = null;
  let sent = '';  // what the answer field has sent to the line editor
  screenElement.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch') return;
    if (!body.classList.contains('touch')) {
      body.classList.add('touch');
      showTouchControls();
    }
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

  function keyButton(key, label) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.dataset.key = key;
    // The button keeps the focus where it was: on the screen or the field.
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      page.press(key, 0);
      if (key === 'Enter' || key === 'Escape') answerField.value = '';
    });
    return button;
  }
  let shownKeys = '';
  function showTouchControls() {
    const waiting = page.running && body.dataset.state === 'waiting';
    const onTouch = touchScreen();
    const editing = waiting && onTouch && page.editing !== null;
    // The answer field, with what the program's field holds.
    if (editing && answerForm.hidden) {
      answerForm.hidden = false;
      answerField.value = page.editing.answer;
      sent = answerField.value;
      answerField.focus({ preventScroll: true });
      refit();
    } else if (!editing && !answerForm.hidden) {
      answerForm.hidden = true;
      answerField.blur();
      refit();
    }
    // The keys.
    const keys = [];
    if (page.running) {
      for (const k of page.asked.keys) {
        if (k.key !== 'Escape' && k.key !== 'Enter' && k.key !== 'Backspace') keys.push(k);
      }
      if (!page.editing) keys.push({ key: 'Enter', label: 'Enter' });
      keys.push({ key: 'Escape', label: program.escape });
    }
    const signature = keys.map((k) => k.key).join(' ');
    if (signature !== shownKeys) {
      shownKeys = signature;
      keyBar.replaceChildren(...keys.map((k) => keyButton(k.key, k.label)));
      refit();
    }
    let prompt = '';
    if (waiting && onTouch) {
      const letters = page.asked.keys.filter((k) => k.key.length === 1).map((k) => k.label);
      if (editing) prompt = 'Type the answer below, then Enter.';
      else if (letters.length > 0 && !page.asked.any) prompt = 'Tap ' + letters.join(', ') + ' below.';
      else prompt = 'Tap the screen to go on.';
    }
    if (touchPrompt.textContent !== prompt) touchPrompt.textContent = prompt;
  }

  // The answer field feeds the line editor: what is typed is sent as its
  // keys (Backspace for what is taken off), Enter as Enter.
  answerField.addEventListener('input', () => {
    const value = answerField.value;
    let common = 0;
    while (common < value.length && common < sent.length && value[common] === sent[common]) ++common;
    for (let i = sent.length; i > common; --i) page.press('Backspace', 0);
    for (const c of value.slice(common)) page.press(c, 0);
    sent = value;
  });
  answerForm.addEventListener('submit', (event) => {
    event.preventDefault();
    answerField.value = '';
    sent = '';
    page.press('Enter', 0);
  });
  answerField.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      answerField.value = '';
      sent = '';
      page.press('Escape', 0);
    }
  });
  answerLetters.addEventListener('click', () => {
    const letters = answerField.inputMode !== 'text';
    answerField.inputMode = letters ? 'text' : 'decimal';
    answerLetters.setAttribute('aria-pressed', String(letters));
    answerLetters.textContent = letters ? '123' : 'ABC';
    answerField.focus({ preventScroll: true });
  });
  answerField.addEventListener('focus', showHint);
  answerField.addEventListener('blur', showHint);

  // ---- Controls.
  runAgain.addEventListener('click', () => {
    screenElement.focus({ preventScroll: true });
    page.start();
  });
  function showSettingsInUse() {
    settingsName.textContent = page.userSettings ? 'Colours: ' + page.userSettings.name
                                                 : "Colours: the site's CLRVALUE";
    defaultColours.hidden = !page.userSettings;
  }
  settingsFile.addEventListener('change', () => {
    const file = settingsFile.files[0];
    if (!file) return;
    page.userSettings = file;
    settingsFile.value = '';
    showSettingsInUse();
    screenElement.focus({ preventScroll: true });
    page.start();
  });
  defaultColours.addEventListener('click', () => {
    page.userSettings = null;
    showSettingsInUse();
    screenElement.focus({ preventScroll: true });
    page.start();
  });
  function showFullScreen() {
    fullScreen.textContent = document.fullscreenElement ? 'Leave fullscreen' : 'Fullscreen';
  }
  fullScreen.hidden = !document.fullscreenEnabled;
  fullScreen.addEventListener('click', async () => {
    try {
      if (document.fullscreenElement) await document.exitFullscreen();
      else await document.documentElement.requestFullscreen({ navigationUI: 'hide' });
    } catch (error) {
      console.warn(error);
    }
    giveFocus();
  });
  document.addEventListener('fullscreenchange', () => {
    showFullScreen();
    refit();
  });

  window.addEventListener('resize', refit);
  window.addEventListener('orientationchange', () => setTimeout(refit, 100));
  if (window.visualViewport) visualViewport.addEventListener('resize', refit);
  if (window.ResizeObserver) new ResizeObserver(refit).observe(document.documentElement);
  const onChange = (query, action) => {
    if (query.addEventListener) query.addEventListener('change', action);
  };
  onChange(coarse, () => showTouchControls());
  onChange(reducedMotion, () => page.blink(page.screenBlinks && page.running));

  // ---- Offline: the site's own files kept by its service worker.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('service-worker.js').catch((error) => console.warn(error));
  }

  // ---- Start: the program's palette and blink, then the first run.
  measureFont();
  fit();
  screenElement.focus({ preventScroll: true });
  page.load().then((module) => {
    const rules = [];
    for (let colour = 0; colour < 16; ++colour) {
      const rgb = '#' + module._kvdemo_web_colour(colour).toString(16).padStart(6, '0');
      rules.push('.f' + colour + '{color:' + rgb + '}');
      if (colour < 8) rules.push('.k' + colour + '{background-color:' + rgb + '}');
    }
    const style = document.createElement('style');
    style.textContent = rules.join('\n');
    document.head.appendChild(style);
    refit();
    page.start();
  }, (error) => page.loadFailed(error));
})();
