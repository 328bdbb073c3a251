#!/usr/bin/env bash
# What a browser downloads before the game starts, compressed file by file, what it fetches from the server on
# a first visit and on a reload, and what the city costs it while nobody plays. Usage: bench/web.sh [SITE...]
set -euo pipefail
bench=$(dirname "$(readlink -f "$0")")
cd "$bench/../build/web/site"

gzip_kib() {
    echo $((($(gzip --best --no-name --stdout "$@" | wc -c) + 1023) / 1024))
}

echo "web.code.gzip_kib $(gzip_kib game/apsis.wasm game/*.js ./*.js)"
echo "web.bundle.gzip_kib $(gzip_kib game/bundle.tar)"
# Each SITE named, another build's build/web/site, adds a column after this build's.
export APSIS_BENCH_SITES="${*:-${APSIS_BENCH_SITES:-}}" APSIS_BIN_DIR="$bench/../build/release/bin"
node "$bench/web_bytes.mjs"
node "$bench/web_idle.mjs"
