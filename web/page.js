// The page around the compiled game. With ?sim=PATH it runs the sim script at
// PATH (a file of this site) the way `trainride sim` does and shows the trace;
// otherwise it plays in the canvas.
'use strict';

const page = {
  params: new URLSearchParams(location.search),
  canvas: document.getElementById('game'),
  context: null,
  pictures: new Map(),
  colours: new Map(),
  game: 0,
  ratio: 1,
  lines: [],       // what the game printed (its log, scenes and faults), for the tests
  frameTimes: [],  // the last 600 frames' own time (step and drawing), in milliseconds

  // The controls shown, with their boxes in CSS pixels.
  controls() { return JSON.parse(Module.ccall('trainride_controls', 'string', ['number'], [page.game])); },

  // The centre of what is shown by that name or text, in CSS pixels, or null.
  locate(nameOrText) {
    const found = Module.ccall('trainride_locate', 'string', ['number', 'string'], [page.game, nameOrText]);
    return found ? found.split(' ').map(Number) : null;
  },

  // --- sim mode ---
  // Only a file of this site: a sim path never sends the page elsewhere.
  siteUrl(path) {
    const url = new URL(path, location.href);
    return url.origin === location.origin ? url : null;
  },

  finishSim(trace, errors, status) {
    const box = document.getElementById('trace');
    box.hidden = false;
    box.textContent = trace;
    box.dataset.status = String(status);
    box.dataset.errors = errors;
    if (errors) console.error(errors);
    document.title = status === 0 ? 'sim done' : 'sim failed';
  },

  async runSim(path) {
    const url = page.siteUrl(path);
    if (!url) return page.finishSim('', 'sim: the script must be a file of this site: ' + path + '\n', 2);
    let text;
    try {
      const response = await fetch(url, { cache: 'no-store' });
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      text = await response.text();
    } catch (error) {
      return page.finishSim('', 'sim: cannot read the script ' + path + ': ' + error.message + '\n', 2);
    }
    Module.ccall('trainride_sim', 'number', ['string'], [text]);
  },

  // --- playing ---
  start() {
    const sim = page.params.get('sim');
    if (sim !== null) return page.runSim(sim);
    page.canvas.hidden = false;
    page.listen();
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('service-worker.js')
        .catch((error) => console.warn('the game will not be kept for offline play: ' + error.message));
    }
    // Texts are drawn into the canvas: the font must be there first.
    document.fonts.load('16px "Train Ride"')
      .catch(() => console.warn('the game font did not load; texts use another'))
      .then(() => Module._trainride_play());
  },

  frameDone(milliseconds) {
    page.frameTimes.push(milliseconds);
    if (page.frameTimes.length > 600) page.frameTimes.shift();
  },

  started() { document.body.dataset.state = 'playing'; },

  // The screen in CSS pixels; the canvas holds device pixels, so pictures
  // are sharp at any pixel ratio.
  size() {
    return { width: Math.round(window.innerWidth), height: Math.round(window.innerHeight) };
  },

  beginFrame(width, height) {
    const ratio = window.devicePixelRatio || 1;
    const w = Math.round(width * ratio), h = Math.round(height * ratio);
    if (page.canvas.width !== w || page.canvas.height !== h) {
      page.canvas.width = w;
      page.canvas.height = h;
    }
    page.canvas.style.width = width + 'px';
    page.canvas.style.height = height + 'px';
    page.ratio = ratio;
    const ctx = page.context || (page.context = page.canvas.getContext('2d', { alpha: false }));
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, w, h);
  },

  addPicture(name, shapes) { page.pictures.set(name, JSON.parse(shapes)); },

  // '#RRGGBB[AA]' times a tint's '#RRGGBB[AA]', as a canvas colour.
  colour(text, tint) {
    const key = text + tint;
    let found = page.colours.get(key);
    if (found) return found;
    const read = (hex) => {
      const m = /^#([0-9a-fA-F]{6})([0-9a-fA-F]{2})?$/.exec(hex || '');
      if (!m) return [255, 255, 255, 255];
      const v = parseInt(m[1], 16);
      return [v >> 16, (v >> 8) & 255, v & 255, m[2] ? parseInt(m[2], 16) : 255];
    };
    const c = read(text), t = read(tint);
    found = 'rgba(' + Math.round(c[0] * t[0] / 255) + ',' + Math.round(c[1] * t[1] / 255) + ',' +
            Math.round(c[2] * t[2] / 255) + ',' + (c[3] * t[3] / 65025) + ')';
    page.colours.set(key, found);
    return found;
  },

  drawPicture(name, tint, alpha, a, b, c, d, tx, ty) {
    const shapes = page.pictures.get(name);
    if (!shapes || alpha <= 0) return;
    const ctx = page.context, r = page.ratio;
    ctx.setTransform(a * r, b * r, c * r, d * r, tx * r, ty * r);
    ctx.globalAlpha = Math.min(1, alpha);
    page.drawShapes(ctx, shapes, tint || '#FFFFFF', 0);
  },

  drawShapes(ctx, shapes, tint, depth) {
    for (const s of shapes) {
      if (s.picture !== undefined) {
        const nested = page.pictures.get(s.picture);
        if (!nested || depth > 8) continue;
        ctx.save();
        const at = s.at || [0, 0];
        ctx.translate(at[0], at[1]);
        ctx.scale(s.scale || 1, s.scale || 1);
        page.drawShapes(ctx, nested, tint, depth + 1);
        ctx.restore();
        continue;
      }
      if (s.text !== undefined) {
        page.drawLabel(ctx, s.text, s.at || [0, 0], s.size || 16, s.align || 'center',
                       page.colour(s.fill || '#333333', tint), s.outline ? page.colour(s.outline, tint) : null);
        continue;
      }
      ctx.beginPath();
      if (s.rect) {
        const [x, y, w, h] = s.rect;
        if (s.radius) ctx.roundRect(x, y, w, h, Math.min(s.radius, Math.abs(w) / 2, Math.abs(h) / 2));
        else ctx.rect(x, y, w, h);
      } else if (s.circle) {
        ctx.arc(s.circle[0], s.circle[1], s.circle[2], 0, 2 * Math.PI);
      } else if (s.ellipse) {
        ctx.ellipse(s.ellipse[0], s.ellipse[1], Math.abs(s.ellipse[2]), Math.abs(s.ellipse[3]), 0, 0, 2 * Math.PI);
      } else if (s.polygon || s.line) {
        const points = s.polygon || s.line;
        points.forEach((p, i) => (i ? ctx.lineTo(p[0], p[1]) : ctx.moveTo(p[0], p[1])));
        if (s.polygon) ctx.closePath();
      }
      if (s.line) {
        ctx.lineWidth = s.width || 1;
        ctx.lineCap = 'round';
        ctx.lineJoin = 'round';
        ctx.strokeStyle = page.colour(s.fill || '#000000', tint);
        ctx.stroke();
        continue;
      }
      if (s.fill) {
        ctx.fillStyle = page.colour(s.fill, tint);
        ctx.fill();
      }
      if (s.outline) {
        ctx.lineWidth = s.width || 1;
        ctx.lineJoin = 'round';
        ctx.strokeStyle = page.colour(s.outline, tint);
        ctx.stroke();
      }
    }
  },

  // Text in a picture's units (y up), drawn upright.
  drawLabel(ctx, text, at, size, align, fill, outline) {
    ctx.save();
    ctx.translate(at[0], at[1]);
    ctx.scale(1, -1);
    ctx.font = size + 'px ' + page.fontFamily;
    ctx.textAlign = align === 'left' || align === 'right' ? align : 'center';
    ctx.textBaseline = 'middle';
    if (outline) {
      ctx.lineWidth = Math.max(1, size / 8);
      ctx.lineJoin = 'round';
      ctx.strokeStyle = outline;
      ctx.strokeText(text, 0, 0);
    }
    ctx.fillStyle = fill;
    ctx.fillText(text, 0, 0);
    ctx.restore();
  },

  drawText(text, colour, outline, align, size, alpha, a, b, c, d, tx, ty) {
    if (!text || alpha <= 0) return;
    const ctx = page.context, r = page.ratio;
    ctx.setTransform(a * r, b * r, c * r, d * r, tx * r, ty * r);
    ctx.globalAlpha = Math.min(1, alpha);
    page.drawLabel(ctx, text, [0, 0], size, align, page.colour(colour || '#333333', '#FFFFFF'),
                   outline ? page.colour(outline, '#FFFFFF') : null);
  },

  fontFamily: '"Train Ride", sans-serif',

  // --- sound ---
  // The desktop's default volume (out of 100); M mutes and unmutes.
  volume: 60,
  muted: false,
  audio: null,
  output: null,
  clips: new Map(),
  voices: new Map(),

  // Browsers start sound only from a tap.
  wakeAudio() {
    if (!page.audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      page.audio = new Context();
      page.output = page.audio.createGain();
      page.output.connect(page.audio.destination);
      page.setVolume();
      for (const [name, clip] of page.clips) if (!clip.buffer) page.clips.set(name, page.makeBuffer(clip));
    }
    if (page.audio.state === 'suspended') page.audio.resume();
  },

  setVolume() {
    if (page.output) page.output.gain.value = page.muted ? 0 : page.volume / 100;
  },

  makeBuffer(clip) {
    const buffer = page.audio.createBuffer(1, Math.max(1, clip.samples.length), clip.rate);
    buffer.copyToChannel(clip.samples, 0);
    return { samples: clip.samples, rate: clip.rate, buffer };
  },

  addClip(name, samples, rate) {
    const clip = { samples: new Float32Array(samples), rate, buffer: null };
    page.clips.set(name, page.audio ? page.makeBuffer(clip) : clip);
  },

  playClip(name, voice) {
    const clip = page.clips.get(name);
    if (!clip || !clip.buffer || page.audio.state !== 'running') return;
    const source = page.audio.createBufferSource();
    source.buffer = clip.buffer;
    source.connect(page.output);
    source.onended = () => page.voices.delete(voice);
    page.voices.set(voice, source);
    source.start();
  },

  stopVoice(voice) {
    const source = page.voices.get(voice);
    if (source) source.stop();
  },

  openLink(url) { window.open(url, '_blank', 'noopener,noreferrer'); },

  // Every pointer (the mouse, a pen, each finger) goes to the game under its
  // own id; the game decides which of them drives.
  pointer(event, phase) {
    if (!page.game) return;
    if (phase === 0) {
      page.wakeAudio();
      page.canvas.setPointerCapture(event.pointerId);
    }
    const box = page.canvas.getBoundingClientRect();
    Module._trainride_pointer(page.game, event.pointerId, phase, event.clientX - box.left, event.clientY - box.top);
    event.preventDefault();
  },

  listen() {
    const c = page.canvas;
    c.addEventListener('pointerdown', (e) => page.pointer(e, 0));
    c.addEventListener('pointermove', (e) => page.pointer(e, 1));
    c.addEventListener('pointerup', (e) => page.pointer(e, 2));
    c.addEventListener('pointercancel', (e) => page.pointer(e, 2));
    for (const name of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart'])
      document.addEventListener(name, (e) => e.preventDefault());
    document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });
    document.addEventListener('keydown', (e) => {
      if (e.key !== 'm' && e.key !== 'M') return;
      page.muted = !page.muted;
      page.setVolume();
    });
    document.addEventListener('visibilitychange', () => Module._trainride_pause(page.game, document.hidden ? 1 : 0));
  },
};

var Module = {
  page: page,
  simFinished: page.finishSim,
  onRuntimeInitialized: () => { page.start(); },
  print: (line) => {
    page.lines.push(line);
    if (page.lines.length > 2000) page.lines.splice(0, 1000);
    console.log(line);
  },
  printErr: (line) => console.warn(line),
};
