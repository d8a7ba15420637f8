#!/usr/bin/env bash
# Builds the Debian package from an existing host build with Debian's own tools: the files as
# `cmake --install` places them under /usr, the runtime dependencies found by dpkg-shlibdeps from
# the libraries the executable links, and dpkg-deb to pack them.
# Usage: build-deb.sh [build folder] [output folder]      (defaults: build, build/deb)
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build}
out=${2:-$build/deb}
binary="$build/src/platform/gtk/velmora-red"
[ -x "$binary" ] || { echo "no host build in $build: run \`make build\` first" >&2; exit 1; }

package=velmora-redact
version=$(sed -n 's/^project(velmora_red VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
# Who answers for the package; a release sets its own.
maintainer=${DEB_MAINTAINER:-"Velmora Redact maintainers <maintainers@velmora.invalid>"}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr --strip >/dev/null

# dpkg-shlibdeps reads the package's name from a debian/control beside it.
mkdir -p "$work/src/debian"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$package" "$package" > "$work/src/debian/control"
installed="$stage/usr/lib/velmora-redact/velmora-red"
depends=$(cd "$work/src" && dpkg-shlibdeps -O "$installed" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "dpkg-shlibdeps found no dependencies" >&2; exit 1; }
# Data read at run time, which no library link reveals: page reading needs Tesseract's English model.
case "$depends" in *libtesseract*) depends="$depends, tesseract-ocr-eng" ;; esac

mkdir -p "$stage/DEBIAN" "$stage/usr/share/doc/$package"
# The terms of the app and of every component it includes or rests on, made from the lock file, the
# installed npm packages and the copyright files of the Debian packages it depends on.
node tools/notices/debian-copyright.mjs "$depends" > "$stage/usr/share/doc/$package/copyright"
gzip -9n < packaging/debian/changelog > "$stage/usr/share/doc/$package/changelog.gz"
gzip -9n "$stage/usr/share/man/man1/velmora-red.1"
cat > "$stage/DEBIAN/control" <<CONTROL
Package: $package
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $depends
Section: utils
Priority: optional
Homepage: https://github.com/velmora/velmora-redact
Description: remove identifying information from documents, locally
 Velmora Redact reads plain-text, Word and PDF documents, finds the people,
 companies, addresses, e-mail addresses, phone numbers and identification
 numbers in them, and replaces each by a numbered tag after you have reviewed
 every finding. Everything runs on this computer.
 .
 The language model file and llama.cpp's llama-server are not included: put
 llama-server in /usr/lib/velmora-redact/binaries/ or name it with
 VELMO_LLAMA_SERVER, and bring the model in from the first-run screen.
CONTROL
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum > DEBIAN/md5sums)

mkdir -p "$out"
deb="$out/${package}_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
