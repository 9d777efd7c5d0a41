#!/usr/bin/env bash
# Builds the ink runtime's libFuzzer target with clang (not part of the CMake build):
#   tools/fuzz/build.sh [out-dir]      (default build/fuzz)
# then run it, for example:
#   build/fuzz/ink-story-fuzz -dict=tools/fuzz/ink.dict -max_len=65536 -timeout=10 -rss_limit_mb=2048 CORPUS_DIR
# CORPUS_DIR can start with any compiled stories (tests/fixtures/ink/*.json, assets/stories/*.json), each prefixed
# with four bytes that pick the choices.
set -euo pipefail
cd "$(dirname "$0")/../.."
out="${1:-build/fuzz}"
mkdir -p "$out"
# The runtime alone: the adapter to the engine (InkStoryRuntime.cpp) needs the engine library.
sources=()
for f in platform/ink/*.cpp; do [[ "$f" == */InkStoryRuntime.cpp ]] || sources+=("$f"); done
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I. tools/fuzz/InkStoryFuzz.cpp "${sources[@]}" -lsimdjson -o "$out/ink-story-fuzz"
echo "built $out/ink-story-fuzz"
