#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Drives okved's bash completion the way bash does on a Tab: COMP_WORDS split at bash's word
# breaks (so "--format=" arrives as "--format" "="), COMP_CWORD the last word, the cursor at the
# end of the line. Takes the completion file and bash-completion's main script.
set -uo pipefail
completion_file=$1
bash_completion=$2

if [[ ! -f $bash_completion ]]; then
    echo "FAIL: bash-completion is missing (tools/install-deps.sh --test installs it)"
    exit 1
fi
# shellcheck source=/dev/null
source "$bash_completion" || exit 1
# shellcheck source=/dev/null
source "$completion_file" || exit 1
completer=$(complete -p okved 2>/dev/null | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
if [[ -z $completer ]]; then
    echo "FAIL: $completion_file sets no completion function for okved"
    exit 1
fi

# compopt works only inside a real completion; here it notes what the function asked for.
compopt()
{
    options+="$* "
}

failures=0
# expect "WANTED OFFERS" WORD... : completes the words and compares the sorted offers; an offer
# that ends in "=" must also keep the cursor right after it (nospace).
expect()
{
    local wanted=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${*}"
    COMP_LINE=${COMP_LINE// = /=}
    COMP_LINE=${COMP_LINE% =}
    [[ ${COMP_WORDS[COMP_CWORD]} == "=" ]] && COMP_LINE+="="
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    options=""
    "$completer" okved "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | xargs)
    if [[ $got != "$wanted" ]]; then
        echo "FAIL: '$COMP_LINE' offers '$got', not '$wanted'"
        failures=$((failures + 1))
    elif [[ $got == *= && $options != *"-o nospace"* ]]; then
        echo "FAIL: '$COMP_LINE' offers '$got' followed by a space"
        failures=$((failures + 1))
    fi
}

expect "--format="                        okved --fo
expect "json text tsv"                    okved --format =
expect "text tsv"                         okved --format = t
expect "json text tsv"                    okved -f ""
expect "json text tsv"                    okved --lines --format ""
expect "--table --tree"                   okved --t
expect "--by-name"                        okved --tree --by
expect "--notes"                          okved --no
expect "--sub-codes"                      okved --bridge --su
expect "--bridge --by-name"               okved --b
expect "--edition="                       okved --ed
expect "2001 2014"                        okved --edition =
expect "2014"                             okved -e 20 -b --edition = 201
expect "2001 2014"                        okved -b -e ""
expect "--limit= --lines"                 okved --li
expect "--levels="                        okved --tree --le
expect "standard three"                   okved --tree --levels =
expect "standard"                         okved --tree --levels = s
expect "--header --help"                  okved --he
expect "--column="                        okved --co
expect "cp1251 utf-8"                     okved --column = 2 --encoding =
expect "--delimiter="                     okved --column = 2 --del
# Codes, search words and the hit limit are the user's own.
expect ""                                 okved 15
expect ""                                 okved --search обу
expect ""                                 okved --limit = 1
expect ""                                 okved -n ""

exit $((failures > 0))
