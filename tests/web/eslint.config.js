// ESLint for the page's scripts, the browser tests and the web bench (run from the project's
// root by tests/web/draai.sh, with this file given, so its paths are the root's).
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    rules: {
      eqeqeq: 'error',
      'no-var': 'error',
      'prefer-const': 'error',
      'no-unused-vars': ['error', { argsIgnorePattern: '^_' }],
    },
  },
  { files: ['web/**/*.js'], languageOptions: { globals: globals.browser } },
  { files: ['web/templates/sw.js'], languageOptions: { globals: globals.serviceworker } },
  // The build's own scripts run in Node.
  { files: ['web/*.mjs'], languageOptions: { globals: globals.node } },
  // The tests and the bench run in Node and hand functions to the page to run there.
  {
    files: ['tests/web/**/*.{js,mjs}', 'bench/**/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
