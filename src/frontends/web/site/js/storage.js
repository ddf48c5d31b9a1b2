// game.ini in IndexedDB: one record per file, its text. Everything is read once before the game
// starts; each save is one read-merge-write transaction, finished before the game goes on.
'use strict';
(function (Pegleap) {
  const DATABASE = 'pegleap';
  const FILES = 'files';

  let database = null;
  let module = null;
  let finished = () => {};
  const encoder = new TextEncoder();

  // Writes a record's text into the module's memory and gives its length in bytes; -1 for a
  // record that is not text or is larger than any file the game reads, which reads as damage.
  function handOver(value) {
    if (typeof value !== 'string') return -1;
    // A string has at least as many UTF-8 bytes as characters: one far too long is not encoded.
    if (value.length > module._pegleap_largest_record()) return -1;
    const bytes = encoder.encode(value);
    const at = module._pegleap_text_space(bytes.length);
    if (at === 0) return -1;
    module.HEAPU8.set(bytes, at);
    return bytes.length;
  }

  function openDatabase() {
    return new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open(DATABASE, 1);
      } catch (error) {
        resolve(null);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore(FILES);
      request.onsuccess = () => resolve(request.result);
      // No storage (a private window, say): the game plays, and says so when it cannot save.
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    });
  }

  Pegleap.storage = {
    pending: 0,  // saves begun and not yet ended
    get available() {
      return database !== null;
    },
    // Every record as [name, value]; none when the database cannot be opened.
    async load() {
      database = await openDatabase();
      if (!database) return [];
      return new Promise((resolve) => {
        const records = [];
        const transaction = database.transaction(FILES, 'readonly');
        const request = transaction.objectStore(FILES).openCursor();
        request.onsuccess = () => {
          const cursor = request.result;
          if (!cursor) return;
          records.push([String(cursor.key), cursor.value]);
          cursor.continue();
        };
        transaction.oncomplete = () => resolve(records);
        transaction.onerror = () => resolve(records);
        transaction.onabort = () => resolve(records);
      });
    },
    // module: the game's; done(ok): after the module has heard how the save ended.
    attach(gameModule, done) {
      module = gameModule;
      finished = done;
    },
    // Hands the records read by load() to the module, before the game starts. No file of the
    // game's has a long name: a record under one is nothing of the game's.
    handRecords(records) {
      for (const [name, value] of records) {
        if (name.length > 255) continue;
        module.ccall('pegleap_loaded', null, ['string', 'number'], [name, handOver(value)]);
      }
    },
    // Called by the game when it closes a file it wrote.
    save(fileName) {
      ++this.pending;
      const end = (ok) => {
        --this.pending;
        module._pegleap_saved(ok ? 1 : 0);
        finished(ok);
      };
      if (!database) {
        setTimeout(() => end(false));
        return;
      }
      let transaction;
      try {
        // Strict durability: complete means on disk, as the desktop's fsync does.
        transaction = database.transaction(FILES, 'readwrite', { durability: 'strict' });
      } catch (error) {
        setTimeout(() => end(false));
        return;
      }
      const files = transaction.objectStore(FILES);
      const request = files.get(fileName);
      request.onsuccess = () => {
        const stored = request.result;
        const present = stored === undefined ? 0 : 1;
        const merged = module._pegleap_merge(handOver(stored), present);
        if (merged === 0) transaction.abort();
        else files.put(module.UTF8ToString(merged), fileName);
      };
      transaction.oncomplete = () => end(true);
      transaction.onabort = () => end(false);
    },
  };
})(window.Pegleap = window.Pegleap || {});
