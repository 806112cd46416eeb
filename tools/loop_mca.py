#!/usr/bin/env python3
"""Static throughput of a kernel's loops in the built library, by llvm-mca.

Disassembles one function of a shared library, finds its loops (a backward branch and the
instructions from its target to the branch), and prints for each the cycles per iteration that
llvm-mca predicts on each named processor, beside the bound of its busiest port group.

  tools/loop_mca.py build/release/lib/libvyxs.so vyxsAdd_32f
  tools/loop_mca.py LIBRARY SYMBOL [--mcpu icelake-server,znver4] [--all]

SYMBOL is a function name, mangled or as demangled text (the first function whose demangled name
contains it). Without --all, only the largest loop without a branch inside is shown, which in a
kernel is its vector body. "bound" is llvm-mca's block throughput: the cycles per iteration
that the busiest port allows.
"""
import argparse
import re
import shutil
import subprocess
import sys
import tempfile

INSTRUCTION = re.compile(r"^\s*([0-9a-f]+):\s+(.*?)\s*(?:#.*)?$")
BRANCH = re.compile(r"^(j[a-z]+)\s+([0-9a-f]+)\b")


def tool(name):
    for candidate in (name + "-19", "/usr/lib/llvm-19/bin/" + name, name):
        path = shutil.which(candidate)
        if path:
            return path
    sys.exit(f"loop_mca: {name} not found (Debian: apt-get install llvm-19)")


def find_symbol(library, symbol):
    listing = subprocess.run(["nm", "-D", "--defined-only", library], capture_output=True,
                             text=True, check=True).stdout.split("\n")
    listing += subprocess.run(["nm", "--defined-only", library], capture_output=True,
                              text=True).stdout.split("\n")
    names = [line.split()[-1] for line in listing if len(line.split()) == 3]
    if symbol in names:
        return symbol
    demangled = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True,
                               text=True, check=True).stdout.split("\n")
    for name, readable in zip(names, demangled):
        if symbol in readable:
            return name
    sys.exit(f"loop_mca: no function {symbol} in {library}")


def disassemble(library, symbol):
    """The function's instructions as (address, text), and the functions it calls or jumps to."""
    text = subprocess.run(["objdump", "-d", "--no-show-raw-insn", "-M", "att",
                           f"--disassemble={symbol}", library],
                          capture_output=True, text=True, check=True).stdout
    code, callees = [], []
    for line in text.split("\n"):
        match = INSTRUCTION.match(line)
        if match and match.group(2):
            code.append((int(match.group(1), 16), match.group(2).split("<")[0].strip()))
            callee = re.search(r"<([^+>@]+)>", match.group(2))
            if callee and callee.group(1) != symbol and callee.group(1) not in callees:
                callees.append(callee.group(1))
    return code, callees


def loops(code):
    found = []
    for index, (address, text) in enumerate(code):
        branch = BRANCH.match(text)
        if branch:
            target = int(branch.group(2), 16)
            if target <= address:
                start = next(i for i, (a, _) in enumerate(code) if a >= target)
                found.append(code[start:index + 1])
    return found


def straight(body):
    return not any(BRANCH.match(text) for _, text in body[:-1])


def mca(body, cpu):
    # llvm-mca does not follow branches: every branch goes to the loop's label.
    lines = ["loop:"]
    for _, text in body:
        branch = BRANCH.match(text)
        lines.append(f"  {branch.group(1)} loop" if branch else "  " + text)
    with tempfile.NamedTemporaryFile("w", suffix=".s") as source:
        source.write("\n".join(lines) + "\n")
        source.flush()
        report = subprocess.run([tool("llvm-mca"), f"-mcpu={cpu}", "-iterations=500",
                                 "-resource-pressure=true", source.name],
                                capture_output=True, text=True).stdout
    cycles = float(re.search(r"Total Cycles:\s+(\d+)", report).group(1)) / 500
    bound = float(re.search(r"Block RThroughput:\s+([0-9.]+)", report).group(1))
    return cycles, bound


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("library")
    parser.add_argument("symbol")
    parser.add_argument("--mcpu", default="icelake-server,znver4")
    parser.add_argument("--all", action="store_true", help="every loop, not only the largest")
    args = parser.parse_args()
    # The function, then what it calls, breadth first, until one of them has a loop: an export
    # is often a check and a jump to its kernel.
    queue, seen = [find_symbol(args.library, args.symbol)], set()
    while queue:
        symbol = queue.pop(0)
        seen.add(symbol)
        code, callees = disassemble(args.library, symbol)
        found = [body for body in loops(code)
                 if not any(text.startswith("ret") for _, text in body)]
        if not args.all:
            found = [body for body in found if straight(body)]
            found = [max(found, key=len)] if found else []
        if found:
            break
        queue += [callee for callee in callees if callee not in seen and len(seen) < 20]
    if not found:
        sys.exit(f"loop_mca: no loop in {args.symbol} or what it calls")
    readable = subprocess.run(["c++filt", symbol], capture_output=True, text=True).stdout.strip()
    print(readable)
    for body in found:
        print(f"  loop at {body[0][0]:#x}, {len(body)} instructions")
        for cpu in args.mcpu.split(","):
            cycles, bound = mca(body, cpu)
            print(f"    {cpu:16} {cycles:6.2f} cycles per iteration, bound {bound:6.2f}, "
                  f"{bound / cycles:4.2f} of the bound")


if __name__ == "__main__":
    main()
