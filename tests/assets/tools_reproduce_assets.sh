#!/usr/bin/env bash
# Runs every asset tool into an empty folder and compares each file it writes, byte for byte,
# with the one under assets/: a difference is a hand-edited asset or a tool change whose
# output was not committed. Usage: tools_reproduce_assets.sh <assets dir> <tool>...
set -euo pipefail
assets="$1"; shift
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
for tool in "$@"; do
  "$tool" "$out" >/dev/null || { echo "$(basename "$tool") failed"; exit 1; }
done
status=0
count=0
while IFS= read -r -d '' file; do
  rel="${file#"$out"/}"
  count=$((count + 1))
  if [ ! -f "$assets/$rel" ]; then
    echo "written by a tool but missing from assets/: $rel"; status=1
  elif ! cmp -s "$file" "$assets/$rel"; then
    echo "assets/$rel differs from what its tool writes now"; status=1
  fi
done < <(find "$out" -type f -print0)
echo "$count files compared"
[ "$count" -gt 0 ] || { echo "the tools wrote nothing"; exit 1; }
exit $status
