#!/bin/sh
# Runs a command in a private session bus, with empty home and XDG folders of its own
# and settings kept in memory, so the desktop's stores it starts never see the user's.
dir=$(mktemp -d "${TMPDIR:-/tmp}/zeb-desktop.XXXXXX") || exit 1
mkdir -p "$dir/home" "$dir/config" "$dir/data" "$dir/cache" "$dir/run"
chmod 700 "$dir/run"
HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" XDG_CACHE_HOME="$dir/cache" \
XDG_RUNTIME_DIR="$dir/run" GSETTINGS_BACKEND=memory \
  dbus-run-session -- "$@"
rc=$?
rm -rf "$dir"
exit $rc
