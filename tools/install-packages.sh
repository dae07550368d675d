#!/usr/bin/env bash
# Installs the Debian packages named (architecture-qualified names like libpng-dev:arm64 too)
# that are missing, with --no-install-recommends; refuses, changing nothing, when apt would remove
# any installed package to do it. Used by setup.sh and cross-test.sh.
set -euo pipefail

missing=()
for package in "$@"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
# A multiarch package must match its other architecture's version, so apt may upgrade installed
# packages; it must never remove one.
removals=$(apt-get -s install --no-install-recommends "${missing[@]}" | grep '^Remv' || true)
if [ -n "$removals" ]; then
  echo "Refusing to install: apt would remove installed packages:" >&2
  echo "$removals" >&2
  exit 1
fi
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
