#!/bin/sh
# Serves the web page that tools/build-web.sh built, on this machine only:
#
#   tools/serve-web.sh [PORT]     then open http://127.0.0.1:PORT/ (default 8016)
set -eu
cd "$(dirname "$0")/.."
site=build-web/site
[ -f "$site/index.html" ] || { echo "serve-web: no site in $site; run tools/build-web.sh first" >&2; exit 1; }
port="${1:-8016}"
echo "http://127.0.0.1:$port/"
exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
