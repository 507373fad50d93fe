#!/bin/sh
# Installs the peer used by booleans-peer.js (Skia's path operations compiled to WebAssembly)
# beside it, in node_modules/. Not part of the build; run by hand before comparing.
set -eu
cd "$(dirname "$0")"
npm install --no-save --no-package-lock --no-audit --no-fund pathkit-wasm@1.0.0
