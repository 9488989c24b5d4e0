#!/usr/bin/env bash
# Installs the Debian packages named in the given lists when any is missing.
# Usage: tools/setup.sh LIST...
set -euo pipefail

wanted=()
for list in "$@"; do
    while read -r name _; do
        [[ -z "$name" || "$name" == \#* ]] && continue
        wanted+=("$name")
    done <"$list"
done

missing=()
for name in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null || true)
    [[ "$status" == installed ]] || missing+=("$name")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}" >&2
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
