// Starts the game in the page: the address's query as its command line, config.json as its
// configuration, the data folder kept in IndexedDB, the loading progress on the splash, and
// the hooks the browser tests read (#log, #stats, body.dataset.scene).
'use strict';
(function () {
  const query = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const logPre = document.getElementById('log');
  const statsPre = document.getElementById('stats');
  // Past 2 device pixels per CSS pixel a phone draws more than its frame budget allows.
  const maxPixelRatio = Number(query.get('pixelRatio')) || 2;
  const dataDir = '/data';

  // ?autoplay=N&mode=800|900&seed=S&level=L, as the desktop's options.
  const args = ['--data-dir', dataDir];
  for (const name of ['autoplay', 'mode', 'seed', 'level', 'pace', 'scene', 'seconds']) {
    if (query.has(name)) args.push('--' + name, query.get(name));
  }
  if (query.get('stats')) {
    statsPre.hidden = false;
    args.push('--stats', '/tmp/frames.jsonl');
  }

  function progress(fraction, text) {
    fill.style.width = Math.round(Math.min(1, fraction) * 100) + '%';
    if (text) status.textContent = text;
  }

  // The .wasm is fetched here so its download shows on the bar (70 %, the packed assets the rest).
  async function fetchWithProgress(url, share, offset) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status);
    const total = Number(response.headers.get('Content-Length')) || 0;
    const reader = response.body.getReader();
    const chunks = [];
    let loaded = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      loaded += value.length;
      if (total) progress(offset + share * (loaded / total));
    }
    const bytes = new Uint8Array(loaded);
    let at = 0;
    for (const c of chunks) { bytes.set(c, at); at += c.length; }
    return bytes;
  }

  // A missing or unreadable file gives null: the game then keeps its defaults.
  async function fetchText(url) {
    try {
      const response = await fetch(url, { cache: 'no-cache' });
      return response.ok ? await response.text() : null;
    } catch (e) {
      return null;
    }
  }

  // Every change under the data folder is written to IndexedDB as soon as the task that made
  // it ends; a change meanwhile queues one more write. The log alone rides with the next one.
  // body.dataset.saving is '1' until what changed is stored.
  function keepDataFolder(FS) {
    let writing = false, again = false, timer = 0;
    const saving = (on) => { document.body.dataset.saving = on ? '1' : '0'; };
    const sync = () => {
      timer = 0;
      if (writing) { again = true; return; }
      writing = true;
      FS.syncfs(false, (err) => {
        writing = false;
        if (err) console.warn('data folder not stored:', err);
        if (again) { again = false; sync(); } else saving(false);
      });
    };
    const changed = (path) => {
      if (!path || !path.startsWith(dataDir + '/') || path.endsWith('.log')) return;
      saving(true);
      if (!timer) timer = setTimeout(sync, 0);
    };
    saving(false);
    // Closing a written file, renaming (the atomic saves) and removing are what the game's
    // saves end with.
    const after = (name, pathOf) => {
      const call = FS[name];
      FS[name] = function (...a) {
        const result = call.apply(this, a);
        changed(pathOf(a));
        return result;
      };
    };
    after('close', (a) => a[0] && a[0].path);
    after('rename', (a) => a[1]);
    after('unlink', (a) => a[0]);
  }

  // The notch and the home indicator, in device pixels, as the game's reserved screen edges.
  function reportSafeArea(Module) {
    const probe = document.createElement('div');
    probe.style.cssText = 'position:fixed;top:env(safe-area-inset-top);bottom:env(safe-area-inset-bottom)';
    document.body.appendChild(probe);
    const send = () => {
      const style = getComputedStyle(probe);
      const ratio = Math.min(window.devicePixelRatio || 1, maxPixelRatio);
      Module._q3d_page_safe_area(parseFloat(style.top) * ratio || 0, parseFloat(style.bottom) * ratio || 0);
    };
    send();
    window.addEventListener('resize', send);
  }

  async function start() {
    progress(0, 'Loading...');
    const [wasm, config] = await Promise.all([fetchWithProgress('quillo3d.wasm', 0.7, 0), fetchText('config.json')]);
    const scriptText = query.has('script') ? await fetchText(query.get('script')) : null;
    if (query.has('script') && scriptText === null) throw new Error('script ' + query.get('script') + ' not found');
    const width = Math.round(window.innerWidth), height = Math.round(window.innerHeight);
    args.push('--size', width + 'x' + height);

    const Module = {
      canvas,
      wasmBinary: wasm,
      arguments: args,
      maxPixelRatio,
      print(line) {
        // The bot's results are JSON lines; the tests read them from #log.
        if (line.startsWith('{')) logPre.textContent += line + '\n';
        console.log(line);
      },
      printErr(line) { console.warn(line); },
      setStatus(text) {
        // "Downloading data... (loaded/total)" while the packed assets arrive.
        const m = /\((\d+)\/(\d+)\)/.exec(text || '');
        if (m) progress(0.7 + 0.3 * (Number(m[1]) / Number(m[2])));
      },
      preRun: [() => {
        const FS = Module.FS, IDBFS = Module.IDBFS || FS.filesystems.IDBFS;
        if (config !== null) { FS.writeFile('/config.json', config); args.push('--config', '/config.json'); }
        if (scriptText !== null) { FS.writeFile('/script.txt', scriptText); args.push('--script', '/script.txt'); }
        FS.mkdir(dataDir);
        FS.mount(IDBFS, {}, dataDir);
        Module.addRunDependency('data folder');
        FS.syncfs(true, (err) => {
          if (err) console.warn('data folder not read:', err);
          keepDataFolder(FS);
          Module.removeRunDependency('data folder');
        });
      }],
      onRuntimeInitialized() {
        progress(1, 'Starting');
        document.getElementById('splash').classList.add('done');
        reportSafeArea(Module);
        // A hidden page gets no frames: the game stores what it keeps before the tab may close.
        document.addEventListener('visibilitychange', () => Module._q3d_page_visible(document.hidden ? 0 : 1));
        window.addEventListener('pagehide', () => Module._q3d_page_visible(0));
        canvas.focus();
      },
    };
    window.Module = Module;
    const script = document.createElement('script');
    script.src = 'quillo3d.js';
    script.onerror = () => progress(0, 'The game could not be loaded');
    document.body.appendChild(script);
  }

  // The browser's back (a phone's back gesture) is the game's back key: one history entry
  // stands for the game, and leaving it sends Escape and puts it back.
  history.pushState({ game: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ game: true }, '');
    for (const type of ['keydown', 'keyup']) {
      canvas.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true }));
    }
  });

  if ('serviceWorker' in navigator && !query.has('noworker')) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no offline copy:', e));
  }

  start().catch((e) => {
    progress(0, String(e.message || e));
    console.error(e);
  });
})();
