#!/bin/sh
# Installs the peer used by png-peer.js (resvg's renderer through its Node binding) into
# build/resvg-peer/node_modules, outside the source tree. Not part of the build; run by hand once
# before comparing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
target=${1:-"$here/../../build/resvg-peer"}
mkdir -p "$target"
cd "$target"
npm install --no-save --no-package-lock --no-audit --no-fund @resvg/resvg-js@2.6.2
