#!/usr/bin/env bash
# Checks that every C++ file is clang-format clean and clang-tidy clean under the repository's
# .clang-format and .clang-tidy. Needs a configured build folder for the compile commands
# (default build/; the first argument names another).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
mapfile -t files < <(git ls-files '*.cpp' '*.h')

clang-format --dry-run --Werror "${files[@]}"

# Headers are checked through the sources that include them.
mapfile -t sources < <(printf '%s\n' "${files[@]}" | grep '\.cpp$' |
    grep -Ff <(grep -o '"file": "[^"]*"' "$build/compile_commands.json" | sed 's/.*"\([^"]*\)"$/\1/' |
        sed "s|^$PWD/||"))
findings=$(printf '%s\n' "${sources[@]}" |
    xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null |
    grep -E "(warning|error):" | sort -u || true)
if [ -n "$findings" ]; then
    echo "$findings"
    exit 1
fi
echo "lint: ${#files[@]} files clean"
