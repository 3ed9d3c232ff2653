#!/usr/bin/env bash
# Runs the built okved command through a table of cases: exit status, standard output, and what
# standard error says.
#   test_cli.sh OKVED SOURCE_DIR MEMORY_LIMIT
# MEMORY_LIMIT is ON when the build can run under a small virtual memory limit (sanitizers
# reserve terabytes of address space, so they cannot).
set -u
okved=$1
source_dir=$2
memory_limit=$3
export okved
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work
failures=0

# check NAME STATUS STDOUT STDERR COMMAND: runs COMMAND with bash, expecting the exit status, the
# exact standard output (or * for any) and standard error matching the extended regex (or * for
# any). COMMAND reaches the program as "$okved".
check() {
    local name=$1 status=$2 expected=$3 pattern=$4 command=$5
    bash -c "$command" >"$work/out" 2>"$work/err"
    local got=$?
    local problem=""
    if [[ $got -ne $status ]]; then
        problem="exit status $got, expected $status"
    elif [[ "$expected" != "*" ]] && ! printf '%s' "$expected" | cmp -s - "$work/out"; then
        problem="printed [$(head -c 300 "$work/out")], expected [$expected]"
    elif [[ "$pattern" != "*" ]] && ! grep -Eq -- "$pattern" "$work/err"; then
        problem="standard error [$(head -c 300 "$work/err")] does not match [$pattern]"
    fi
    if [[ -n $problem ]]; then
        echo "FAIL $name: $problem"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

blank='^Сначала необходимо ввести код ОКВЕД\.$'
meat='Производство мяса'
plants='Растениеводство'

# Decoding, as typed on the command line or on standard input.
check "one code" 0 "$meat"$'\n' '*' '"$okved" 15.11'
check "codes joined as the window shows them" 0 "$meat,  01.1     $plants"$'\n' '*' '"$okved" 15.11, 01.1'
check "nothing matched" 1 $'\n' '*' '"$okved" 1.1'
check "standard input as one text" 0 "$meat,  01.1     $plants,  22.12    Издание газет "$'\n' '*' \
    'printf "15.11中01.1\xFF22.12\n" | "$okved"'
check "lines" 0 "$meat"$'\n\n\n\n'"$plants,  01.1     $plants"$'\n'"Деятельность    экстерриториальных    организаций"$'\n' '*' \
    'printf "15.11\n\n1.1\n  \n01.1;01.1\n99.00" | "$okved" --lines'

# Blank input: status 2 and the window's warning in every mode; --lines still answers each line.
check "blank codes" 2 "" "$blank" '"$okved" " "'
check "blank standard input" 2 "" "$blank" 'printf " \t\r\n" | "$okved"'
check "empty standard input" 2 "" "$blank" '"$okved" </dev/null'
check "blank lines" 2 $'\n\n' "$blank" 'printf " \n\t\n" | "$okved" --lines'
check "no lines" 2 "" "$blank" '"$okved" --lines </dev/null'
check "blank input as records" 2 "" "$blank" 'printf "  \n" | "$okved" --format=json'
check "invisible characters only" 2 "" "$blank" 'printf "\xE2\x80\x8B\n" | "$okved"'

# Write errors end the run with status 2 and the system's reason.
check "full disk, table" 2 "" '^okved: write error: No space left on device$' '"$okved" --table >/dev/full'
check "full disk, a short answer" 2 "" '^okved: write error: No space left on device$' '"$okved" 15.11 >/dev/full'
check "full disk, lines" 2 "" 'write error: No space left on device' \
    'yes 15.11, 01.1 | head -n 200000 | "$okved" --lines >/dev/full'
check "closed output" 2 "" '^okved: write error: Bad file descriptor$' '"$okved" 15.11 >&-'
check "closed output, help" 2 "" 'write error: Bad file descriptor' '"$okved" --help >&-'
check "closed pipe, SIGPIPE ignored" 2 "" '^okved: write error: Broken pipe$' \
    "trap '' PIPE; yes 15.11 | timeout 60 \"\$okved\" --lines | head -c0; exit \${PIPESTATUS[1]}"

# Read errors: status 2 and the reason, in every mode.
for mode in "" "--lines" "--format=tsv" "--lines --format=json"; do
    check "closed input $mode" 2 "" '^okved: read error: Bad file descriptor$' "\"\$okved\" $mode <&-"
    check "a folder as input $mode" 2 "" '^okved: read error: Is a directory$' "\"\$okved\" $mode <\"$work\""
done

# Usage errors: the reason, the hint, status 2 and nothing on standard output.
try='Try .okved --help.\.'
check "unknown long option" 2 "" "^okved: unrecognized option '--bogus'$" '"$okved" --bogus'
check "unknown short option" 2 "" "^okved: invalid option -- 'x'$" '"$okved" -x 15.11'
check "hint after the reason" 2 "" "^$try$" '"$okved" --bogus'
check "ambiguous abbreviation" 2 "" "^okved: option '--t' is ambiguous" '"$okved" --t'
check "missing argument" 2 "" "requires an argument" '"$okved" --format'
check "unwanted argument" 2 "" "doesn't allow an argument" '"$okved" --lines=1'
check "unknown format" 2 "" "^okved: unknown format 'xml'" '"$okved" --format=xml 15.11'
check "by name without the tree" 2 "" "^okved: --by-name goes with --tree$" '"$okved" --by-name'
check "two modes" 2 "" "^okved: --tree and --table cannot be used together$" '"$okved" --tree --table'
check "codes with lines" 2 "" "^okved: codes cannot be given with --lines$" '"$okved" --lines 15.11'
check "format with the table" 2 "" "^okved: --format does not go with --table$" '"$okved" --table -f tsv'

# Abbreviations, short forms, options after codes, and "--".
check "abbreviated --lines" 0 "$meat"$'\n' '*' 'echo 15.11 | "$okved" --lin'
check "short -l" 0 "$meat"$'\n' '*' 'echo 15.11 | "$okved" -l'
check "abbreviated --format and value" 0 $'15.11\t15.11\t'"$meat"$'\n' '*' '"$okved" --form tsv 15.11'
check "short -f stuck to its value" 0 $'15.11\t15.11\t'"$meat"$'\n' '*' '"$okved" -ftsv 15.11'
check "option after the codes" 0 $'15.11\t15.11\t'"$meat"$'\n' '*' '"$okved" 15.11 --format=tsv'
check "-- ends the options" 1 $'\n' '*' '"$okved" -- --lines'
check "-- then codes" 0 "$meat"$'\n' '*' '"$okved" -- 15.11'
check "help" 0 '*' '*' '"$okved" --hel | grep -q -- "--format=FORMAT"'
check "version" 0 '*' '*' '"$okved" -V | grep -Eq "^okved [0-9]+\.[0-9]+\.[0-9]+$"'

# Records: one for every code typed, empty codes between separators none; a miss has an empty match.
check "tsv" 0 $'15.11\t15.11\t'"$meat"$'\n1.1\t\t\n22.12\t22.12\tИздание газет\n' '*' \
    '"$okved" --format=tsv "15.11,,1.1;  22.12"'
check "json" 0 '{"typed":"15.11","match":{"code":"15.11","name":"'"$meat"'"}}
{"typed":"1.1","match":null}
{"typed":"..","match":null}
' '*' 'printf "15.11, 1.1 .." | "$okved" --format=json'
check "json, nothing matched" 1 '{"typed":"01.11.","match":null}
' '*' '"$okved" -f json 01.11.'
check "tsv lines" 0 $'1\t15.11\t15.11\t'"$meat"$'\n1\t1.1\t\t\n3\t01.1\t01.1\t'"$plants"$'\n' '*' \
    'printf "15.11 1.1\nabc\n01.1" | "$okved" --lines --format=tsv'
check "json lines" 0 '{"line":2,"typed":"99.00","match":{"code":"99.00","name":"Деятельность    экстерриториальных    организаций"}}
{"line":3,"typed":"1","match":null}
' '*' 'printf "\n99.00\n1\n\n" | "$okved" --lines --format=json'

# The longest codes, eight characters: as long as the batch holds a code, in every mode, and
# when a read ends in the middle of one (the input is read 64 KiB at a time).
mushrooms='Выращивание грибов и грибницы (мицелия)'
check "eight characters" 0 "$mushrooms"$'\n' '*' '"$okved" 01.12.31'
check "eight characters after a match" 0 "$meat,  01.12.31 $mushrooms"$'\n' '*' '"$okved" 15.11 01.12.31'
check "eight characters, tsv" 0 $'01.12.31\t01.12.31\t'"$mushrooms"$'\n' '*' '"$okved" -f tsv 01.12.31'
check "eight characters, json" 0 '{"typed":"01.12.31","match":{"code":"01.12.31","name":"'"$mushrooms"'"}}
' '*' '"$okved" -f json 01.12.31'
check "eight characters, lines" 0 "$mushrooms"$'\n'"$meat,  01.12.31 $mushrooms"$'\n' '*' \
    'printf "01.12.31\n15.11;01.12.31\n" | "$okved" --lines'
check "eight characters, tsv lines" 0 $'2\t01.12.31\t01.12.31\t'"$mushrooms"$'\n2\t01.12.311\t\t\n' '*' \
    'printf "\n01.12.31 01.12.311" | "$okved" -l -f tsv'
head -c 65532 /dev/zero | tr '\0' ' ' >"$work/cut"
printf '01.12.31\n' >>"$work/cut"
check "eight characters across two reads" 0 "$mushrooms"$'\n' '*' "\"\$okved\" --lines <\"$work/cut\""
check "eight characters across two reads, json" 0 '{"typed":"01.12.31","match":{"code":"01.12.31","name":"'"$mushrooms"'"}}
' '*' "\"\$okved\" -f json <\"$work/cut\""

# Long lines and codes: held only as far as the table needs, so they pass in flat memory.
ones="$work/ones"
head -c 1000000 /dev/zero | tr '\0' '1' >"$ones"
check "a long code between two short ones" 0 "$meat,  01.1     $plants"$'\n' '*' \
    "{ printf '15.11 '; cat \"$ones\"; printf ' 01.1\n'; } | \"\$okved\" --lines"
{ printf '15.11\t15.11\t%s\n' "$meat"; cat "$ones"; printf '\t\t\n'; } >"$work/long.tsv"
check "a long code typed back whole" 0 "$(cat "$work/long.tsv")"$'\n' '*' \
    "{ printf '15.11 '; cat \"$ones\"; } | \"\$okved\" --format=tsv"
if [[ $memory_limit == ON ]]; then
    check "a 200 MB line of zeros in 100 MB of address space" 2 $'\n' "$blank" \
        'head -c 200000000 /dev/zero | (ulimit -v 100000; "$okved" --lines)'
    check "a 200 MB code in 100 MB of address space" 1 $'\n' '*' \
        "head -c 200000000 /dev/zero | tr '\\0' 1 | (ulimit -v 100000; \"\$okved\" --lines)"
fi

# A person typing at --lines reads each answer before typing the next code.
check "answers each line at once" 0 "$meat" '*' \
    'coproc "$okved" --lines; echo 15.11 >&"${COPROC[1]}"; read -t 20 -r answer <&"${COPROC[0]}";
     printf %s "$answer"; exec {COPROC[1]}>&-; wait'

# Word search: CODE<TAB>NAME per hit, best first, 10 unless told; 1 when nothing is found, 2 for a
# blank query.
shoes=$'52.71\tРемонт обуви и прочих изделий их кожи\n'
nothing='^okved: nothing to search for'
check "search" 0 "$shoes" '*' '"$okved" --search -n 1 ремонт обуви'
check "search, words after the options" 0 "$shoes" '*' '"$okved" ремонт обуви -s --limit=1'
check "search, abbreviated" 0 "$shoes" '*' '"$okved" --sea --lim 1 "ремонт обуви"'
check "search, ten hits unless told" 0 $'10\n' '*' '"$okved" -s ремонт | wc -l'
check "search, limit" 0 $'3\n' '*' '"$okved" -s -n3 ремонт | wc -l'
check "search, wrong layout" 0 $'55.30\tДеятельность ресторанов и кафе\n' '*' '"$okved" -s rfat'
check "search, code prefix" 0 $'52\n52\n52\n' '*' '"$okved" -s 52 обувь | cut -c1-2'
check "search, a code alone" 0 $'15.11\tПроизводство мяса\n15.11.1\n' '*' \
    '"$okved" -s -n 2 15.11 | sed "2s/\t.*//"'
check "search, nothing found" 1 "" '*' '"$okved" --search фывапролдж'
check "search, blank" 2 "" "$nothing" '"$okved" --search " "'
check "search, punctuation only" 2 "" "$nothing" '"$okved" -s ",.;" "!"'
check "search, no words" 2 "" "$nothing" '"$okved" -s'
check "search, full disk" 2 "" '^okved: write error: No space left on device$' \
    '"$okved" -s мясо >/dev/full'
check "limit without the search" 2 "" "^okved: --limit goes with --search$" '"$okved" -n 3 15.11'
check "limit of 0" 2 "" "^okved: --limit wants a whole number above 0, not '0'$" '"$okved" -s -n 0 мясо'
check "limit not a number" 2 "" "^okved: --limit wants a whole number above 0, not '3x'$" \
    '"$okved" -s --limit=3x мясо'
check "search with lines" 2 "" "^okved: --search and --lines cannot be used together$" \
    '"$okved" -s -l мясо'
check "help tells of the search" 0 '*' '*' '"$okved" --help | grep -q -- "-s, --search"'

# The classifier as carried, and as a tree: 1842 nodes, two spaces of indent per level.
check "table as carried" 0 "$(cat "$source_dir/resources/okved-2001.txt")"$'\n' '*' '"$okved" --table'
check "tree by name" 0 '*' '*' \
    '"$okved" --tree --by-na | { read -r first; [[ $first == "АРЕНДА МАШИН"* ]] && [[ $(grep -c "^    [^ ]") == 1051 ]]; }'

# Editions: 2001 unless told, every mode reading and printing the one chosen.
meat2='Переработка и консервирование мяса'
annual='Выращивание однолетних культур'
check "2001 by name is the default" 0 '*' '*' \
    'cmp <("$okved" --table) <("$okved" -e 2001 --table) &&
     cmp <("$okved" --tree) <("$okved" --edition=2001 --tree)'
check "2014 decodes" 0 "$meat2,  01.1     $annual"$'\n' '*' '"$okved" -e 2014 10.11 01.1'
check "2014, abbreviated" 0 "$meat2"$'\n' '*' '"$okved" --ed=2014 10.11'
check "a 2001 code not in 2014" 1 $'\n' '*' '"$okved" -e 2014 52.71'
check "a section letter alone decodes to nothing" 1 $'\n' '*' '"$okved" -e 2014 A'
check "a section letter separates codes" 0 $'10.11\t10.11\t'"$meat2"$'\n01.1\t01.1\t'"$annual"$'\n' '*' \
    '"$okved" -e 2014 -f tsv 10.11A01.1'
check "2014 records on lines" 0 '{"line":2,"typed":"10.11","match":{"code":"10.11","name":"'"$meat2"'"}}
{"line":2,"typed":"52.71","match":null}
' '*' 'printf "\n10.11 52.71" | "$okved" -e 2014 -l -f json'
check "2014 table as carried" 0 '*' '*' \
    "cmp <(\"\$okved\" -e 2014 --table | sed -E 's/^ ([^ ]+) +/\\1\\t/') \
         <(awk -F'\\t' 'NR > 1 && \$2 != \"\" { print \$2 \"\\t\" \$3 }' \
               \"$source_dir/tests/data/okved-2014.tsv\")"
# The first line, the deepest kind of code, and the nodes: 21 sections and every code.
check "2014 tree: sections as roots, the standard's levels" 0 \
    $'A СЕЛЬСКОЕ, ЛЕСНОЕ ХОЗЯЙСТВО, ОХОТА, РЫБОЛОВСТВО И РЫБОВОДСТВО
          01.11.11 Выращивание пшеницы\n3043 21\n' '*' \
    '"$okved" -e 2014 --tree |
     awk '\''NR == 1 || / 01\.11\.11 / { print } /^[^ ]/ { roots++ } END { print NR, roots }'\'
check "2014 search" 0 $'95.23\tРемонт обуви и прочих изделий из кожи\n' '*' '"$okved" -e 2014 -s -n 1 ремонт обуви'
check "unknown edition" 2 "" "^okved: unknown edition '2010' \(2001 or 2014\)$" '"$okved" -e 2010 15.11'
check "edition not a number" 2 "" "^okved: unknown edition '2014x'" '"$okved" --edition=2014x 15.11'
check "help names the releases" 0 '*' '*' '"$okved" --help | grep -q "2014  ОК 029-2014 (ОКВЭД 2), ред. на "'

# The bridge: each code's counterparts by the key's own rows, main ones first; a withdrawn target
# marked; a code the key gives nothing, and a code the edition lacks, said so.
oil='Добыча сырой нефти и нефтяного (попутного) газа; извлечение фракций из нефтяного (попутного) газа'
oil2='Добыча нефти и нефтяного (попутного) газа'
gone='исключён изменением 3/2015'
switchgear='Производство электрической распределительной и регулирующей аппаратуры'
heading2001='Переходный ключ: ОК 029-2001 → ОК 029-2014 (ОКВЭД 2), ред. на 01.11.2025'
check "bridge, text" 0 "$heading2001
15.11 $meat
    → 10.11 $meat2
11.10.1 $oil
    → 06.10 $oil2
    → 06.10.4 $gone (дополнительное соответствие; исключён из редакции)
31.2 $switchgear
    → переходный ключ этому коду соответствий не даёт
1.1 — нет такого кода в ОК 029-2001
" '*' '"$okved" --bridge 15.11 11.10.1, 31.2 1.1'
check "bridge, tsv" 0 $'15.11\t15.11\t'"$meat"$'\tmain\t10.11\t'"$meat2"$'\t
11.10.1\t11.10.1\t'"$oil"$'\tmain\t06.10\t'"$oil2"$'\t
11.10.1\t11.10.1\t'"$oil"$'\talso\t06.10.4\t'"$gone"$'\twithdrawn
31.2\t31.2\t'"$switchgear"$'\tnone\t\t\t
1.1\t\t\tnone\t\t\t
' '*' '"$okved" -b -f tsv 15.11 11.10.1 31.2 1.1'
fractions='Разделение и извлечение фракций из нефтяного (попутного) газа'
check "bridge, json" 0 '{"typed":"11.10.12","match":{"code":"11.10.12","name":"'"$fractions"'"},'\
'"counterparts":[{"code":"06.10.4","name":"'"$gone"'","kind":"main","withdrawn":true}]}
{"typed":"31.2","match":{"code":"31.2","name":"'"$switchgear"'"},"counterparts":[]}
{"typed":"1.1","match":null,"counterparts":[]}
' '*' 'printf "11.10.12;31.2 1.1" | "$okved" -b -f json'
# Reversed: a 2014 code's 2001 codes, the main rows brought before the also ones.
perennial='Выращивание многолетних культур'
fruit='Выращивание фруктов, орехов, культур для производства напитков и пряностей'
check "bridge from 2014, text" 0 "Переходный ключ: ОК 029-2014 (ОКВЭД 2), ред. на 01.11.2025 → ОК 029-2001
01.2 $perennial
    → 01.13 $fruit
    → 01.1 $plants (дополнительное соответствие)
01.11.11 Выращивание пшеницы
    → переходный ключ этому коду соответствий не даёт
06.10.4 ($gone)
    → 11.10.12 $fractions
    → 11.10.1 $oil (дополнительное соответствие)
" '*' '"$okved" -e 2014 -b 01.2 01.11.11 06.10.4'
check "bridge from 2014, tsv lines" 0 $'1\t01.2\t01.2\t'"$perennial"$'\tmain\t01.13\t'"$fruit"$'\t
1\t01.2\t01.2\t'"$perennial"$'\talso\t01.1\t'"$plants"$'\t
3\t10.11\t10.11\t'"$meat2"$'\tmain\t15.11\t'"$meat"$'\t
3\t15.51.1\t\t\tnone\t\t\t
' '*' 'printf "01.2\n\n10.11 15.51.1\n" | "$okved" -e 2014 -b -l -f tsv'
check "bridge, json lines" 0 '{"line":2,"typed":"15.11","match":{"code":"15.11","name":"'"$meat"'"},'\
'"counterparts":[{"code":"10.11","name":"'"$meat2"'","kind":"main","withdrawn":false}]}
' '*' 'printf "x\n15.11" | "$okved" --bri --lines --format=json'
check "bridge, text lines" 0 "$heading2001
2: 15.11 $meat
    → 10.11 $meat2
2: 1.1 — нет такого кода в ОК 029-2001
" '*' 'printf "\n15.11 1.1\n\n" | "$okved" -b -l'
check "bridge, nothing matched" 1 $'1.1\t\t\tnone\t\t\t\n' '*' '"$okved" -b -f tsv 1.1'
check "bridge, blank" 2 "" "$blank" 'printf " \n" | "$okved" -b -l'
{ printf '15.11\t15.11\t%s\tmain\t10.11\t%s\t\n' "$meat" "$meat2"; cat "$ones"; printf '\t\t\tnone\t\t\t\n'; } \
    >"$work/long-bridge.tsv"
check "bridge, a long code typed back whole" 0 "$(cat "$work/long-bridge.tsv")"$'\n' '*' \
    "{ printf '15.11 '; cat \"$ones\"; } | \"\$okved\" -b -f tsv"
check "bridge, full disk" 2 "" 'write error: No space left on device' \
    'yes 15.11, 01.1 | head -n 200000 | "$okved" -b -l >/dev/full'
check "bridge with the search" 2 "" "^okved: --bridge does not go with --search$" '"$okved" -b -s мясо'
check "bridge with the tree" 2 "" "^okved: --bridge does not go with --tree$" '"$okved" --tree -b'
if [[ $memory_limit == ON ]]; then
    check "bridge, a 200 MB code in 100 MB of address space" 1 $'1\t\t\tnone\t\t\t\n' '*' \
        "set -o pipefail; head -c 200000000 /dev/zero | tr '\\0' 1 |
         (ulimit -v 100000; \"\$okved\" -b -l -f tsv) | tail -c 12"
fi

# A code withdrawn from the 2014 edition is a miss there, and standard error says why.
check "2014, a withdrawn code" 1 $'\n' '^okved: 71\.12\.46 was withdrawn from ОК 029-2014 \(ОКВЭД 2\), ред\. на [0-9.]+; its last name: Землеустройство$' \
    '"$okved" -e 2014 71.12.46'
check "2014, a withdrawn code of no known name, noted once" 1 $'06.10.4\t\t\n06.10.4\t\t\n' '^okved: 06\.10\.4 was withdrawn from .* \(исключён изменением 3/2015\); its last name is not known$' \
    '"$okved" -e 2014 -f tsv 06.10.4 06.10.4'
check "2001, no note" 0 "0"$'\n' '*' '"$okved" 71.12.46 2>&1 >/dev/null | wc -c'

# Column mode: every row back with its code's fields, in the file's own encoding.
check "column" 0 $'7701;15,11;ООО;15.11;'"$meat"$';прочитан как 15.11\n;;;пустая строка\n' '*' \
    'printf "7701;15,11;ООО\n\n" | "$okved" --column=2'
check "column, a Windows-1251 file stays so" 0 $'1;15.11;Ёж;15.11;'"$meat"$';\r\n' '*' \
    'printf "1;15.11;\xA8\xE6\r\n" >"$TMPDIR/cp.csv"; "$okved" --col=2 "$TMPDIR/cp.csv" | iconv -f cp1251 -t utf-8'
check "column, Windows-1251 through a pipe" 0 $'1;15.11;Ёж;15.11;'"$meat"$';\n' '*' \
    'printf "1;15.11;\xA8\xE6\n" | cat | "$okved" --column=2 | iconv -f cp1251 -t utf-8'
check "column, written as UTF-8 when told" 0 $'1;15.11;Ёж;15.11;'"$meat"$';\n' '*' \
    'printf "1;15.11;\xA8\xE6\n" | "$okved" --column=2 --encoding=utf-8'
check "column, the byte order mark kept, files in turn, a header each" 0 \
    $'\xEF\xBB\xBFcode,x,CODE,NAME,STATUS\n01.1,"a,b",01.1,'"$plants"$',\ncode\tCODE\tNAME\tSTATUS\n' '*' \
    'printf "\xEF\xBB\xBFcode,x\n01.1,\"a,b\"\n" >"$TMPDIR/a.csv"; printf "code\n" >"$TMPDIR/b.csv"
     "$okved" --column=1 --delimiter=, --header "$TMPDIR/a.csv" "$TMPDIR/b.csv" | sed "3s/,/\t/g"'
check "column, nothing known" 1 $'x;99.99;99.99;;нет такого кода в ОК 029-2001\n' '*' 'echo "x;99.99" | "$okved" --column=2'
check "column, no rows" 2 "" "$blank" '"$okved" --column=1 </dev/null'
check "column, a missing file" 2 "" '^okved: /nonexistent/x.csv: No such file or directory$' \
    '"$okved" --column=1 /nonexistent/x.csv'
check "column, a folder" 2 "" '^okved: /: read error: Is a directory$' '"$okved" --column=1 /'
check "column, field 0" 2 "" "^okved: --column wants a field number from 1, not '0'" '"$okved" --column=0'
check "column, a delimiter of two" 2 "" '^okved: --delimiter wants one ASCII character' \
    '"$okved" --column=1 --delimiter=ab'
check "column, --header alone" 2 "" '^okved: --delimiter, --header and --encoding go with --column' \
    '"$okved" --header 15.11'
check "column, no --format" 2 "" '^okved: --format does not go with --column' '"$okved" --column=1 -f tsv'
check "column, withdrawn in 2014" 0 '*' '*' \
    'printf "71.12.46\n06.10.4\n10.11\n" | "$okved" -e 2014 --column=1 -b | grep -c "исключён\|нет в ОК 029-2014" | grep -qx 2'
if [[ $memory_limit == ON ]]; then
    check "column, a 200 MB field in 100 MB of address space" 1 '*' '*' \
        "set -o pipefail; head -c 200000000 /dev/zero | tr '\\0' 1 |
         (ulimit -v 100000; \"\$okved\" --column=1) | tail -c 30 | grep -q 'не прочитано'"
fi

# With --sub-codes, the rows reached through the code's sub-codes follow its own, each naming its
# sub-code; a code whose own rows give nothing then has those.
chilled='Производство мяса в охлажденном виде'
offal='Производство пищевых субпродуктов в охлажденном виде'
check "bridge, sub-codes, text" 0 "$heading2001
31.2 $switchgear
    → 27.12 $switchgear (соответствие подкода 31.20)
    → 33.14 Ремонт электрического оборудования (соответствие подкода 31.20.9)
    → 33.20 Монтаж промышленных машин и оборудования (дополнительное соответствие подкода 31.20.9)
" '*' '"$okved" --bridge --sub-codes 31.2'
check "bridge, sub-codes, tsv" 0 $'15.11\t15.11\t'"$meat"$'\tmain\t10.11\t'"$meat2"$'\t
15.11\t15.11\t'"$meat"$'\tsub\t10.11.1\t'"$chilled"$'\t15.11.1
15.11\t15.11\t'"$meat"$'\tsub\t10.11.2\t'"$offal"$'\t15.11.1
' '*' '"$okved" -b --sub -f tsv 15.11 | head -n 3'
check "bridge, sub-codes, a withdrawn target" 0 $'11.10\t06.10.4\t'"$gone"$'\t11.10.1 withdrawn\n' '*' \
    '"$okved" -b --sub-codes -f tsv 11.10 | cut -f 1,5- | grep 06.10.4'
check "bridge, sub-codes, json" 0 '{"code":"10.11.1","name":"'"$chilled"'","kind":"main","withdrawn":false,"via":"15.11.1"}
' '*' '"$okved" -b --sub-codes -f json 15.11 | grep -o "{\"code\":\"10.11.1\"[^}]*}"'
check "sub-codes without the bridge" 2 "" "^okved: --sub-codes goes with --bridge$" '"$okved" --sub-codes 15.11'

# A code withdrawn from the 2014 edition is found as such, with its key rows back to 2001; where
# its last name is not known, the name stays empty and the note says why.
land='Землеустройство'
check "bridge from 2014, withdrawn codes, text" 0 "Переходный ключ: ОК 029-2014 (ОКВЭД 2), ред. на 01.11.2025 → ОК 029-2001
71.12.46 $land (исключён из редакции)
    → 74.20.36 $land
" '*' '"$okved" -e 2014 -b 71.12.46'
check "bridge from 2014, withdrawn codes, tsv" 0 $'06.10.4\t06.10.4\t\tmain\t11.10.12\t'"$fractions"$'\twithdrawn: '"$gone"$'
06.10.4\t06.10.4\t\talso\t11.10.1\t'"$oil"$'\twithdrawn: '"$gone"$'
71.12.46\t71.12.46\t'"$land"$'\tmain\t74.20.36\t'"$land"$'\twithdrawn
' '*' '"$okved" -e 2014 -b -f tsv 06.10.4 71.12.46'
check "bridge from 2014, withdrawn codes, json" 0 '{"typed":"06.10.4","match":{"code":"06.10.4","name":"","withdrawn":true,"note":"'"$gone"'"},'\
'"counterparts":[{"code":"11.10.12","name":"'"$fractions"'","kind":"main","withdrawn":false},'\
'{"code":"11.10.1","name":"'"$oil"'","kind":"also","withdrawn":false}]}
' '*' '"$okved" -e 2014 -b -f json 06.10.4'
check "bridge from 2001, a withdrawn 2014 code is no code" 1 $'06.10.4\t\t\tnone\t\t\t\n' '*' \
    '"$okved" -b -f tsv 06.10.4'
check "help names the sub-codes and the withdrawn codes" 0 '*' '*' \
    '"$okved" --help | grep -q -- "--sub-codes" && "$okved" --help | grep -q "71.12.46"'

# Search records: code, name, and whether the name holds every word; the plain output as it was.
check "search, tsv" 0 $'52.71\tРемонт обуви и прочих изделий их кожи\tevery\n' '*' '"$okved" -s -f tsv -n 1 ремонт обуви'
check "search, partial hits marked" 0 $'every\nevery\nevery\npartial\n' '*' \
    '"$okved" -s -f tsv -n 4 розничная торговля обувью | cut -f3'
check "search, generic words alone find nothing" 1 "" '^okved: nothing found: no word of the query' \
    '"$okved" -s -f tsv услуги'
check "search, generic words alone find nothing in 2014" 1 "" '^okved: nothing found: no word' \
    '"$okved" -e 2014 -s деятельность прочие работы'
check "search, json" 0 '{"code":"95.23","name":"Ремонт обуви и прочих изделий из кожи","every_word":true,"found_in":"name"}
' '*' '"$okved" -e 2014 -s -f json -n 1 ремонт обуви'
check "search, json: found in a note" 0 '{"code":"95.11","name":"Ремонт компьютеров и периферийного компьютерного оборудования","every_word":true,"found_in":"note"}
' '*' '"$okved" -e 2014 -s -f json -n 1 ремонт компьютерных проекторов'
check "search, json: found in a counterpart's note" 0 '{"code":"72.50","name":"Техническое обслуживание и ремонт офисных машин и вычислительной техники","every_word":true,"found_in":"counterpart_note"}
' '*' '"$okved" -s -f json -n 1 ремонт компьютерных проекторов'
check "search, json: found by the thesaurus" 0 '{"code":"45.20.3","name":"Мойка автотранспортных средств, полирование и предоставление аналогичных услуг","every_word":true,"found_in":"thesaurus"}
' '*' '"$okved" -e 2014 -s -f json -n 1 автомойка'
check "search, re-read in the Russian layout" 0 $'55.30\tДеятельность ресторанов и кафе\tevery\n' \
    '^okved: nothing found as typed; these are the hits for "кафе", read in the Russian keyboard layout$' \
    '"$okved" -s -f tsv -n 1 rfat'
check "search, found as typed: no note" 0 $'0\n' '*' '"$okved" -s -n 1 кафе 2>&1 >/dev/null | wc -c'
check "search, nothing found, json" 1 "" '*' '"$okved" -s -f json фывапролдж'
check "search, an unknown word is not called generic" 1 "" \
    '^okved: nothing found: no word of the query names an activity the classifier knows \(a word its names do not hold' \
    '"$okved" -s абракадабра'
# Junk read in the Russian layout is quoted cut short, its control characters escaped.
check "search, a junk query quoted short and escaped" 0 '*' \
    '^okved: nothing found as typed; these are the hits for "кафе \\x1Bх31ь\\t(кафе ){13}кафе…", read' \
    '"$okved" -s -n 1 "$(printf "rfat \033[31m\t"; for i in $(seq 2000); do printf "rfat "; done)"'
check "search, a junk query's note is one short line" 0 $'1\n' '*' \
    '"$okved" -s -n 1 "$(printf "rfat \033[31m\t"; for i in $(seq 2000); do printf "rfat "; done)" 2>&1 >/dev/null | awk "length > 400 {long = 1} END {print long ? \"long\" : NR}"'

# Explanatory notes: the code, its name and its note, as text, TSV and JSON; none for 2001.
notes_file=$(ls "$source_dir"/resources/okved-2014/notes-2014-*.tsv)
source_line='Пояснения по копии текста ОК 029-2014, ред. 2022 г.; у кодов, введённых позже, пояснений нет.'
check "notes, a code without one" 0 "$source_line"$'\n01.11.1 Выращивание зерновых культур\n    нет пояснения\n' '*' \
    '"$okved" -e 2014 --notes 01.11.1'
check "notes, text lines indented, items with their dash" 0 $'01.11 Выращивание зерновых (кроме риса), зернобобовых культур и семян масличных культур\n    Эта группировка включает:\n    - все формы выращивания зерновых, зернобобовых культур и семян масличных культур в открытом грунте\n' '*' \
    '"$okved" -e 2014 --notes 01.11 | sed -n 2,4p'
check "notes, a cut note says so" 0 $'    Пояснение неполное: в копии текст обрывается.\n' '*' \
    '"$okved" -e 2014 --notes 20.14 | tail -n 1'
check "notes, an older tail says so" 0 $'    Окончание этого пояснения — по копии 2017–2018 гг.\n' '*' \
    '"$okved" -e 2014 --notes 43.99 | tail -n 1'
check "notes, every code's note as the file has it, tsv" 0 "$(grep -vP '^[A-Z]?\t' "$notes_file" | tail -n +2 | cut -f1,3)"$'\n' \
    '^okved: Пояснения по копии' \
    "tail -n +2 \"$notes_file\" | cut -f1 | grep -v '^[A-Z]\$' | \"\$okved\" -e 2014 --notes -f tsv | cut -f1,3"
check "notes, tsv without a note, and a miss" 0 $'01.11.1\tВыращивание зерновых культур\t\n99.99\t\t\n' '*' \
    'printf "01.11.1\n99.99\n" | "$okved" -e 2014 --notes -f tsv'
check "notes, a miss alone" 1 '*' '*' '"$okved" -e 2014 --notes 99.99'
check "notes, json" 0 $'{"typed":"01.11.1","code":"01.11.1","name":"Выращивание зерновых культур","note":null}\n{"typed":"99.99","code":null,"name":null,"note":null}\n' '*' \
    '"$okved" -e 2014 --notes -f json 01.11.1 99.99'
check "notes, json line breaks escaped in one line" 0 $'1\n' '*' \
    '"$okved" -e 2014 --notes -f json 01.11 | grep -c "^{\"typed\":\"01.11\",.*\"note\":\"Эта группировка включает:\\\\n- все формы"'
check "notes, a cut one on standard error in tsv" 0 '*' '^okved: 20.14: Пояснение неполное' \
    '"$okved" -e 2014 --notes -f tsv 20.14'
check "notes, 2001 has none: said once, codes and names printed" 0 $'15.11 Производство мяса\n15.12 Производство мяса сельскохозяйственной птицы и кроликов\n' \
    '^okved: ОК 029-2001 has no explanatory notes here' '"$okved" --notes 15.11 15.12'
check "notes, 2001 said once" 0 $'1\n' '*' '"$okved" --notes 15.11 15.12 2>&1 >/dev/null | wc -l'
check "notes, 2001 as json" 0 $'{"typed":"15.11","code":"15.11","name":"Производство мяса","note":null}\n' '*' \
    '"$okved" --notes -f json 15.11'
check "notes, blank input" 2 "" "$blank" '"$okved" -e 2014 --notes </dev/null'
check "notes with the bridge" 2 "" "^okved: --bridge does not go with --notes$" '"$okved" --notes -b 15.11'
check "notes with lines" 2 "" "^okved: --notes and --lines cannot be used together$" '"$okved" --notes -l'

# The tree's levels: the 2001 tree by the standard's levels under its 17 sections and, in C and D,
# their 16 subsections, each line its letter and title with the codes indented under it; the
# three-level tree as it always was, with no section in it.
check "2001 tree by the standard's levels: sections, subsections, codes" 0 \
    $'A СЕЛЬСКОЕ ХОЗЯЙСТВО, ОХОТА И ЛЕСНОЕ ХОЗЯЙСТВО\n  CA ДОБЫЧА ТОПЛИВНО-ЭНЕРГЕТИЧЕСКИХ ПОЛЕЗНЫХ ИСКОПАЕМЫХ\n    10 ДОБЫЧА КАМЕННОГО УГЛЯ, БУРОГО УГЛЯ И ТОРФА\n            10.10.11 Добыча каменного угля открытым способом\n1875 17 16\n' '*' \
    '"$okved" --tree --levels=standard |
     awk '\''NR == 1 || /^  CA / || /^    10 / || / 10\.10\.11 / { print }
             /^[^ ]/ { roots++ } /^  [A-Z][A-Z] / { subs++ } END { print NR, roots, subs }'\'
check "2001 three-level tree unchanged" 0 '*' '*' \
    'cmp <("$okved" --tree) <("$okved" --tree --levels=three) &&
     [[ $("$okved" --tree | wc -l) == 1842 ]] && ! "$okved" --tree | grep -q "^[A-Z]"'
check "2014 tree by the standard's levels" 0 '*' '*' \
    'cmp <("$okved" -e 2014 --tree) <("$okved" -e 2014 --tree --lev=standard)'
check "2014 tree has no three levels" 2 "" "^okved: the 2014 edition's tree has only the standard's levels$" \
    '"$okved" -e 2014 --tree --levels=three'
check "unknown levels" 2 "" "^okved: unknown levels 'four' \(three or standard\)$" '"$okved" --tree --levels=four'
check "levels without the tree" 2 "" "^okved: --levels goes with --tree$" '"$okved" --levels=standard 15.11'

echo "$failures failed"
[[ $failures -eq 0 ]]
