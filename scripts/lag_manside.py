#!/usr/bin/env python3
"""Writes the manual page of rokvan-cli from its own help texts, so that the two never disagree.

Usage: lag_manside.py ROKVAN-CLI VERSION OUT.1
The commands are those the general help lists under "Kommandoer:"; each one's page section is the
text of "rokvan-cli COMMAND --help", word for word.
"""
import subprocess
import sys


def hjelp(program, *argumenter):
    r = subprocess.run([program, *argumenter, "--help"], capture_output=True, text=True,
                       encoding="utf-8", env={"LC_ALL": "C.UTF-8", "PATH": "/usr/bin:/bin"})
    if r.returncode != 0:
        sys.exit(f"lag_manside: {program} {' '.join(argumenter)} --help failed: {r.stderr}")
    return r.stdout.rstrip("\n")


def troff(tekst):
    """Verbatim lines, safe from troff: backslashes escaped, no line taken for a request."""
    ut = []
    for linje in tekst.split("\n"):
        linje = linje.replace("\\", "\\e").replace("-", "\\-")
        if linje.startswith((".", "'")):
            linje = "\\&" + linje
        ut.append(linje)
    return "\n".join(ut)


def kommandoer(generell):
    navn, inne = [], False
    for linje in generell.split("\n"):
        if linje.strip() == "Kommandoer:":
            inne = True
        elif inne:
            if not linje.startswith("  ") or not linje.strip():
                break
            navn.append(linje.split()[0])
    if not navn:
        sys.exit("lag_manside: the general help lists no commands")
    return navn


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    program, versjon, ut = sys.argv[1:]
    generell = hjelp(program)
    deler = [
        f'.TH ROKVAN\\-CLI 1 "" "rokvan {versjon}" "Brukerkommandoer"',
        ".SH NAVN",
        "rokvan\\-cli \\- kontroll, beregning og eksport av rokvanmålinger i datafiler, uten skjerm",
        ".SH OVERSIKT",
        ".nf",
        troff(generell),
        ".fi",
        ".SH KOMMANDOER",
    ]
    for k in kommandoer(generell):
        deler += [f".SS {k}", ".nf", troff(hjelp(program, k)), ".fi"]
    deler += [".SH SE OGSÅ", "\\fBrokvan\\fR(1), \\fBrokvanreg\\fR(1)", ""]
    with open(ut, "w", encoding="utf-8") as f:
        f.write("\n".join(deler))


main()
