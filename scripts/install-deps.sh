#!/usr/bin/env bash
# Installs the Debian packages listed in deps.txt that are missing; silent when all are there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done < "$here/deps.txt"
((${#missing[@]} == 0)) && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ "$(id -u)" -ne 0 ]] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/tmp/valdra-apt.log 2>&1; then
  "${sudo_cmd[@]}" apt-get update -q >>/tmp/valdra-apt.log 2>&1
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >>/tmp/valdra-apt.log 2>&1 \
    || { cat /tmp/valdra-apt.log; exit 1; }
fi
