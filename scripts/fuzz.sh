#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer; build-fuzz/) and runs one or all
# of them for SECONDS each, in process, keeping what they learn:
#
#   bash scripts/fuzz.sh TARGET SECONDS    TARGET: application_file, program_text,
#   bash scripts/fuzz.sh all SECONDS               format_picture, date_time, answer_file,
#                                                  text_table, worksheet, data_file, bmp_file,
#                                                  install_script, compressed_bitmap
#
# Each target starts from the corpus it grew before (build-fuzz/corpus/TARGET)
# and from seeds taken from the test files: the program tests' sources, the
# application files of the plain build (BUILD_DIR, default build/: the demo,
# and packed forms of a few program tests: plain, protected, tokenized), and the quoted texts of the
# format, date and answer-file unit tests, and the files the data file
# program tests wrote (BUILD_DIR/tests/work/files: text, worksheets, own
# variable files, binary records; the worksheet and data file targets take a
# first byte that chooses the reader), the bitmap files of the tests, and
# the quoted texts of the installer's script and bitmap unit tests. An
# input that fails is written to
# build-fuzz/findings/ and the script exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
TARGETS=(application_file program_text format_picture date_time answer_file text_table worksheet data_file bmp_file
         install_script compressed_bitmap)

if [ $# -ne 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 TARGET|all SECONDS (TARGET: ${TARGETS[*]})" >&2
  exit 2
fi
if [ "$1" = all ]; then
  chosen=("${TARGETS[@]}")
elif [[ " ${TARGETS[*]} " == *" $1 "* ]]; then
  chosen=("$1")
else
  echo "$0: unknown target $1 (${TARGETS[*]})" >&2
  exit 2
fi
SECONDS_EACH="$2"

FUZZ_DIR="${FUZZ_DIR:-build-fuzz}"
if [ ! -f "$FUZZ_DIR/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$FUZZ_DIR" -G Ninja -DMVN_FUZZ=ON >/dev/null
fi
cmake --build "$FUZZ_DIR" --target mvn_fuzz_targets --parallel "$(nproc)"

# The quoted texts of C++ test files, one seed file each.
quoted_seeds() {
  local out="$1"
  shift
  python3 - "$out" "$@" <<'PY'
import ast, pathlib, re, sys
out = pathlib.Path(sys.argv[1])
for name in sys.argv[2:]:
    for n, text in enumerate(re.findall(r'"(?:[^"\\\n]|\\.)*"', pathlib.Path(name).read_text())):
        try:
            value = ast.literal_eval(text)
        except (ValueError, SyntaxError):
            continue
        (out / f"{pathlib.Path(name).stem}-{n}").write_bytes(value.encode("latin-1", "replace"))
PY
}

# Application files packed from a few program tests in each stored form
# (each packed as main.mvn, as the program tests are).
packed_seeds() {
  local out="$1" build="$ROOT/${BUILD_DIR:-build}"
  local mvnpack="$build/cli/mvnpack" work="$FUZZ_DIR/seeds/packing"
  find "$build" -maxdepth 3 -name '*.mva' -exec cp {} "$out" \; 2>/dev/null || true
  [ -x "$mvnpack" ] || return 0
  mkdir -p "$work"
  local n=0
  while IFS= read -r program; do
    n=$((n + 1))
    cp "$program" "$work/main.mvn"
    "$mvnpack" -o "$out/plain$n.mva" "$work/main.mvn" >/dev/null 2>&1 || true
    "$mvnpack" -o "$out/protected$n.mva" --protect main.mvn "$work/main.mvn" >/dev/null 2>&1 || true
    "$mvnpack" -o "$out/tokenized$n.mva" --tokenize main.mvn "$work/main.mvn" >/dev/null 2>&1 || true
  done < <(find "$ROOT/tests/programs" -maxdepth 2 -name '*.mvn' -size -4k | sort | awk 'NR % 20 == 1')
  rm -rf "$work"
}

# The files the data file program tests left in their work directories,
# each behind the selector bytes given (none for the text target).
written_seeds() {
  local out="$1" pattern="$2"
  shift 2
  python3 - "$out" "$ROOT/${BUILD_DIR:-build}/tests/work/files" "$pattern" "$@" <<'PY'
import pathlib, sys
out, work, pattern, selectors = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3], sys.argv[4:]
for n, path in enumerate(sorted(work.glob(f"**/{pattern}")) if work.is_dir() else []):
    data = path.read_bytes()[:65535]
    for selector in selectors or [""]:
        prefix = bytes([int(selector)]) if selector else b""
        (out / f"{path.stem}-{n}-{selector}").write_bytes(prefix + data)
PY
}

seed() {
  local target="$1" out="$FUZZ_DIR/seeds/$1"
  rm -rf "$out"
  mkdir -p "$out"
  case "$target" in
    application_file) packed_seeds "$out" ;;
    program_text) find "$ROOT/tests/programs" "$ROOT/examples" -name '*.mvn' -size -64k \
                    -exec cp --backup=numbered {} "$out" \; ;;
    format_picture) quoted_seeds "$out" "$ROOT"/library/tests/format_*_test.cpp ;;
    date_time) quoted_seeds "$out" "$ROOT"/library/tests/date_*_test.cpp ;;
    answer_file) quoted_seeds "$out" "$ROOT"/platform/tests/answer_file_test.cpp ;;
    text_table) written_seeds "$out" '*.txt' ;;
    worksheet) written_seeds "$out" '*.wk1' 1 3
               written_seeds "$out" '*.xls' 0 2 ;;
    data_file) written_seeds "$out" '*.mvd' 0
               written_seeds "$out" '*.bin' 2 ;;
    bmp_file) find "$ROOT/tests" "$ROOT/platform/tests" -name '*.bmp' -exec cp --backup=numbered {} "$out" \; ;;
    install_script) quoted_seeds "$out" "$ROOT"/install/tests/install_script_test.cpp ;;
    compressed_bitmap) quoted_seeds "$out" "$ROOT"/install/tests/compressed_bitmap_test.cpp ;;
  esac
}

status=0
for target in "${chosen[@]}"; do
  seed "$target"
  mkdir -p "$FUZZ_DIR/corpus/$target" "$FUZZ_DIR/findings"
  echo "== fuzz_$target for ${SECONDS_EACH}s"
  if ! "$FUZZ_DIR/fuzz/fuzz_$target" -max_total_time="$SECONDS_EACH" -timeout=10 \
      -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$FUZZ_DIR/findings/$target-" \
      "$FUZZ_DIR/corpus/$target" "$FUZZ_DIR/seeds/$target" 2> "$FUZZ_DIR/fuzz_$target.log"; then
    status=1
    tail -n 40 "$FUZZ_DIR/fuzz_$target.log" >&2
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$FUZZ_DIR/fuzz_$target.log" || true
done
exit "$status"
