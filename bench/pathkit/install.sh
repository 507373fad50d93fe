#!/bin/sh
# Installs the peers used by booleans-peer.js, pairs-peers.js and fixture-rasters.js beside them,
# in node_modules/: Skia's path operations compiled to WebAssembly (pathkit-wasm) and as native
# code (the prebuilt Skia of @napi-rs/canvas). Not part of the build; run by hand before comparing.
set -eu
cd "$(dirname "$0")"
npm install --no-save --no-package-lock --no-audit --no-fund pathkit-wasm@1.0.0 @napi-rs/canvas@1.2.1
