// game.ini in IndexedDB: one record per file, its text. Everything is read once before the game
// starts, and again when another tab has saved; each save is one read-merge-write transaction,
// finished before the game goes on, and tells the other tabs when it is done.
'use strict';
(function (Pegleap) {
  const DATABASE = 'pegleap';
  const FILES = 'files';

  let database = null;
  let module = null;
  let finished = () => {};
  let changedElsewhere = () => {};
  const encoder = new TextEncoder();
  // The other tabs and windows of the game on this site.
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('pegleap-store') : null;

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

  // Opens the database at `version` (its current one when undefined), making the game's store
  // where it is missing: a database of this name may have been left on the site without it.
  function openAt(version) {
    return new Promise((resolve) => {
      let request;
      try {
        request = version === undefined ? indexedDB.open(DATABASE) : indexedDB.open(DATABASE, version);
      } catch (error) {
        resolve(null);
        return;
      }
      request.onupgradeneeded = () => {
        if (!request.result.objectStoreNames.contains(FILES)) request.result.createObjectStore(FILES);
      };
      request.onsuccess = () => resolve(request.result);
      // No storage (a private window, say): the game plays, and says so when it cannot save.
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    });
  }

  async function openDatabase() {
    let opened = await openAt(undefined);
    if (opened && !opened.objectStoreNames.contains(FILES)) {
      const next = opened.version + 1;
      opened.close();
      opened = await openAt(next);
    }
    if (!opened || !opened.objectStoreNames.contains(FILES)) return null;
    // Another tab that must upgrade the database is not kept waiting; the next save opens it again.
    opened.onversionchange = () => {
      opened.close();
      if (database === opened) database = null;
    };
    return opened;
  }

  // Every record as [name, value] (only `only`, when given); none when they cannot be read.
  function readRecords(only) {
    return new Promise((resolve) => {
      const records = [];
      let transaction;
      try {
        transaction = database.transaction(FILES, 'readonly');
        const files = transaction.objectStore(FILES);
        const request = only === undefined ? files.openCursor() : files.openCursor(only);
        request.onsuccess = () => {
          const cursor = request.result;
          if (!cursor) return;
          records.push([String(cursor.key), cursor.value]);
          cursor.continue();
        };
      } catch (error) {
        resolve(records);
        return;
      }
      transaction.oncomplete = () => resolve(records);
      transaction.onerror = () => resolve(records);
      transaction.onabort = () => resolve(records);
    });
  }

  function handRecords(records) {
    // No file of the game's has a long name: a record under one is nothing of the game's.
    for (const [name, value] of records) {
      if (name.length > 255) continue;
      module.ccall('pegleap_loaded', null, ['string', 'number'], [name, handOver(value)]);
    }
  }

  // Another tab saved a file: this one reads it again, so that no screen shows a best that is
  // not the stored one.
  async function reload(fileName) {
    if (!module || Pegleap.storage.pending > 0) return;
    if (!database) database = await openDatabase();
    if (!database) return;
    const records = await readRecords(fileName);
    if (Pegleap.storage.pending > 0) return;  // this tab's own save merges with it anyway
    if (records.length === 0) module.ccall('pegleap_loaded', null, ['string', 'number'], [fileName, 0]);
    handRecords(records);
    changedElsewhere();
  }
  if (channel) {
    channel.onmessage = (event) => {
      if (event.data && typeof event.data.saved === 'string') reload(event.data.saved).catch(() => {});
    };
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
      return readRecords();
    },
    // module: the game's; done(ok): after the module has heard how the save ended; changed():
    // after another tab's save was read.
    attach(gameModule, done, changed) {
      module = gameModule;
      finished = done;
      changedElsewhere = changed;
    },
    // Hands the records read by load() to the module, before the game starts.
    handRecords,
    // The page came back into view: what other tabs saved meanwhile is read.
    refresh() {
      reload('game.ini').catch(() => {});
    },
    // Called by the game when it closes a file it wrote.
    save(fileName) {
      ++this.pending;
      const end = (ok) => {
        --this.pending;
        module._pegleap_saved(ok ? 1 : 0);
        if (ok && channel) channel.postMessage({ saved: fileName });
        finished(ok);
      };
      const begin = () => {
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
          if (merged === 0) {
            transaction.abort();
            return;
          }
          // A damaged record is kept under a name of its own, never replaced or deleted; should
          // that name be taken, the transaction fails and nothing is lost.
          const aside = module._pegleap_set_aside_name();
          if (aside !== 0 && present) files.add(stored, module.UTF8ToString(aside));
          files.put(module.UTF8ToString(merged), fileName);
        };
        transaction.oncomplete = () => end(true);
        transaction.onabort = () => end(false);
      };
      if (database) {
        begin();
        return;
      }
      // Closed for another tab's upgrade, or never opened: opened again first.
      openDatabase().then((opened) => {
        database = opened;
        if (database) begin();
        else end(false);
      }, () => end(false));
    },
  };
})(window.Pegleap = window.Pegleap || {});
