#!/usr/bin/env python3
"""Compare what a shared library exports with what its public headers declare.

Every function declared with the export macro must be exported, and every exported symbol must
be declared. Optionally, every export must start with a prefix, and the library may depend on
no libraries but those matching a pattern.

Reads the dynamic symbols and NEEDED entries of an ELF library with nm and readelf, and the
export table and imported DLL names of a Windows DLL with objdump -p.
"""
import argparse
import re
import subprocess
import sys


def declared_functions(headers, macro):
    names = set()
    for path in headers:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
        text = re.sub(r"//[^\n]*", " ", text)
        # Preprocessor lines define the macro itself; drop them with their continuations.
        text = re.sub(r"^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", " ", text, flags=re.M)
        for match in re.finditer(r"\b" + macro + r"\b([^;{}]*?)\(", text):
            names.add(re.findall(r"\w+", match.group(1))[-1])
    return names


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def elf_exports_and_needs(library, nm, readelf):
    exports = set()
    for line in run(nm, "-D", "--defined-only", library).splitlines():
        fields = line.split()
        if len(fields) == 3:
            exports.add(fields[2].split("@")[0])
    needs = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", run(readelf, "-d", library))
    return exports, needs


def pe_exports_and_needs(library, objdump):
    dump = run(objdump, "-p", library)
    table = dump.split("[Ordinal/Name Pointer] Table", 1)
    exports = set()
    if len(table) == 2:
        # "[   0] name", or "[   0] +base[   1] 0000 name" from older objdumps: the name is last.
        for line in table[1].splitlines()[1:]:
            match = re.match(r"\s*\[\s*\d+\]\s.*?(\S+)\s*$", line)
            if not match:
                break
            exports.add(match.group(1))
    needs = re.findall(r"^\s*DLL Name: (\S+)", dump, flags=re.M)
    return exports, needs


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--library", required=True)
    parser.add_argument("--macro", required=True, help="export macro of the declarations")
    parser.add_argument("--headers", nargs="+", required=True)
    parser.add_argument("--prefix", default="", help="every export starts with this")
    parser.add_argument("--allowed-needs", default=".*",
                        help="regular expression every needed library matches (any case)")
    parser.add_argument("--nm", default="nm")
    parser.add_argument("--readelf", default="readelf")
    parser.add_argument("--objdump", help="objdump for Windows DLLs")
    args = parser.parse_args()

    declared = declared_functions(args.headers, args.macro)
    if args.library.lower().endswith(".dll"):
        exported, needs = pe_exports_and_needs(args.library, args.objdump or "objdump")
    else:
        exported, needs = elf_exports_and_needs(args.library, args.nm, args.readelf)

    faults = []
    faults += [f"declared, not exported: {n}" for n in sorted(declared - exported)]
    faults += [f"exported, not declared: {n}" for n in sorted(exported - declared)]
    faults += [f"exported without the prefix {args.prefix}: {n}"
               for n in sorted(exported) if not n.startswith(args.prefix)]
    faults += [f"depends on {n}" for n in needs
               if not re.fullmatch(args.allowed_needs, n, flags=re.I)]
    if not declared:
        faults.append(f"no {args.macro} declarations found")

    for fault in faults:
        print(fault)
    print(f"{args.library}: {len(declared)} declared, {len(exported)} exported, "
          f"needs {', '.join(needs) or 'nothing'}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
