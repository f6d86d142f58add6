#!/usr/bin/env bash
# The browser tests: puppeteer-core as the lock file has it (npm ci, only when node_modules is
# missing or older than the lock), then every *.test.mjs under Node's test runner, against the
# page in build-web/site (or LANDWIJZER_SITE) in Debian's chromium. A missing chromium fails.
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
# Four files at a time, each with its own chromium, where Node.js can say so (Debian 12's Node.js
# 18 runs them in its own way).
samen=()
if node --help | grep -q -- --test-concurrency; then samen=(--test-concurrency=4); fi
exec node --test "${samen[@]}" ./*.test.mjs
