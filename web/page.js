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
    page.nextImageFrame();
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

  // A picture is drawn through its map (a, b, c, d, tx, ty) from its units
  // (y up) to the screen's CSS pixels (y down).
  drawPicture(name, tint, alpha, a, b, c, d, tx, ty) {
    const shapes = page.pictures.get(name);
    if (!shapes || alpha <= 0) return;
    const ctx = page.context, r = page.ratio;
    ctx.globalAlpha = Math.min(1, alpha);
    tint = tint || '#FFFFFF';
    const image = page.images.enabled && !page.isPlain(name, shapes)
      ? page.imageOf(name, shapes, tint, Math.hypot(a, b) * r, Math.hypot(c, d) * r) : null;
    if (!image) {
      ctx.setTransform(a * r, b * r, c * r, d * r, tx * r, ty * r);
      page.drawShapes(ctx, shapes, tint, 0);
      return;
    }
    // The image's pixel (u, v) is the picture's point (x0 + u / sx, y1 - v / sy).
    let A = r * a / image.sx, B = r * b / image.sx, C = -r * c / image.sy, D = -r * d / image.sy;
    let E = r * (a * image.x0 + c * image.y1 + tx), F = r * (b * image.x0 + d * image.y1 + ty);
    // Shown at the size it was drawn for (to within half a pixel), upright
    // or mirrored: copied pixel for pixel onto whole pixels, as sharp as drawn.
    const w = image.bitmap.width, h = image.bitmap.height;
    if (Math.abs(B) * h < 0.5 && Math.abs(C) * w < 0.5 &&
        Math.abs(Math.abs(A) - 1) * w < 0.5 && Math.abs(Math.abs(D) - 1) * h < 0.5) {
      A = Math.sign(A);
      D = Math.sign(D);
      B = C = 0;
      E = Math.round(E);
      F = Math.round(F);
    }
    ctx.setTransform(A, B, C, D, E, F);
    ctx.drawImage(image.bitmap, 0, 0);
  },

  // --- pictures as images ---
  // Each picture is drawn once for the size it is shown at (and its tint)
  // into an image of its own, which every frame then copies, as the window
  // does with its textures. Sizes are taken to a 256th of an octave, so a
  // growing picture is drawn again only every few frames, and a size must
  // be shown two frames running before it is kept: the sizes a button
  // passes through as it pops up are drawn as shapes, not kept. A few new
  // images a frame at most; the rest wait, drawn as shapes meanwhile. The
  // images are bounded by their pixels, and those unused for a few seconds
  // go (a resize leaves the old sizes behind).
  images: {
    enabled: !new URLSearchParams(location.search).has('shapes'),  // ?shapes: every frame from the shapes, to compare
    entries: new Map(),  // name, tint and size -> { bitmap, x0, y1, sx, sy, used, seen }
    extents: new Map(),  // name -> [left, bottom, right, top] in the picture's units, strokes and texts included
    plain: new Map(),    // name -> drawn as shapes every frame
    pixels: 0,
    made: 0,             // images ever drawn
    frame: 0,
    newLeft: 0,
    pixelsLeft: 0,
  },
  imageLimits: {
    stepsPerOctave: 256,
    pixels: 16 << 20,        // all images together (64 MB)
    onePicture: 1 << 20,     // larger ones are drawn as shapes every frame
    side: 8192,
    newPerFrame: 4,
    newPixelsPerFrame: 1 << 20,
    forgetFrames: 180,
    padding: 2,              // pixels around the ink for its antialiased edge
    plainShapes: 2,
  },

  imageOf(name, shapes, tint, sx, sy) {
    const cache = page.images, limits = page.imageLimits;
    if (!(sx > 0 && sy > 0 && isFinite(sx) && isFinite(sy))) return null;
    const steps = limits.stepsPerOctave;
    const key = name + '\n' + tint + '\n' + Math.round(Math.log2(sx) * steps) + ' ' + Math.round(Math.log2(sy) * steps);
    let entry = cache.entries.get(key);
    if (!entry) {
      cache.entries.set(key, { bitmap: null, used: cache.frame, seen: cache.frame });
      return null;
    }
    const seenBefore = entry.seen === cache.frame - 1 || entry.seen === cache.frame;
    entry.used = entry.seen = cache.frame;
    if (entry.bitmap) return entry;
    if (entry.never || !seenBefore || cache.newLeft <= 0 || cache.pixelsLeft <= 0) return null;
    const made = page.drawImageOf(name, shapes, tint, sx, sy);
    if (!made) {
      entry.never = true;
      return null;
    }
    Object.assign(entry, made);
    const pixels = made.bitmap.width * made.bitmap.height;
    cache.pixels += pixels;
    cache.made++;
    cache.newLeft--;
    cache.pixelsLeft -= pixels;
    if (cache.pixels > limits.pixels) page.trimImages();
    return entry;
  },

  // The picture drawn for sx and sy device pixels to its unit, across and up,
  // or null when it is too large to keep.
  drawImageOf(name, shapes, tint, sx, sy) {
    const limits = page.imageLimits;
    const box = page.extentOf(name, shapes);
    if (!box) return null;
    const pad = limits.padding;
    const w = Math.ceil((box[2] - box[0]) * sx) + 2 * pad, h = Math.ceil((box[3] - box[1]) * sy) + 2 * pad;
    if (w > limits.side || h > limits.side || w * h > limits.onePicture) return null;
    const x0 = box[0] - pad / sx, y1 = box[3] + pad / sy;
    const canvas = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(w, h) : document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    const g = canvas.getContext('2d');
    g.setTransform(sx, 0, 0, -sy, -x0 * sx, y1 * sy);
    page.drawShapes(g, shapes, tint, 0);
    // A fixed bitmap: a canvas as the source would be copied at every draw.
    const bitmap = canvas.transferToImageBitmap ? canvas.transferToImageBitmap() : canvas;
    return { bitmap, x0, y1, sx, sy };
  },

  dropImage(key, entry) {
    if (entry.bitmap) {
      page.images.pixels -= entry.bitmap.width * entry.bitmap.height;
      if (entry.bitmap.close) entry.bitmap.close();  // its memory goes now, not at the next collection
    }
    page.images.entries.delete(key);
  },

  // Past the bound, the images unused longest go first (never one of this frame).
  trimImages() {
    const cache = page.images;
    const byAge = [...cache.entries].filter(([, e]) => e.bitmap && e.used < cache.frame).sort((p, q) => p[1].used - q[1].used);
    for (const [key, entry] of byAge) {
      if (cache.pixels <= page.imageLimits.pixels) break;
      page.dropImage(key, entry);
    }
  },

  nextImageFrame() {
    const cache = page.images, limits = page.imageLimits;
    cache.frame++;
    cache.newLeft = limits.newPerFrame;
    cache.pixelsLeft = limits.newPixelsPerFrame;
    if (cache.frame % limits.forgetFrames !== 0) return;
    for (const [key, entry] of cache.entries)
      if (entry.used + limits.forgetFrames < cache.frame) page.dropImage(key, entry);
  },

  // One or two shapes and no text: filling them costs no more than copying
  // an image (a large one costs more, its clear corners included).
  isPlain(name, shapes) {
    let plain = page.images.plain.get(name);
    if (plain === undefined) {
      plain = shapes.length <= page.imageLimits.plainShapes &&
              shapes.every((s) => s.picture === undefined && s.text === undefined);
      page.images.plain.set(name, plain);
    }
    return plain;
  },

  // The box of a picture's ink in its units: strokes, texts and nested pictures included.
  extentOf(name, shapes, depth = 0) {
    const known = page.images.extents.get(name);
    if (known !== undefined) return known;
    const box = [Infinity, Infinity, -Infinity, -Infinity];
    const add = (x, y, grow = 0) => {
      box[0] = Math.min(box[0], x - grow);
      box[1] = Math.min(box[1], y - grow);
      box[2] = Math.max(box[2], x + grow);
      box[3] = Math.max(box[3], y + grow);
    };
    const measure = page.context || document.createElement('canvas').getContext('2d');
    for (const s of shapes) {
      const stroke = s.outline || s.line ? (s.width || 1) / 2 : 0;
      if (s.picture !== undefined) {
        const nested = page.pictures.get(s.picture);
        const inner = nested && depth < 8 ? page.extentOf(s.picture, nested, depth + 1) : null;
        if (!inner) continue;
        const at = s.at || [0, 0], k = s.scale || 1;
        add(at[0] + inner[0] * k, at[1] + inner[1] * k);
        add(at[0] + inner[2] * k, at[1] + inner[3] * k);
      } else if (s.text !== undefined) {
        const size = s.size || 16, at = s.at || [0, 0];
        measure.font = size + 'px ' + page.fontFamily;
        const width = measure.measureText(s.text).width;
        const left = s.align === 'left' ? at[0] : s.align === 'right' ? at[0] - width : at[0] - width / 2;
        const grow = s.outline ? Math.max(1, size / 8) / 2 : 0;
        add(left, at[1] - size * 0.75, grow);
        add(left + width, at[1] + size * 0.75, grow);
      } else if (s.rect) {
        const [x, y, w, h] = s.rect;
        add(x, y, stroke);
        add(x + w, y + h, stroke);
      } else if (s.circle) {
        add(s.circle[0], s.circle[1], Math.abs(s.circle[2]) + stroke);
      } else if (s.ellipse) {
        const [x, y, rx, ry] = s.ellipse;
        add(x - Math.abs(rx), y - Math.abs(ry), stroke);
        add(x + Math.abs(rx), y + Math.abs(ry), stroke);
      } else if (s.polygon || s.line) {
        for (const point of s.polygon || s.line) add(point[0], point[1], stroke);
      }
    }
    const found = box[0] < box[2] && box[1] < box[3] && box.every(isFinite) ? box : null;
    page.images.extents.set(name, found);
    return found;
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
