#!/usr/bin/env bash
# The Windows build under Wine: cross-builds (scripts/build-windows.sh), runs the engine and
# command-line tests as .exe files, then runs sweepwell-cli.exe and the Linux build's
# sweepwell-cli (the first argument) on the sample project and on a fixture with folders deeper
# than MAX_PATH, non-ASCII names, a file reached twice and an unreadable file, and compares
# their output byte for byte, with '\' read as '/' in the messages' paths.
set -euo pipefail
cd "$(dirname "$0")/.."

linux_cli=$(realpath "${1:-build/bin/sweepwell-cli}")
[ -x "$linux_cli" ] || { echo "no Linux sweepwell-cli at $linux_cli" >&2; exit 2; }

scripts/build-windows.sh
out=$PWD/build-windows
windows_cli=$out/bin/sweepwell-cli.exe

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# Root reads any file, so the runs that meet an unreadable file are as nobody then, each user
# with a Wine prefix of its own in the build folder (Wine refuses a prefix of another user).
as_runner=()
runner_home=$out/wine-home
if [ "$(id -u)" -eq 0 ]; then
    as_runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    runner_home=$out/wine-home-nobody
fi
mkdir -p "$runner_home"
[ ${#as_runner[@]} -eq 0 ] || chown nobody:nogroup "$runner_home"
run_wine() {
    "${as_runner[@]}" env HOME="$runner_home" WINEPREFIX="$runner_home/prefix" "$wine" "$@"
}
if [ ! -d "$runner_home/prefix" ]; then
    run_wine wineboot --init >/dev/null 2>&1
fi

failed=0
echo "== engine and command-line tests under Wine" >&2
for tests in engine_tests cli_tests; do
    if ! run_wine "$out/bin/$tests.exe" --gtest_brief=1 </dev/null; then
        echo "FAILED: $tests.exe under Wine" >&2
        failed=1
    fi
done

fixture=$(mktemp -d /tmp/sweepwell-windows-XXXXXX)
trap 'chmod -R u+rwX "$fixture"; rm -rf "$fixture"' EXIT
chmod 755 "$fixture"

# Both programs on the same arguments from the same folder: status, standard output and
# standard error must match.
compare() {
    local name=$1 folder=$2
    shift 2
    local linux=$fixture/out.linux windows=$fixture/out.windows status_linux=0 status_windows=0
    (cd "$folder" && "${as_runner[@]}" "$linux_cli" "$@" >"$linux.out" 2>"$linux.err") ||
        status_linux=$?
    (cd "$folder" && run_wine "$windows_cli" "$@" >"$windows.out" 2>"$windows.err") ||
        status_windows=$?
    tr '\\' '/' <"$windows.err" >"$windows.err.slashes"
    if [ "$status_linux" != "$status_windows" ] || ! cmp -s "$linux.out" "$windows.out" ||
        ! cmp -s "$linux.err" "$windows.err.slashes"; then
        echo "FAILED: $name: Linux and Windows differ (status $status_linux vs $status_windows)" >&2
        diff <(cat "$linux.out" "$linux.err") <(cat "$windows.out" "$windows.err.slashes") |
            head -20 >&2 || true
        failed=1
    else
        echo "same: $name" >&2
    fi
}

echo "== sweepwell-cli.exe against the Linux build" >&2
for mode in precise classic; do
    compare "sample project, $mode, csv" "$PWD" --format csv --mode "$mode" examples/SampleProject
done
compare "sample project, json" "$PWD" --format json examples/SampleProject
compare "sample project, text" "$PWD" --format text examples/SampleProject

# The fixture: a class that uses nothing, copied where each case needs it.
project=$fixture/project
member='#tag Module
Protected Module Tools
	#tag Method, Flags = &h21
		Private Sub Tidy()
		End Sub
	#tag EndMethod
End Module
#tag EndModule
'
write() { mkdir -p "$(dirname "$1")" && printf '%s' "$member" >"$1"; }
deep=$project/deep
for level in $(seq -w 1 24); do
    deep=$deep/level-$level-of-a-deep-tree  # 24 levels of 26 bytes: past MAX_PATH's 260
    write "$deep/Level$level.xojo_code"
done
write "$project/Ünïcödé/Café Ωmega.xojo_code"
write "$project/Twice/First.xojo_code"
ln "$project/Twice/First.xojo_code" "$project/Twice/Second.xojo_code"
ln -s ../Twice "$project/Ünïcödé/Again"  # the folder reached a second time, through a link
write "$project/Locked/Secret.xojo_code"
chmod 000 "$project/Locked/Secret.xojo_code"
chmod -R a+rX "$project" && chmod 000 "$project/Locked/Secret.xojo_code"
for mode in precise classic; do
    compare "fixture, $mode, csv" "$fixture" --format csv --mode "$mode" project
    compare "fixture, $mode, json" "$fixture" --format json --mode "$mode" project
done

exit "$failed"
