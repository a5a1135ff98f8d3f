#!/usr/bin/env bash
# The core library reaches the machine only through Platform and FileSystem, checked on
# what its code was compiled to: every symbol that a member of the library leaves
# undefined, and that no member defines, must be memory, text, arithmetic or the C++
# runtime (the patterns below). Anything else fails, named with the object that needs it:
# exit or abort called directly, a file opened, read or written, the environment, a
# clock, a thread, a stream. The include test (include_rules_test.cpp) checks the headers;
# this catches what reaches the machine through a header it allows, or none at all.
#
#   core_symbols.sh LIBRARY NM [--sanitized]
#
# NM is the toolchain's nm (GNU binutils, native or MinGW-w64's); --sanitized also allows
# the calls the address and undefined-behaviour sanitizers' instrumentation makes.
set -euo pipefail

library=${1:?usage: core_symbols.sh LIBRARY NM [--sanitized]}
nm=${2:?usage: core_symbols.sh LIBRARY NM [--sanitized]}
sanitized=${3:-}
[[ -f $library ]] || { echo "core_symbols: no library $library" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each pattern is an extended regular expression matched against a whole demangled name.
allowed=(
    # The C++ runtime: exceptions and their unwinding, the ABI's guards and atexit.
    '__cxa_[a-z_]+'
    '_Unwind_[A-Za-z_]+'
    '__gxx_personality_(v0|seh0)'
    '__dso_handle'
    'std::terminate\(\)'
    'std::__throw_[a-z_]+\(.*\)'
    # The standard exception classes the program's errors derive from or throws.
    'std::(exception|runtime_error|logic_error|out_of_range|length_error|invalid_argument|bad_alloc)::~?[a-z_]+\(.*\)( const)?'
    '(typeinfo|typeinfo name|vtable) for std::(exception|runtime_error|logic_error|out_of_range|length_error|invalid_argument|bad_alloc|bad_array_new_length)'
    '(typeinfo|typeinfo name|vtable) for __cxxabiv1::__[a-z_]+_type_info'
    # Memory: the allocator, std::string's members that the library instantiates once for
    # every program, the hash and the balanced tree of the standard containers.
    'operator (new|delete)(\[\])?\(.*\)'
    'std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >::.*'
    'std::allocator<char>::~?allocator\(.*\)'
    'std::_Hash_bytes\(.*\)'
    'std::_Rb_tree_(increment|decrement|insert_and_rebalance|rebalance_for_erase)\(.*\)'
    'std::__detail::_Prime_rehash_policy::.*'
    # The C library's memory and text functions, and arithmetic; MinGW-w64 reaches some
    # of them in the C runtime's DLL (__imp_).
    '(__imp_)?(memcpy|memmove|memset|memcmp|memchr|strlen|strcmp|strncmp|strchr|tolower|toupper)'
    '(__imp_)?(lround|llround|nearbyint|round|floor|ceil|trunc|fmod|sqrt|sin|cos|sincos|atan2|pow)f?'
    # The stack protector, where the compiler adds it, and the linker's table of addresses.
    '__stack_chk_(fail|guard)'
    '_GLOBAL_OFFSET_TABLE_'
)
if [[ $sanitized == --sanitized ]]; then
    allowed+=('__asan_[A-Za-z0-9_]+' '__ubsan_[A-Za-z0-9_]+' '__sanitizer_[A-Za-z0-9_]+')
fi
printf '%s\n' "${allowed[@]}" >"$work/allowed"

# "ARCHIVE:MEMBER:ADDRESS TYPE NAME" for each symbol; the undefined have no address.
"$nm" -A -C "$library" >"$work/symbols"
# What a member defines for the others: global and weak symbols, code or data.
sed -nE 's/^[^:]*:[^:]*:[0-9a-fA-F]+ [A-TV-Zuvw] //p' "$work/symbols" | sort -u >"$work/defined"
# MEMBER<tab>NAME of each undefined reference, strong (U) or weak (w).
sed -nE 's/^[^:]*:([^:]*): +[Uw] /\1\t/p' "$work/symbols" | sort -u >"$work/undefined"

grep -q '^crewdesk::' "$work/defined" ||
    { echo "core_symbols: $nm read none of the core's own symbols in $library" >&2; exit 1; }
[[ -s $work/undefined ]] ||
    { echo "core_symbols: $nm read no undefined symbol in $library" >&2; exit 1; }

# The references the library does not satisfy itself, and of those what is not allowed.
awk -F '\t' 'NR == FNR { defined[$0] = 1; next } !($2 in defined)' "$work/defined" \
    "$work/undefined" >"$work/external"
cut -f 2 "$work/external" | sort -u | grep -vxE -f "$work/allowed" >"$work/refused" || true

if [[ -s $work/refused ]]; then
    echo "core_symbols: the core library reaches beyond memory, text, arithmetic and the" \
        "C++ runtime; the seams to the machine are Platform and FileSystem:" >&2
    awk -F '\t' 'NR == FNR { refused[$0] = 1; next } $2 in refused { print "  " $1 ": " $2 }' \
        "$work/refused" "$work/external" >&2
    exit 1
fi
echo "core_symbols: $(cut -f 2 "$work/external" | sort -u | wc -l) symbols from outside the" \
    "core, each memory, text, arithmetic or the C++ runtime"
