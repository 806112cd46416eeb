#!/usr/bin/env python3
"""Static throughput of a kernel's loops in the built library, by llvm-mca.

Disassembles one function of a shared library, finds its loops (a backward branch and the
instructions from its target to the branch), and prints for each the cycles per iteration that
llvm-mca predicts on each named processor, beside the bound of its busiest port group.

  tools/loop_mca.py build/release/lib/libvyxs.so vyxsAdd_32f
  tools/loop_mca.py LIBRARY SYMBOL [--mcpu skylake-avx512,icelake-server,znver4]
                    [--all | --at ADDRESS | --body] [--take ADDRESS[:TIMES],...] [--listing]

SYMBOL is a function name, mangled or as demangled text (the first function whose demangled name
contains it). Without --all or --at, only the largest loop without a branch inside is shown
(failing that, the largest whose inner branches only leave it), the largest by its vector
instructions and then by its length, which in a kernel is usually its vector body; --all lists
every loop with its address, and --at picks one; --body reads a function without loops whole,
as though it were one (its branches, if any, fall through).
--take ADDRESS[:TIMES],... reads one path through a loop: the branches at those addresses jump
(the first TIMES times that the path meets them, or always), every jmp is followed and every
other branch falls through, up to the loop's closing branch. So a loop over blocks whose
count is known at run time reads as that count gives it: an inner loop taken TIMES times
runs TIMES + 1 times.
Where the library holds several functions of one name (local copies of a kernel in several
translation units), SYMBOL is the first of them; --at an address inside another reads that one.
"bound" is
llvm-mca's block throughput: the cycles per iteration that the dispatch width and the ports
allow by its tables. Beside it stands the port that the
simulation kept busiest, with its cycles per iteration; where the tables give an instruction
ports that the simulation does not use, that figure exceeds the block throughput, and it is
then the bound that holds.
llvm-19's icelake-server and znver4 issue one 512-bit FMA a cycle, skylake-avx512 two, as
Zen 5 and the server cores with two FMA units do; so "1.00 of the bound" on the first two can
be half the peak of such a core. Each loop therefore also gets its two-FMA-port bound: its
vector multiplies and fused multiply-adds (of any width) at two a cycle, and each processor's
line says what fraction of that bound its predicted cycles reach.
"""
import argparse
import re
import shutil
import subprocess
import sys
import tempfile

INSTRUCTION = re.compile(r"^\s*([0-9a-f]+):\s+(.*?)\s*(?:#.*)?$")
BRANCH = re.compile(r"^(j[a-z]+)\s+([0-9a-f]+)\b")
VECTOR = re.compile(r"%[xyz]mm")
# The instructions of an FMA unit: vector multiplies and fused multiply-adds, packed or scalar.
MULTIPLY = re.compile(r"^v(?:f(?:n?m(?:add|sub)|maddsub|msubadd)\d*|mul)[ps][sdh]\b.*%[xyz]mm")


def tool(name):
    for candidate in (name + "-19", "/usr/lib/llvm-19/bin/" + name, name):
        path = shutil.which(candidate)
        if path:
            return path
    sys.exit(f"loop_mca: {name} not found (Debian: apt-get install llvm-19)")


def symbol_table(library):
    """The library's defined symbols as nm -S lists them, each as its fields: address, size
    (where the symbol has one), type and name. A stripped library gives none."""
    listing = subprocess.run(["nm", "-S", "--defined-only", library], capture_output=True,
                             text=True).stdout.split("\n")
    return [line.split() for line in listing if len(line.split()) in (3, 4)]


def find_symbol(library, symbol, table):
    listing = subprocess.run(["nm", "-D", "--defined-only", library], capture_output=True,
                             text=True, check=True).stdout.split("\n")
    names = [line.split()[-1] for line in listing if len(line.split()) == 3]
    names += [fields[-1] for fields in table]
    if symbol in names:
        return symbol
    demangled = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True,
                               text=True, check=True).stdout.split("\n")
    for name, readable in zip(names, demangled):
        if symbol in readable:
            return name
    sys.exit(f"loop_mca: no function {symbol} in {library}")


def offset_table(library):
    """The symbol that each global offset table entry holds, by the entry's address in hex."""
    relocations = subprocess.run(["readelf", "-rW", library], capture_output=True, text=True,
                                 check=True).stdout
    return {int(address, 16).__format__("x"): name.split("@")[0] for address, name in
            re.findall(r"^([0-9a-f]+)\s+\S+\s+R_X86_64_GLOB_DAT\s+[0-9a-f]+\s+(\S+)",
                       relocations, re.M)}


def copies(table, symbol):
    """The (start, end) of every function of the name, in address order: local functions of one
    name from several translation units each keep their own."""
    found = []
    for fields in table:
        if len(fields) == 4 and fields[2] in "tTwW" and fields[3] == symbol:
            start = int(fields[0], 16)
            found.append((start, start + int(fields[1], 16)))
    return sorted(found)


def disassemble(library, symbol, got, span=None):
    """The function's instructions as (address, text), and the functions it calls or jumps to;
    with span, those of the copy of the function that it bounds."""
    where = ([f"--start-address={span[0]:#x}", f"--stop-address={span[1]:#x}"] if span
             else [f"--disassemble={symbol}"])
    text = subprocess.run(["objdump", "-d", "--no-show-raw-insn", "-M", "att", *where, library],
                          capture_output=True, text=True, check=True).stdout
    code, callees = [], []
    for line in text.split("\n"):
        match = INSTRUCTION.match(line)
        if match and match.group(2):
            code.append((int(match.group(1), 16), match.group(2).split("<")[0].strip()))
            named = re.search(r"<([^+>@]+)>", match.group(2))
            callee = named.group(1) if named else None
            # A jump through the global offset table (an export calling another) names the
            # table entry in a comment: the symbol that it holds is the callee.
            entry = re.search(r"\*0x[0-9a-f]+\(%rip\)\s+#\s+([0-9a-f]+)", line)
            if entry and entry.group(1) in got:
                callee = got[entry.group(1)]
            if callee and callee != symbol and callee not in callees:
                callees.append(callee)
    return code, callees


def loops(code):
    found = []
    for index, (address, text) in enumerate(code):
        branch = BRANCH.match(text)
        if branch:
            target = int(branch.group(2), 16)
            # A jump back to a point before the function is a tail call, not a loop.
            if code[0][0] <= target <= address:
                start = next(i for i, (a, _) in enumerate(code) if a >= target)
                if returns(code[start:index + 1]):
                    found.append(code[start:index + 1])
    return found


def returns(body):
    """Whether a path from the body's first instruction reaches its backward branch: a jump
    back from a run of tail code that always leaves the range first is no loop."""
    first, last = body[0][0], body[-1][0]
    where = {address: i for i, (address, _) in enumerate(body)}
    stack, seen = [0], set()
    while stack:
        i = stack.pop()
        if i in seen:
            continue
        seen.add(i)
        if i == len(body) - 1:
            return True
        text = body[i][1]
        if text.startswith("ret"):
            continue
        branch = BRANCH.match(text)
        if branch:
            target = int(branch.group(2), 16)
            if first <= target <= last and target in where:
                stack.append(where[target])
            if branch.group(1) == "jmp":
                continue
        stack.append(i + 1)
    return False


def straight(body, exits=False):
    """Whether no branch inside the loop leaves it, or with exits, none lands inside it."""
    first, last = body[0][0], body[-1][0]
    for _, text in body[:-1]:
        branch = BRANCH.match(text)
        if branch and (not exits or first <= int(branch.group(2), 16) <= last):
            return False
    return True


def taken_path(code, body, taken):
    """The instructions that one iteration of the loop runs from its start to its closing
    branch when every jmp is followed, each branch named in taken jumps as many times as it
    gives (then falls through), and every other conditional branch falls through."""
    where = {address: i for i, (address, _) in enumerate(code)}
    left, path = dict(taken), []
    i = where[body[0][0]]
    while code[i][0] != body[-1][0]:
        address, text = code[i]
        if text.startswith("ret"):
            sys.exit(f"loop_mca: the path returns at {address:#x}; name the branch before it "
                     "in --take")
        path.append(code[i])
        branch = BRANCH.match(text)
        jumps = branch and (branch.group(1) == "jmp" or left.get(address, 0) > 0)
        if jumps and int(branch.group(2), 16) in where:
            if branch.group(1) != "jmp":
                left[address] -= 1
            i = where[int(branch.group(2), 16)]
        else:
            i += 1
        if len(path) > 100000 or i >= len(code):
            sys.exit("loop_mca: the path does not reach the loop's closing branch")
    return path + [code[i]]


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
    total = re.search(r"Total Cycles:\s+(\d+)", report)
    if not total:
        return None
    cycles = float(total.group(1)) / 500
    bound = float(re.search(r"Block RThroughput:\s+([0-9.]+)", report).group(1))
    return cycles, bound, busiest_port(report)


def busiest_port(report):
    """The port that the simulation kept busiest, and its cycles per iteration."""
    names = dict(re.findall(r"^\[([0-9.]+)\]\s+-\s+(\S+)", report, re.M))
    table = re.search(r"Resource pressure per iteration:\n(.*)\n(.*)\n", report)
    if not table:
        return "", 0.0
    columns = re.findall(r"\[([0-9.]+)\]", table.group(1))
    pressure = [0.0 if value == "-" else float(value) for value in table.group(2).split()]
    load, column = max(zip(pressure, columns))
    return names.get(column, column), load


def two_port_bound(body):
    """The cycles per iteration of the loop's multiplies and fused multiply-adds at two a
    cycle, and their count."""
    count = sum(bool(MULTIPLY.match(text)) for _, text in body)
    return count / 2, count


def search(library, start, got, pick, returns_inside=False, span=None):
    """The function (the copy that span bounds, if given), then what it calls, breadth first,
    until pick finds loops in one of them: an export is often a check and a jump to its kernel.
    A loop whose range holds a return counts only with returns_inside, where a path through it
    is taken (--take) or its start is named (--at)."""
    queue, seen = [start], set()
    while queue:
        symbol = queue.pop(0)
        seen.add(symbol)
        code, callees = disassemble(library, symbol, got, span if symbol == start else None)
        found = pick([body for body in loops(code) if returns_inside
                      or not any(text.startswith("ret") for _, text in body)])
        if found:
            return symbol, found
        queue += [callee for callee in callees if callee not in seen and len(seen) < 20]
    return None, []


def largest(exits):
    """The loop with the most vector instructions, then the longest: a kernel's rest loop,
    which computes a mask for its few vectors, can be longer than its body."""
    def pick(bodies):
        chosen = [body for body in bodies if straight(body, exits)]
        weight = lambda body: (sum(bool(VECTOR.search(text)) for _, text in body), len(body))
        return [max(chosen, key=weight)] if chosen else []
    return pick


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("library")
    parser.add_argument("symbol")
    parser.add_argument("--mcpu", default="skylake-avx512,icelake-server,znver4")
    parser.add_argument("--all", action="store_true", help="every loop, not only the largest")
    parser.add_argument("--at", help="only the loop that starts at this address (hex)")
    parser.add_argument("--body", action="store_true",
                        help="the function's instructions, less its return, as one block: for "
                             "straight-line code such as a codelet")
    parser.add_argument("--take", default="",
                        help="ADDRESS[:TIMES],... (hex): branches to follow on the path, "
                             "TIMES times or always")
    parser.add_argument("--listing", action="store_true", help="print each loop's instructions")
    args = parser.parse_args()
    table = symbol_table(args.library)
    start, got = find_symbol(args.library, args.symbol, table), offset_table(args.library)
    spans = copies(table, start)
    span = spans[0] if len(spans) > 1 else None
    if args.at and len(spans) > 1:
        span = next((s for s in spans if s[0] <= int(args.at, 16) < s[1]), span)
    if args.body:
        symbol = start
        code, _ = disassemble(args.library, symbol, got, span)
        found = [[(address, text) for address, text in code
                  if not text.startswith(("ret", "nop", "endbr", "int3"))]]
    elif args.at:
        symbol, found = search(args.library, start, got, lambda bodies: [
            body for body in bodies if body[0][0] == int(args.at, 16)], True, span)
    elif args.all:
        symbol, found = search(args.library, start, got, lambda bodies: bodies, bool(args.take),
                               span)
    else:
        symbol, found = search(args.library, start, got, largest(exits=False), bool(args.take),
                               span)
        if not found:
            symbol, found = search(args.library, start, got, largest(exits=True),
                                   bool(args.take), span)
    if not found:
        sys.exit(f"loop_mca: no loop in {args.symbol} or what it calls")
    if args.take:
        taken = {}
        for item in args.take.split(","):
            address, _, times = item.partition(":")
            taken[int(address, 16)] = int(times) if times else 1 << 30
        code, _ = disassemble(args.library, symbol, got, span if symbol == start else None)
        found = [taken_path(code, body, taken) for body in found]
    readable = subprocess.run(["c++filt", symbol], capture_output=True, text=True).stdout.strip()
    if symbol == start and span:
        readable += f" (the copy at {span[0]:#x}, one of {len(spans)})"
    print(readable)
    for body in found:
        print(f"  {'body' if args.body else 'loop'} at {body[0][0]:#x}, {len(body)} instructions")
        if args.listing:
            for address, text in body:
                print(f"      {address:x}  {text}")
        fma_bound, multiplies = two_port_bound(body)
        if multiplies:
            print(f"    two FMA ports    bound {fma_bound:6.2f} ({multiplies} vector multiplies "
                  "and FMAs)")
        for cpu in args.mcpu.split(","):
            reading = mca(body, cpu)
            if not reading:
                print(f"    {cpu:16} llvm-mca cannot read this loop")
                continue
            cycles, bound, (port, load) = reading
            two_ports = f", {fma_bound / cycles:4.2f} of two FMA ports" if multiplies else ""
            print(f"    {cpu:16} {cycles:6.2f} cycles per iteration, bound {bound:6.2f}, "
                  f"{bound / cycles:4.2f} of the bound{two_ports}; busiest port {port} "
                  f"{load:.2f}, {load / cycles:4.2f} of it")


if __name__ == "__main__":
    main()
