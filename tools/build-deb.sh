#!/bin/sh
# Builds the program's Debian package in build-deb/ with Debian's hardening
# flags and checks it with lintian, which must report no errors. (Not with
# -Werror: g++ 12 gives false -Wrestrict warnings on std::string with them.)
#
#   tools/build-deb.sh     prints the package's path last
set -eu
cd "$(dirname "$0")/.."
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake --preset package -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build --preset package -j"$(nproc)"
rm -f build-deb/molven_*.deb
(cd build-deb && cpack -G DEB >/dev/null 2>&1) || (cd build-deb && cpack -G DEB)
package=$(ls build-deb/molven_*.deb)
set +e
report=$(lintian --fail-on error "$package" 2>&1)
status=$?
set -e
printf '%s\n' "$report" | grep -v '^running with root privileges' || true
[ "$status" -eq 0 ] || { echo "lintian reports errors in $package" >&2; exit 1; }
echo "$package"
