// The browser's half of FetchWebClient.cpp: each download is a fetch under an AbortController,
// kept here by the id the C++ half gave it, which polls its outcome once a frame.
mergeInto(LibraryManager.library, {
  // What a transfer has come to; the C++ half keeps the failures in the same order (kFailures).
  $webFetchOutcomes: {
    pending: 0, done: 1, connection: 2, timeout: 3, tooLarge: 4, status: 5, truncated: 6,
    refusedAddress: 7, undecodable: 8,
  },
  $webFetches: {},

  webFetchStart__deps: ['$webFetches', '$webFetchOutcomes'],
  webFetchStart: function(id, urlText, maxBytes, headersTimeout, transferTimeout,
                          lowSpeedBytesPerSecond, lowSpeedSeconds) {
    const url = UTF8ToString(urlText);
    const outcomes = webFetchOutcomes;
    const transfer = {outcome: outcomes.pending, bytes: null, width: 0, height: 0,
                      controller: new AbortController(), timers: []};
    webFetches[id] = transfer;
    const end = (outcome) => {
      transfer.timers.forEach(clearTimeout);
      transfer.timers.forEach(clearInterval);
      if (transfer.outcome !== outcomes.pending) return;
      transfer.outcome = outcome;
      if (outcome !== outcomes.done) transfer.controller.abort();
    };
    const allowed = (address) => ccall('webAddressAllowed', 'number', ['string'], [address]) !== 0;
    transfer.timers.push(setTimeout(() => end(outcomes.timeout), transferTimeout));
    const headersTimer = setTimeout(() => end(outcomes.timeout), headersTimeout);
    transfer.timers.push(headersTimer);

    const receive = async () => {
      let response;
      try {
        response = await fetch(url, {signal: transfer.controller.signal, credentials: 'omit',
                                     redirect: 'follow'});
      } catch (error) {
        return end(outcomes.connection);
      }
      clearTimeout(headersTimer);
      if (response.redirected && !allowed(response.url)) return end(outcomes.refusedAddress);
      if (!response.ok) return end(outcomes.status);
      if (Number(response.headers.get('Content-Length')) > maxBytes)
        return end(outcomes.tooLarge);
      // A transfer that stays slower than the low speed for that long is given up.
      let sinceCheck = 0;
      transfer.timers.push(setInterval(() => {
        if (sinceCheck < lowSpeedBytesPerSecond * lowSpeedSeconds) end(outcomes.timeout);
        sinceCheck = 0;
      }, lowSpeedSeconds * 1000));
      const reader = response.body.getReader();
      const pieces = [];
      let received = 0;
      for (;;) {
        let piece;
        try {
          piece = await reader.read();
        } catch (error) {
          return end(outcomes.truncated);  // the connection broke off inside the body
        }
        if (transfer.outcome !== outcomes.pending) return;
        if (piece.done) break;
        received += piece.value.length;
        sinceCheck += piece.value.length;
        if (received > maxBytes) return end(outcomes.tooLarge);
        pieces.push(piece.value);
      }
      transfer.bytes = new Uint8Array(received);
      let at = 0;
      for (const piece of pieces) {
        transfer.bytes.set(piece, at);
        at += piece.length;
      }
      end(outcomes.done);
    };
    receive();
  },

  // The browser decodes the body it holds and scales it to shownSide a side at most, off the
  // page's thread where it can (a browser without createImageBitmap's resizing scales it in the
  // drawing); the pixels come back as RGBA without premultiplied alpha.
  webFetchDecode__deps: ['$webFetches', '$webFetchOutcomes'],
  webFetchDecode: function(id, shownSide) {
    const transfer = webFetches[id];
    const outcomes = webFetchOutcomes;
    const raw = {premultiplyAlpha: 'none', colorSpaceConversion: 'none'};
    transfer.outcome = outcomes.pending;
    const decode = async () => {
      try {
        const whole = await createImageBitmap(new Blob([transfer.bytes]), raw);
        transfer.bytes = null;
        const scale = Math.min(1, shownSide / Math.max(whole.width, whole.height));
        const width = Math.max(1, Math.round(whole.width * scale));
        const height = Math.max(1, Math.round(whole.height * scale));
        const picture = scale < 1 ? await createImageBitmap(whole, Object.assign(
            {resizeWidth: width, resizeHeight: height, resizeQuality: 'high'}, raw)) : whole;
        const canvas = new OffscreenCanvas(width, height);
        const context = canvas.getContext('2d');
        context.imageSmoothingQuality = 'high';
        context.drawImage(picture, 0, 0, width, height);
        whole.close();
        picture.close();
        transfer.bytes = context.getImageData(0, 0, width, height).data;
        transfer.width = width;
        transfer.height = height;
        transfer.outcome = outcomes.done;
      } catch (error) {
        transfer.bytes = null;
        transfer.outcome = outcomes.undecodable;
      }
    };
    decode();
  },

  webFetchOutcome__deps: ['$webFetches'],
  webFetchOutcome: function(id) {
    return webFetches[id].outcome;
  },

  // The bytes held now (the body, or once decoded the pixels) and the picture's size, if any.
  webFetchSize__deps: ['$webFetches'],
  webFetchSize: function(id, size) {
    const transfer = webFetches[id];
    HEAP32[size >> 2] = transfer.bytes ? transfer.bytes.length : 0;
    HEAP32[(size >> 2) + 1] = transfer.width;
    HEAP32[(size >> 2) + 2] = transfer.height;
  },

  webFetchCopy__deps: ['$webFetches'],
  webFetchCopy: function(id, into) {
    HEAPU8.set(webFetches[id].bytes, into);
  },

  // Aborts the transfer if it still runs, and lets it go.
  webFetchForget__deps: ['$webFetches'],
  webFetchForget: function(id) {
    const transfer = webFetches[id];
    transfer.timers.forEach(clearTimeout);
    transfer.timers.forEach(clearInterval);
    transfer.controller.abort();
    delete webFetches[id];
  },
});
