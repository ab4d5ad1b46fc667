// One game per origin, as one game per data folder on the desktop: the tab that plays holds the
// Web Lock "ringfall.game". A second tab says the game is open in another tab and starts when
// that one closes, or at once when the player takes the game over: the first tab then stops
// writing, stops its frames and says so. Without Web Locks every tab plays, as before.
(() => {
  const kLock = 'ringfall.game';
  const kTakeOver = 'ringfall.takeOver';

  // The page's texts for this, from the game's own texts.json.
  const text = (id, fallback) => {
    try {
      const texts = JSON.parse(FS.readFile('/data/texts.json', {encoding: 'utf8'}));
      return typeof texts[id] === 'string' ? texts[id] : fallback;
    } catch (e) {
      return fallback;
    }
  };

  let notice = null;
  const say = (message, button, onClick) => {
    if (!notice) {
      notice = document.createElement('div');
      notice.id = 'ringfall-tabs';
      notice.style.cssText =
          'position:fixed;inset:0;display:flex;flex-direction:column;align-items:center;' +
          'justify-content:center;gap:16px;padding:24px;text-align:center;color:#eee;' +
          'font:600 20px system-ui,sans-serif;background:#1c1a26;z-index:10;white-space:pre-line';
      document.body.appendChild(notice);
    }
    notice.textContent = message;
    const action = document.createElement('button');
    action.textContent = button;
    action.style.cssText = 'font:700 18px system-ui,sans-serif;padding:12px 28px;border:0;' +
                           'border-radius:24px;background:#f5b935;color:#1c1a26';
    action.addEventListener('click', onClick);
    notice.appendChild(action);
  };

  // `start` runs once, when this tab holds the lock; `stop` when another tab takes it.
  Module.ringfallClaimTab = (start, stop) => {
    const locks = navigator.locks;
    if (!locks) {
      start();
      return;
    }
    let started = false;
    const play = (lock) => {
      if (!lock || started) return undefined;
      started = true;
      if (notice) notice.remove();
      notice = null;
      start();
      // Held for the page's life: the browser lets go when the tab closes or reloads.
      return new Promise(() => {});
    };
    const taken = (error) => {
      if (error && error.name !== 'AbortError') return;
      Module.ringfallStopped = true;
      stop();
      say(text('Tabs/Stopped', 'Ringfall is playing in another tab now.'),
          text('Tabs/PlayHere', 'PLAY HERE'), () => {
            sessionStorage.setItem(kTakeOver, '1');
            location.reload();
          });
    };
    const takeOver = () => locks.request(kLock, {steal: true}, play).catch(taken);
    if (sessionStorage.getItem(kTakeOver)) {
      sessionStorage.removeItem(kTakeOver);
      takeOver();
      return;
    }
    locks.request(kLock, {ifAvailable: true}, (lock) => {
      if (lock) return play(lock);
      say(text('Tabs/OtherTab', 'Ringfall is open in another tab.'),
          text('Tabs/PlayHere', 'PLAY HERE'), takeOver);
      // The game starts here by itself once the other tab closes.
      locks.request(kLock, play).catch(taken);
      return undefined;
    }).catch(taken);
  };
})();
