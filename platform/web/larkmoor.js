// The browser side of the web back-end, linked with --js-library: the canvas, pictures and texts, the pointer and
// the keyboard, sound, HTTP through fetch, the durable data folder, links. The C++ side (platform/web/*.cpp) calls
// the lm_* functions below; the browser's events reach it through the functions it exports (Module._lm_*).

var LarkmoorWeb = {
  $LM__postset: 'LM.init();',
  $LM: {
    ctx: null,
    canvas: null,
    keyboard: null,
    audio: null,
    nextVoice: 1,
    syncing: false,
    syncAgain: false,
    lastSync: 0,
    firstFrame: true,
    // The library object is written out as source text, so its tables are made when the page runs.
    init: function () {
      LM.images = new Map();  // asset path -> {img, ready, failed}
      LM.tinted = new Map();  // path|w|h|rgb -> canvas
      LM.buffers = new Map(); // asset path -> Promise of an AudioBuffer
      LM.voices = new Map();  // handle -> {source, gain, ended}
    },

    str: function (ptr) { return ptr ? UTF8ToString(ptr) : ''; },
    heapString: function (text) {
      var size = lengthBytesUTF8(text) + 1;
      var ptr = _malloc(size);
      stringToUTF8(text, ptr, size);
      return ptr;
    },
    font: function (size, bold) {
      return (bold ? 'bold ' : '') + size + 'px "DejaVu Sans", "Noto Sans", "Liberation Sans", Arial, sans-serif';
    },
    color: function (r, g, b) {
      return 'rgb(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ')';
    },
    mimeOf: function (path) {
      if (/\.svg$/i.test(path)) return 'image/svg+xml';
      if (/\.jpe?g$/i.test(path)) return 'image/jpeg';
      return 'image/png';
    },
    image: function (path) {
      var entry = LM.images.get(path);
      if (entry) return entry;
      entry = {img: new Image(), ready: false, failed: false};
      LM.images.set(path, entry);
      try {
        var bytes = FS.readFile('/assets/' + path);
        var url = URL.createObjectURL(new Blob([bytes], {type: LM.mimeOf(path)}));
        entry.img.onload = function () { entry.ready = true; };
        entry.img.onerror = function () { entry.failed = true; console.error('Web: the picture could not be drawn [' + path + ']'); };
        entry.img.src = url;
      } catch (e) {
        entry.failed = true;
        console.error('Web: the picture could not be read [' + path + ']');
      }
      return entry;
    },
    ensureAudio: function () {
      if (LM.audio) {
        if (LM.audio.state === 'suspended') LM.audio.resume();
        return LM.audio;
      }
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      LM.audio = new Context();
      return LM.audio;
    },
    buffer: function (path) {
      var found = LM.buffers.get(path);
      if (found) return found;
      var context = LM.ensureAudio();
      var promise = new Promise(function (resolve, reject) {
        if (!context) { reject(new Error('no audio')); return; }
        var bytes = FS.readFile('/assets/' + path);
        var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
        context.decodeAudioData(copy, resolve, reject);
      });
      promise.catch(function () { console.warn('Web: the clip could not be played [' + path + ']'); });
      LM.buffers.set(path, promise);
      return promise;
    },
    // Pixels of the engine for a point of the page.
    toEngine: function (clientX, clientY) {
      var rect = LM.canvas.getBoundingClientRect();
      return [(clientX - rect.left) * LM.canvas.width / Math.max(1, rect.width),
              (clientY - rect.top) * LM.canvas.height / Math.max(1, rect.height)];
    },
    // Landscape as designed; a portrait screen shows the scene upright at 16:9, fitted to its width.
    fit: function () {
      var w = window.innerWidth, h = window.innerHeight;
      var ratio = window.devicePixelRatio || 1;
      var cssW = w, cssH = h;
      if (h > w) cssH = Math.round(w * 9 / 16);
      var canvas = LM.canvas;
      canvas.style.width = cssW + 'px';
      canvas.style.height = cssH + 'px';
      canvas.style.top = Math.round((h - cssH) / 2) + 'px';
      var pw = Math.max(1, Math.round(cssW * ratio)), ph = Math.max(1, Math.round(cssH * ratio));
      if (canvas.width !== pw || canvas.height !== ph) {
        canvas.width = pw;
        canvas.height = ph;
      }
      Module._lm_screen_size(pw, ph);
    },
    bindEvents: function () {
      var canvas = LM.canvas, keyboard = LM.keyboard;
      var down = false;
      canvas.addEventListener('pointerdown', function (e) {
        if (!e.isPrimary) return;
        e.preventDefault();
        LM.ensureAudio();
        // Music refused before the player's first tap starts now.
        LM.voices.forEach(function (voice) { if (voice.retry) voice.retry(); });
        down = true;
        if (canvas.setPointerCapture) try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
        var p = LM.toEngine(e.clientX, e.clientY);
        var field = Module._lm_pointer_down(p[0], p[1]);
        // The keyboard (a tablet's on-screen one too) opens inside the tap that chose an input field.
        if (field) {
          keyboard.value = '_';
          keyboard.focus({preventScroll: true});
        } else if (document.activeElement === keyboard) {
          keyboard.blur();
        }
      });
      var up = function (e) {
        if (!e.isPrimary || !down) return;
        down = false;
        var p = LM.toEngine(e.clientX, e.clientY);
        Module._lm_pointer_up(p[0], p[1]);
      };
      canvas.addEventListener('pointerup', up);
      canvas.addEventListener('pointercancel', up);
      canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
      // The hidden field holds one placeholder character, so that deleting always changes it.
      keyboard.addEventListener('input', function () {
        var value = keyboard.value;
        if (value.length === 0) {
          Module._lm_backspace();
        } else if (value.charAt(0) === '_' && value.length > 1) {
          var ptr = LM.heapString(value.slice(1));
          Module._lm_text_typed(ptr);
          _free(ptr);
        } else if (value !== '_') {
          var all = LM.heapString(value);
          Module._lm_text_typed(all);
          _free(all);
        }
        keyboard.value = '_';
      });
      var keyCode = function (e) {
        switch (e.key) {
          case 'Backspace': return 8;
          case 'Tab': return 9;
          case 'Enter': return 13;
          case 'Escape': return 27;
          case 'ArrowUp': return 273;
          case 'ArrowDown': return 274;
          case 'ArrowRight': return 275;
          case 'ArrowLeft': return 276;
          default:
            if (e.key && e.key.length === 1) {
              var c = e.key.toLowerCase().charCodeAt(0);
              if (c >= 32 && c < 127) return c;
            }
            return 0;
        }
      };
      window.addEventListener('keydown', function (e) {
        var code = keyCode(e);
        if (code && !e.repeat) Module._lm_key(code, 1);
      });
      window.addEventListener('keyup', function (e) {
        var code = keyCode(e);
        if (code) Module._lm_key(code, 0);
      });
      window.addEventListener('resize', LM.fit);
      window.addEventListener('orientationchange', LM.fit);
      window.addEventListener('focus', function () { Module._lm_focus(1); });
      window.addEventListener('blur', function () { Module._lm_focus(0); });
      document.addEventListener('visibilitychange', function () {
        Module._lm_pause(document.hidden ? 1 : 0);
        if (document.hidden) LM.sync(true);
      });
      window.addEventListener('pagehide', function () { LM.sync(true); });
    },
    // Copies the data folder to IndexedDB; one copy at a time, a request during a copy makes one more after it.
    sync: function (now) {
      if (!LM.mounted) return;
      if (LM.syncing) { LM.syncAgain = true; return; }
      var t = performance.now();
      if (!now && t - LM.lastSync < 200) { LM.syncAgain = true; return; }
      LM.syncing = true;
      LM.syncAgain = false;
      LM.lastSync = t;
      FS.syncfs(false, function (err) {
        LM.syncing = false;
        if (err) console.error('Web: the data folder could not be stored in IndexedDB: ' + err);
        if (LM.syncAgain) setTimeout(function () { LM.sync(false); }, 200);
      });
    },
  },

  lm_setup__deps: ['$LM'],
  lm_setup: function () {
    LM.canvas = Module.canvas || document.getElementById('canvas');
    LM.ctx = LM.canvas.getContext('2d', {alpha: false});
    LM.keyboard = document.getElementById('keyboard');
    if (!LM.keyboard) {
      LM.keyboard = document.createElement('input');
      LM.keyboard.id = 'keyboard';
      document.body.appendChild(LM.keyboard);
    }
    LM.bindEvents();
    LM.fit();
    // For the page's tests and tools: an object by its path, with its rectangle in the page's pixels.
    Module.larkmoorDescribe = function (path) {
      var p = LM.heapString(path);
      var out = Module._lm_describe(p);
      _free(p);
      var description = JSON.parse(UTF8ToString(out));
      _free(out);
      if (description.rect) {
        var box = LM.canvas.getBoundingClientRect();
        var sx = box.width / LM.canvas.width, sy = box.height / LM.canvas.height;
        var r = description.rect;
        description.page = {x: box.left + r[0] * sx, y: box.top + r[1] * sy, width: r[2] * sx, height: r[3] * sy};
      }
      return description;
    };
    // The path of the object a pointer at a point of the page reaches ('' when none).
    Module.larkmoorHit = function (pageX, pageY) {
      var p = LM.toEngine(pageX, pageY);
      var out = Module._lm_hit(p[0], p[1]);
      var path = UTF8ToString(out);
      _free(out);
      return path;
    };
  },

  lm_frame_begin__deps: ['$LM'],
  lm_frame_begin: function () {
    var ctx = LM.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, LM.canvas.width, LM.canvas.height);
  },

  lm_fill__deps: ['$LM'],
  lm_fill: function (x, y, w, h, radius, r, g, b, a) {
    if (w <= 0 || h <= 0 || a <= 0) return;
    var ctx = LM.ctx;
    ctx.globalAlpha = Math.min(1, a);
    ctx.fillStyle = LM.color(r, g, b);
    radius = Math.max(0, Math.min(radius, w / 2, h / 2));
    if (radius < 1) {
      ctx.fillRect(x, y, w, h);
      return;
    }
    ctx.beginPath();
    ctx.moveTo(x + radius, y);
    ctx.arcTo(x + w, y, x + w, y + h, radius);
    ctx.arcTo(x + w, y + h, x, y + h, radius);
    ctx.arcTo(x, y + h, x, y, radius);
    ctx.arcTo(x, y, x + w, y, radius);
    ctx.closePath();
    ctx.fill();
  },

  // 1 when drawn, 0 while the picture is still being decoded, -1 when it cannot be drawn.
  lm_image__deps: ['$LM'],
  lm_image: function (pathPtr, x, y, w, h, r, g, b, a) {
    var path = LM.str(pathPtr);
    var entry = LM.image(path);
    if (entry.failed) return -1;
    if (!entry.ready) return 0;
    if (w <= 0 || h <= 0 || a <= 0) return 1;
    var ctx = LM.ctx;
    ctx.globalAlpha = Math.min(1, a);
    if (r >= 0.999 && g >= 0.999 && b >= 0.999) {
      ctx.drawImage(entry.img, x, y, w, h);
      return 1;
    }
    var tw = Math.max(1, Math.round(w)), th = Math.max(1, Math.round(h));
    var key = path + '|' + tw + '|' + th + '|' + r.toFixed(3) + ',' + g.toFixed(3) + ',' + b.toFixed(3);
    var tinted = LM.tinted.get(key);
    if (!tinted) {
      tinted = document.createElement('canvas');
      tinted.width = tw;
      tinted.height = th;
      var t = tinted.getContext('2d');
      t.drawImage(entry.img, 0, 0, tw, th);
      t.globalCompositeOperation = 'multiply';
      t.fillStyle = LM.color(r, g, b);
      t.fillRect(0, 0, tw, th);
      t.globalCompositeOperation = 'destination-in';
      t.drawImage(entry.img, 0, 0, tw, th);
      if (LM.tinted.size > 300) LM.tinted.clear();
      LM.tinted.set(key, tinted);
    }
    ctx.drawImage(tinted, x, y, w, h);
    return 1;
  },

  lm_text__deps: ['$LM'],
  lm_text: function (linesPtr, x, y, w, h, size, lineHeight, bold, strike, align, middle, r, g, b, a) {
    var text = LM.str(linesPtr);
    if (text === '' || w <= 0 || a <= 0) return;
    var ctx = LM.ctx;
    ctx.font = LM.font(size, bold);
    var lines = text.split('\n');
    var total = lineHeight * lines.length;
    var top = middle && total <= h ? y + (h - total) / 2 : y;
    ctx.textBaseline = 'middle';
    ctx.globalAlpha = Math.min(1, a);
    ctx.fillStyle = LM.color(r, g, b);
    for (var i = 0; i < lines.length; i++) {
      var lw = ctx.measureText(lines[i]).width;
      var lx = align === 1 ? x + (w - lw) / 2 : align === 2 ? x + w - lw : x;
      var ly = top + i * lineHeight + lineHeight / 2;
      ctx.fillText(lines[i], lx, ly);
      if (strike) ctx.fillRect(lx, ly, lw, Math.max(1, size / 14));
    }
  },

  lm_text_width__deps: ['$LM'],
  lm_text_width: function (textPtr, size, bold) {
    LM.ctx.font = LM.font(size, bold);
    return LM.ctx.measureText(LM.str(textPtr)).width;
  },

  lm_keyboard_hide__deps: ['$LM'],
  lm_keyboard_hide: function () {
    if (LM.keyboard && document.activeElement === LM.keyboard) LM.keyboard.blur();
  },

  lm_frame_end__deps: ['$LM'],
  lm_frame_end: function (frame, frameMs) {
    LM.sync(false);
    // The time each of the last frames took (step, sound and drawing), for measurements.
    var times = Module.larkmoorFrameTimes || (Module.larkmoorFrameTimes = []);
    times.push(frameMs);
    Module.larkmoorFrames = (Module.larkmoorFrames || 0) + 1;
    if (times.length > 2000) times.splice(0, times.length - 2000);
    if (LM.firstFrame) {
      LM.firstFrame = false;
      var ms = Math.round(performance.now());
      Module.firstFrameMs = ms;
      console.log('App: first frame drawn after ' + ms + ' ms of the page');
      var status = document.getElementById('status');
      if (status) status.style.display = 'none';
    }
  },

  lm_audio_play__deps: ['$LM'],
  lm_audio_play: function (pathPtr, loop, volume) {
    var path = LM.str(pathPtr);
    var handle = LM.nextVoice++;
    var voice = {source: null, gain: null, ended: false, volume: volume, stopped: false};
    LM.voices.set(handle, voice);
    if (loop) {
      // Music (minutes long) streams from a media element instead of being decoded whole into memory.
      var element = new Audio();
      try {
        var bytes = FS.readFile('/assets/' + path);
        voice.url = URL.createObjectURL(new Blob([bytes], {type: 'audio/ogg'}));
      } catch (e) {
        console.warn('Web: the clip could not be played [' + path + ']');
        voice.ended = true;
        return handle;
      }
      element.src = voice.url;
      element.loop = true;
      element.volume = Math.max(0, Math.min(1, volume));
      element.onerror = function () { voice.ended = true; console.warn('Web: the clip could not be played [' + path + ']'); };
      voice.element = element;
      voice.retry = function () {
        if (voice.stopped) return;
        var started = element.play();
        if (started && started.then) started.then(function () { voice.retry = null; }, function () {});
        else voice.retry = null;
      };
      voice.retry();
      return handle;
    }
    var context = LM.ensureAudio();
    if (!context) { voice.ended = true; return handle; }
    LM.buffer(path).then(function (buffer) {
      if (voice.stopped) return;
      var source = context.createBufferSource();
      source.buffer = buffer;
      source.loop = !!loop;
      var gain = context.createGain();
      gain.gain.value = voice.volume;
      source.connect(gain).connect(context.destination);
      source.onended = function () { voice.ended = true; };
      source.start();
      voice.source = source;
      voice.gain = gain;
    }, function () { voice.ended = true; });
    return handle;
  },

  lm_audio_stop__deps: ['$LM'],
  lm_audio_stop: function (handle) {
    var voice = LM.voices.get(handle);
    if (!voice) return;
    voice.stopped = true;
    if (voice.source) try { voice.source.stop(); } catch (e) {}
    if (voice.element) {
      voice.element.pause();
      voice.element.removeAttribute('src');
      voice.element.load();
      URL.revokeObjectURL(voice.url);
    }
    LM.voices.delete(handle);
  },

  lm_audio_volume__deps: ['$LM'],
  lm_audio_volume: function (handle, volume) {
    var voice = LM.voices.get(handle);
    if (!voice) return 0;
    voice.volume = volume;
    if (voice.gain) voice.gain.gain.value = volume;
    if (voice.element) voice.element.volume = Math.max(0, Math.min(1, volume));
    return voice.ended ? 0 : 1;
  },

  lm_http_send__deps: ['$LM'],
  lm_http_send: function (id, methodPtr, urlPtr, headersPtr, bodyPtr, bodyLength, timeoutMs, maxBytes) {
    var method = LM.str(methodPtr), url = LM.str(urlPtr);
    var headerLines = LM.str(headersPtr).split('\n');
    var headers = new Headers();
    for (var i = 0; i + 1 < headerLines.length; i += 2) {
      try { headers.append(headerLines[i], headerLines[i + 1]); } catch (e) {}
    }
    var body = method === 'GET' || method === 'HEAD' ? undefined : HEAPU8.slice(bodyPtr, bodyPtr + bodyLength);
    var controller = new AbortController();
    var timedOut = false;
    var timer = timeoutMs > 0 ? setTimeout(function () { timedOut = true; controller.abort(); }, timeoutMs) : null;
    var finish = function (status, text, headerText, error, message) {
      if (timer) clearTimeout(timer);
      var bodyBytes = lengthBytesUTF8(text);
      var b = LM.heapString(text), hd = LM.heapString(headerText), m = LM.heapString(message);
      Module._lm_http_done(id, status, b, bodyBytes, hd, error, m);
      _free(b); _free(hd); _free(m);
    };
    fetch(url, {method: method, headers: headers, body: body, signal: controller.signal, credentials: 'omit',
                cache: 'no-store', redirect: 'follow'})
      .then(function (response) {
        var headerText = '';
        response.headers.forEach(function (value, name) { headerText += name + '\n' + value + '\n'; });
        return response.text().then(function (text) {
          if (text.length > maxBytes && lengthBytesUTF8(text) > maxBytes) {
            finish(0, '', '', 3, 'answer longer than ' + maxBytes + ' bytes');
          } else {
            finish(response.status, text, headerText, 0, '');
          }
        });
      })
      .catch(function (err) {
        if (timedOut) finish(0, '', '', 1, 'Timeout was reached');
        else finish(0, '', '', 2, 'Could not connect to ' + url.replace(/^([a-z]+:\/\/[^\/?#]*).*$/i, '$1') +
                                  ' (' + (err && err.message ? err.message : 'network error') + ')');
      });
  },

  lm_open_url__deps: ['$LM'],
  lm_open_url: function (urlPtr) {
    var url = LM.str(urlPtr);
    var opened = window.open(url, '_blank', 'noopener,noreferrer');
    if (!opened) console.warn('Web: the browser did not open a new tab for the link');
  },

  lm_show_message__deps: ['$LM'],
  lm_show_message: function (textPtr) {
    var status = document.getElementById('status');
    if (!status) return;
    status.textContent = LM.str(textPtr);
    status.style.display = 'block';
  },

  lm_mount_data__deps: ['$LM'],
  lm_mount_data: function () {
    LM.mounted = true;
  },

  lm_now_ms: function () {
    return performance.now();
  },
};

autoAddDeps(LarkmoorWeb, '$LM');
mergeInto(LibraryManager.library, LarkmoorWeb);
