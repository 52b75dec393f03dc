#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets into DIR/<target>/, one input per file: the
# statements of the schema scripts, the SQL and PL/SQL texts of the hostdb tests, and the
# date and number masks the tests use.   Usage: hostdb/fuzz/make-seeds.sh DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:?usage: make-seeds.sh DIR}
mkdir -p "$out"/{translator,block_parser,masks,functions}

n=0
emit() {  # target text
  n=$((n + 1))
  printf '%s' "$2" > "$out/$1/seed-$n"
}

# Schema scripts: one statement per seed (split at a ';' that ends a line).
for script in "$root"/hostdb/schema/sql/*.sql; do
  statement=""
  while IFS= read -r line; do
    statement+="$line"$'\n'
    if [[ $line =~ \;[[:space:]]*$ ]]; then
      emit translator "$statement"
      statement=""
    fi
  done < "$script"
done

# Texts written in the hostdb tests: SQL to the translator, blocks to the block parser.
while IFS= read -r text; do
  case "$text" in
    BEGIN*|DECLARE*) emit block_parser "$text" ;;
    SELECT*|INSERT*|UPDATE*|DELETE*|CREATE*|ALTER*|DROP*|GRANT*|MERGE*) emit translator "$text" ;;
  esac
done < <(for f in "$root"/tests/hostdb/*/*.cpp; do
           # Adjacent literals joined, then every literal on a line of its own.
           perl -0777 -ne 's/"\s*\n\s*"//g; while (/"((?:[^"\\\n]|\\.)*)"/g) { my $t = $1;
             $t =~ s/\\"/"/g; print "$t\n" }' "$f"
         done)

# Masks the functions take, each with a value to read.
for mask in 'DD/MM/YYYY' 'DD/MM/YYYY HH24:MI:SS' 'DD/MM/RR' 'MONTH YYYY' 'DY DD MON' 'J' \
            'YYYY-MM-DD"T"HH24:MI' 'FMDD "de" MONTH "de" YYYY' 'WW Q DDD' 'HH12:MI AM'; do
  emit masks "15/03/2024 10:30:45"$'\n'"$mask"
done
for mask in '999G999D99' 'FM999G990D00' 'L999G999D99' 'S9999' '9999MI' '9999PR' '0000' \
            '$99.99' '9,999.99' 'FM9'; do
  emit masks "1.234,56"$'\n'"$mask"
done

# Calls: every function index with a few argument shapes.
for f in $(seq 0 255); do
  printf "\\x$(printf %02x "$f")\\x02\\x05abc\\xff\\x0112\\xff" > "$out/functions/seed-f$f"
done
echo "seeds written to $out"
