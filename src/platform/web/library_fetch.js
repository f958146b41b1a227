// The fetch transport's JavaScript half (platform/web/FetchTransport.cpp): requests run in
// the browser between frames; each end is handed back through q3d_fetch_finished.
mergeInto(LibraryManager.library, {
  // Starts one request; its end calls q3d_fetch_finished(transport, ticket, ...) unless it was
  // cancelled first. A POST follows no redirect (its form must not travel to an address nobody
  // configured); a GET follows one only to the same host and port, or from http up to https.
  q3d_fetch_start: function(transport, ticket, method, url, body, connectMs, totalMs, maxBytes) {
    var m = UTF8ToString(method), u = UTF8ToString(url), b = UTF8ToString(body);
    var requests = Module.q3dFetches || (Module.q3dFetches = {});
    var ctl = new AbortController();
    var key = transport + ':' + ticket;
    var why = '';
    requests[key] = ctl;
    var stop = function(reason) { why = reason; ctl.abort(); };
    var connectTimer = connectMs > 0 ? setTimeout(stop, connectMs, 'connection timed out') : 0;
    var totalTimer = totalMs > 0 ? setTimeout(stop, totalMs, 'timed out') : 0;
    var shown = u.split(/[?#]/)[0];  // failure texts reach the log; a query may carry a token
    var finish = function(status, bytes, error) {
      clearTimeout(connectTimer);
      clearTimeout(totalTimer);
      if (requests[key] !== ctl) return;  // cancelled
      delete requests[key];
      var ptr = _malloc(Math.max(1, bytes.length));
      HEAPU8.set(bytes, ptr);
      var text = error ? shown + ': ' + error : '';
      var size = lengthBytesUTF8(text) + 1;
      var errorPtr = _malloc(size);
      stringToUTF8(text, errorPtr, size);
      _q3d_fetch_finished(transport, ticket, status, ptr, bytes.length, errorPtr);
      _free(ptr);
      _free(errorPtr);
    };
    var init = {method: m, signal: ctl.signal, redirect: m === 'POST' ? 'manual' : 'follow'};
    if (m === 'POST') {
      init.body = b;
      init.headers = {'Content-Type': 'application/x-www-form-urlencoded'};
    }
    fetch(u, init).then(function(response) {
      clearTimeout(connectTimer);
      if (response.type === 'opaqueredirect') throw new Error('a POST follows no redirect');
      if (response.redirected) {
        var from = new URL(u), to = new URL(response.url);
        var upgrade = from.protocol === 'http:' && to.protocol === 'https:';
        if (from.hostname !== to.hostname || (!upgrade && from.port !== to.port) ||
            (from.protocol === 'https:' && to.protocol !== 'https:')) {
          throw new Error('redirected to another host');
        }
      }
      return response.arrayBuffer().then(function(data) {
        if (maxBytes > 0 && data.byteLength > maxBytes) {
          finish(response.status, new Uint8Array(0), 'answer larger than ' + maxBytes + ' bytes');
        } else {
          finish(response.status, new Uint8Array(data), '');
        }
      });
    }).catch(function(e) { finish(0, new Uint8Array(0), why || e.message || String(e)); });
  },

  // Drops every request of the transport without answering it.
  q3d_fetch_cancel_all: function(transport) {
    var requests = Module.q3dFetches || {};
    Object.keys(requests).forEach(function(key) {
      if (key.split(':')[0] !== String(transport)) return;
      var ctl = requests[key];
      delete requests[key];
      ctl.abort();
    });
  },
});
