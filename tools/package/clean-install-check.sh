#!/usr/bin/env bash
# Installs the Debian package on a clean, minimal Debian 12 and starts it there, as a new user's
# machine would: a bookworm root made by debootstrap (minbase) from Debian's mirror, the built .deb
# installed inside it with `apt-get install ./….deb` so that apt has to resolve every declared
# dependency from the mirror (a dependency the package forgot to declare fails here, not on a
# developer's machine where it happens to be installed), its executable checked for unresolved
# libraries before anything else is added, then the installed command started under Xvfb inside the
# root until a window with the app's title shows.
#
# Needs root, debootstrap and the network to Debian's mirror; takes minutes the first time, so it is
# not part of `make check`. The pristine root is cached in the build folder and copied for each run,
# and downloaded packages are kept beside it, so later runs fetch only what changed.
#
# Usage: clean-install-check.sh [build folder]       (default: build; `make clean-install-check`)
# Environment: VELMO_DEBIAN_MIRROR (default http://deb.debian.org/debian),
#              VELMO_CLEAN_ROOT_CACHE (default <build folder>/clean-root).
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build}
mirror=${VELMO_DEBIAN_MIRROR:-http://deb.debian.org/debian}
cache=${VELMO_CLEAN_ROOT_CACHE:-$build/clean-root}
suite=bookworm
title=$(sed -n 's/.*window_title = "\(.*\)";/\1/p' src/platform/gtk/app_context.hpp)
# What the check itself needs inside the root to see the window; installed only after the package
# has been installed and its libraries checked, so that none of them can stand in for a dependency
# the package should have declared.
check_tools=(xvfb xauth xdotool)

say() { printf '== %s\n' "$*"; }
fail() { printf 'clean-install check FAILED: %s\n' "$*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "run as root (debootstrap and chroot need it)"
command -v debootstrap >/dev/null || fail "debootstrap is not installed (make deps, or apt-get install debootstrap)"
[ -n "$title" ] || fail "could not read the window title from the source"

deb=$(bash tools/package/build-deb.sh "$build" "$build/deb") || fail "the package could not be built"
cache=$(mkdir -p "$cache" && cd "$cache" && pwd)
base="$cache/base"
archives="$cache/archives"
root="$cache/run"

# Everything mounted into the run root, innermost last; unmounted on every way out, and the run root
# removed only once nothing is mounted under it any more (a removal through a bind mount of /dev
# would reach the host's devices).
mounted=()
unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[i]}" 2>/dev/null || umount -R -l "${mounted[i]}" 2>/dev/null || true
  done
  mounted=()
}
# The mount table writes a space, tab, line feed or backslash in a path as an octal escape ("\040").
still_mounted() {
  awk -v r="$root/" '{
    p = $2
    gsub(/\\040/, " ", p); gsub(/\\011/, "\t", p); gsub(/\\012/, "\n", p); gsub(/\\134/, "\\", p)
    if (index(p "/", r) == 1) found = 1
  } END { exit !found }' /proc/self/mounts
}
# Never crosses into another file system, so a mount left under the root (the host's /dev, say) is
# not emptied along with it.
remove_root() { rm -rf --one-file-system "$root"; }
cleanup() {
  local status=$?
  unmount_all
  if [ -d "$root" ]; then
    if still_mounted; then
      echo "left $root in place: something is still mounted under it" >&2
    else
      remove_root
    fi
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

mount_into_root() { # type-or-bind source target [options]
  local kind=$1 source=$2 target="$root$3"
  mkdir -p "$target"
  if [ "$kind" = bind ]; then
    mount --rbind "$source" "$target"
    mount --make-rslave "$target"
  else
    mount -t "$kind" "$source" "$target"
  fi
  mounted+=("$target")
}

if [ ! -f "$base/.velmora-complete" ]; then
  say "making a minimal Debian 12 root from $mirror (first run only)"
  rm -rf "$base"
  mkdir -p "$archives/partial"
  debootstrap --variant=minbase --cache-dir="$archives" "$suite" "$base" "$mirror" \
    > "$cache/debootstrap.log" 2>&1 || { tail -20 "$cache/debootstrap.log" >&2; fail "debootstrap did not finish"; }
  printf 'deb %s %s main\ndeb %s %s-updates main\n' "$mirror" "$suite" "$mirror" "$suite" > "$base/etc/apt/sources.list"
  touch "$base/.velmora-complete"
fi

say "copying the pristine root for this run"
# A run that was killed outright (no cleanup) may have left its mounts in place.
! still_mounted || fail "something is still mounted under $root from an earlier run: unmount it (umount -R) first"
remove_root
cp -a "$base" "$root"
mount_into_root proc proc /proc
mount_into_root sysfs sys /sys
mount_into_root bind /dev /dev
mount_into_root bind "$archives" /var/cache/apt/archives
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }

say "apt-get install ./$(basename "$deb") inside the root"
in_root apt-get update -qq || fail "apt-get update inside the root"
in_root apt-get install -y --no-install-recommends "/tmp/$(basename "$deb")" > "$cache/install.log" 2>&1 \
  || { tail -30 "$cache/install.log" >&2; fail "the package did not install: apt could not resolve its dependencies"; }
grep -c '^Setting up ' "$cache/install.log" | xargs printf '   %s packages set up: the package and what its dependencies pulled in\n'

say "checking that every library the installed program loads is present"
executable=/usr/lib/velmora-redact/velmora-red
unresolved=$(in_root ldd "$executable" | grep 'not found' || true)
[ -z "$unresolved" ] || fail "libraries missing after install:
$unresolved"

say "installing the check's own tools (${check_tools[*]})"
in_root apt-get install -y --no-install-recommends "${check_tools[@]}" > "$cache/tools.log" 2>&1 \
  || { tail -20 "$cache/tools.log" >&2; fail "the check's tools did not install"; }

say "starting velmora-red under Xvfb inside the root"
# The app probes the engine's loopback port: a private network namespace keeps it off the host's.
in_private_net=(sh -c '"$@"' sh)
if command -v unshare >/dev/null && unshare -n true 2>/dev/null; then
  in_private_net=(unshare -n sh -c 'ip link set lo up && exec "$@"' sh)
fi
cat > "$root/tmp/start-and-look.sh" <<'LOOK'
#!/bin/sh
# Inside the root: start the installed command, wait for its window by title, report, end it.
title=$1
# Whether process $1 descends from process $2 (the host's /proc also lists other programs' processes).
descends() {
  p=$1
  while [ -n "$p" ] && [ "$p" -gt 1 ]; do
    [ "$p" = "$2" ] && return 0
    s=$(cat "/proc/$p/stat" 2>/dev/null) || return 1
    s=${s##*) }
    set -- "$s" "$2"
    p=$(echo "$1" | cut -d' ' -f2)
  done
  return 1
}
home=$(mktemp -d)
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
  velmora-red > /tmp/velmora-red.log 2>&1 &
app=$!
i=0
while [ $i -lt 300 ]; do
  if ! kill -0 "$app" 2>/dev/null; then
    echo "the app ended before its window showed:"; tail -30 /tmp/velmora-red.log; exit 1
  fi
  if xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; then
    echo "   window shown: $title"
    # The window's frame is drawn by the app itself; the page inside it needs WebKit's own helper
    # processes, whose needs no link of the app reveals. One must be running, and stay up.
    web=""
    j=0
    while [ $j -lt 100 ] && [ -z "$web" ]; do
      for p in /proc/[0-9]*; do
        case "$(readlink "$p/exe" 2>/dev/null)" in
          */WebKitWebProcess) descends "${p#/proc/}" "$app" && web=${p#/proc/} ;;
        esac
      done
      [ -n "$web" ] || sleep 0.2
      j=$((j + 1))
    done
    [ -n "$web" ] || { echo "no WebKit web process started for the page:"; tail -30 /tmp/velmora-red.log; kill "$app"; exit 1; }
    sleep 3
    kill -0 "$web" 2>/dev/null || { echo "the page's web process ended:"; tail -30 /tmp/velmora-red.log; kill "$app"; exit 1; }
    echo "   the page's web process is running"
    exe=$(readlink "/proc/$app/exe")
    kill "$app"; wait "$app" 2>/dev/null
    [ "$exe" = /usr/lib/velmora-redact/velmora-red ] || { echo "the running program was $exe"; exit 1; }
    exit 0
  fi
  sleep 0.2; i=$((i + 1))
done
echo "no window titled \"$title\" within a minute:"; tail -30 /tmp/velmora-red.log
kill "$app"; exit 1
LOOK
chmod +x "$root/tmp/start-and-look.sh"
"${in_private_net[@]}" chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
  xvfb-run -a -s "-screen 0 1280x800x24" /tmp/start-and-look.sh "$title" \
  || fail "the installed app did not open its window in the clean root"

say "clean-install check passed: $(basename "$deb") installs on Debian 12 ($suite) and opens its window"
