#!/usr/bin/env bash
# What a browser downloads before the game starts, compressed file by file as a web server would.
set -euo pipefail
cd "$(dirname "$0")/../build/web/site"

gzip_kib() {
    echo $((($(gzip --best --no-name --stdout "$@" | wc -c) + 1023) / 1024))
}

echo "web.code.gzip_kib $(gzip_kib game/apsis.wasm game/*.js ./*.js)"
echo "web.bundle.gzip_kib $(gzip_kib game/bundle.tar)"
