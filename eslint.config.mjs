// ESLint for the page's scripts, the worker and the Node scripts of the tests and tools, run by
// scripts/check-static (ESLint itself is installed from tests/web/package-lock.json).
const browser = {
  window: 'readonly', document: 'readonly', navigator: 'readonly', location: 'readonly',
  history: 'readonly', console: 'readonly', performance: 'readonly', setTimeout: 'readonly',
  clearTimeout: 'readonly', requestAnimationFrame: 'readonly', getComputedStyle: 'readonly',
  indexedDB: 'readonly', localStorage: 'readonly', BroadcastChannel: 'readonly', TextEncoder: 'readonly',
  FontFace: 'readonly', Worker: 'readonly', AudioBuffer: 'readonly', Event: 'readonly',
  PointerEvent: 'readonly', MutationObserver: 'readonly', Uint8Array: 'readonly',
  Int16Array: 'readonly', Promise: 'readonly', Map: 'readonly', Set: 'readonly',
  JSON: 'readonly', Math: 'readonly', Object: 'readonly', Array: 'readonly', Number: 'readonly',
  String: 'readonly', Date: 'readonly', Error: 'readonly', createPegleapModule: 'readonly',
  caches: 'readonly', fetch: 'readonly', Request: 'readonly', URL: 'readonly',
  ImageData: 'readonly', createImageBitmap: 'readonly', Response: 'readonly', WebAssembly: 'readonly',
  AudioWorkletNode: 'readonly', Pegleap: 'writable',
};
const worker = {
  ...browser, self: 'readonly', postMessage: 'readonly', onmessage: 'writable',
  MessageChannel: 'readonly', importScripts: 'readonly', OffscreenCanvas: 'readonly',
};
// The audio thread's scope, where the loop player runs.
const worklet = {
  Int16Array: 'readonly', Math: 'readonly', AudioWorkletProcessor: 'readonly', registerProcessor: 'readonly',
};
const node = {
  process: 'readonly', console: 'readonly', setTimeout: 'readonly', clearTimeout: 'readonly',
  URL: 'readonly', Buffer: 'readonly', Promise: 'readonly', Map: 'readonly', Set: 'readonly',
  JSON: 'readonly', Math: 'readonly', Object: 'readonly', Array: 'readonly', Number: 'readonly',
  String: 'readonly', Date: 'readonly', Error: 'readonly', performance: 'readonly',
  // Functions that puppeteer runs in the page see the page's globals.
  ...browser, IDBObjectStore: 'readonly', PerformanceObserver: 'readonly', addEventListener: 'readonly',
  OffscreenCanvas: 'readonly', DOMException: 'readonly', Cache: 'readonly', CacheStorage: 'readonly',
  AudioContext: 'readonly', OfflineAudioContext: 'readonly', Blob: 'readonly',
};

const rules = {
  'no-undef': 'error',
  'no-unused-vars': ['error', { args: 'none', caughtErrors: 'none' }],
  'no-unreachable': 'error',
  'no-dupe-keys': 'error',
  'no-redeclare': 'error',
  'no-unsafe-finally': 'error',
  'no-self-assign': 'error',
  'no-constant-condition': ['error', { checkLoops: false }],
  'no-empty': ['error', { allowEmptyCatch: false }],
  'no-var': 'error',
  'prefer-const': 'error',
  eqeqeq: 'error',
};

export default [
  { ignores: ['build/**', '**/node_modules/**', 'src/frontends/web/site/sw.js'] },
  {
    files: ['src/frontends/web/site/js/*.js'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'script', globals: browser },
    rules,
  },
  {
    files: ['src/frontends/web/site/helper-worker.js'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'script', globals: worker },
    rules,
  },
  {
    files: ['src/frontends/web/site/loop-worklet.js'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'script', globals: worklet },
    rules,
  },
  {
    files: ['tests/web/*.mjs', 'scripts/*.mjs', 'bench/web/*.mjs', 'eslint.config.mjs'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'module', globals: node },
    rules,
  },
];
