#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from the build folder.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
build "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
exec "$ROOT/build/bumblesquawk"
