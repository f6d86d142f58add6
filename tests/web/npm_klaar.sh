#!/usr/bin/env bash
# Installs the browser tests' npm packages as tests/web/package-lock.json has them (npm ci), only
# when node_modules is missing or older than the lock.
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
