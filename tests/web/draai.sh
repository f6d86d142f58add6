#!/usr/bin/env bash
# The page's checks: ESLint, Prettier, the puppeteer-core of the browser tests, as the lock file
# has them (npm ci, only when node_modules is missing or older than the lock); then the lint and
# the format of the page's scripts, the tests and the web bench (any finding fails); the unit
# tests of the page's parts under Node's test runner, without a browser; and every *.test.mjs
# here against the page in build-web/site (or LANDWIJZER_SITE) in Debian's chromium, and those of
# webkit/ in Debian's WebKitGTK. A missing browser fails.
set -euo pipefail
cd "$(dirname "$0")"
./npm_klaar.sh
bin=$PWD/node_modules/.bin
# From the project's root, so the findings name the files as the project does.
(
  cd ../..
  scripts=(web/*.js web/templates/*.js tests/web/*.mjs tests/web/unit/*.mjs
    tests/web/webkit/*.mjs tests/web/eslint.config.js bench/web.mjs bench/voorlezen.mjs)
  "$bin/eslint" --max-warnings=0 --config tests/web/eslint.config.js "${scripts[@]}"
  "$bin/prettier" --check --log-level=warn "${scripts[@]}"
)
node --test unit/*.test.mjs
# Four files at a time, each with its own chromium, where Node.js can say so (Debian 12's Node.js
# 18 runs them in its own way).
samen=()
if node --help | grep -q -- --test-concurrency; then samen=(--test-concurrency=4); fi
node --test "${samen[@]}" ./*.test.mjs
# WebKit, Safari's engine: Debian's WebKitGTK through its own WebDriver on an Xvfb display (the
# tests skip it when LANDWIJZER_BROWSER names another engine).
exec node --test webkit/*.test.mjs
