// The page around the compiled game. With ?sim=PATH it runs the sim script at
// PATH (a file of this site) the way `trainride sim` does and shows the trace;
// otherwise it plays.
'use strict';

const page = {
  params: new URLSearchParams(location.search),
  traceBox: () => document.getElementById('trace'),

  // Only a file of this site: a sim path never sends the page elsewhere.
  siteUrl(path) {
    const url = new URL(path, location.href);
    return url.origin === location.origin ? url : null;
  },

  finishSim(trace, errors, status) {
    const box = page.traceBox();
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

  start() {
    const sim = page.params.get('sim');
    if (sim !== null) return page.runSim(sim);
    if (Module._trainride_play) Module._trainride_play();
  },
};

var Module = {
  canvas: document.getElementById('game'),
  simFinished: page.finishSim,
  onRuntimeInitialized: () => { page.start(); },
  print: (line) => console.log(line),
  printErr: (line) => console.warn(line),
};
