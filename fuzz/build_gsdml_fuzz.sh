#!/bin/sh
# Builds the GSDML reader's fuzz target with clang and libFuzzer (ASan + UBSan) and, with "run",
# runs it for the given seconds (default 300) on a copy of our own small corpus.
#   fuzz/build_gsdml_fuzz.sh            build only
#   fuzz/build_gsdml_fuzz.sh run 300    build and fuzz for five minutes
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=${FUZZ_OUT:-$root/build-fuzz}
mkdir -p "$out"
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -DQT_NO_KEYWORDS -I"$root/src" $(pkg-config --cflags Qt6Core) \
    "$here/gsdml_decode.cpp" \
    "$root"/src/profinet/GSDML_*.cpp \
    "$root/src/common/IntText.cpp" "$root/src/common/Parsers.cpp" \
    "$root/src/platform/TextCodec.cpp" "$root/src/platform/Trim.cpp" "$root/src/platform/Xml.cpp" \
    "$root/src/platform/SafeSave.cpp" "$root/src/platform/FileIdentity.cpp" \
    $(pkg-config --libs Qt6Core) -lpugixml -o "$out/gsdml_decode_fuzz"
echo "built $out/gsdml_decode_fuzz"
if [ "${1:-}" = run ]; then
    work="$out/gsdml_corpus"
    mkdir -p "$work"
    cp -n "$here"/corpus/gsdml/* "$work"/ 2>/dev/null || true
    "$out/gsdml_decode_fuzz" -max_total_time="${2:-300}" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
        -dict="$here/gsdml.dict" -print_final_stats=1 "$work"
fi
