#!/usr/bin/env python3
"""Leaves a database as the versions that ordered text by its case-folded code points leave it.

Usage: orden_anterior.py DATABASE [--espera] [SQL ...]

Registers the collation VEKT_NOCASE in that order, rebuilds the database's indexes in it, removes
the record of the order (PRAGMA user_version 0) and runs each SQL statement, all in one
transaction; then prints the rows of the last statement, one a line, columns joined by "|".
With --espera it prints "bloqueada" once it holds the write lock and keeps it until its standard
input is closed. Ends with status 1 when the database does not pass its integrity check.
"""
import sqlite3
import sys


def pliega(texto):
    # A capital, accented ones and Ñ included, stands for its small letter.
    return [ord(c.lower()) if len(c.lower()) == 1 else ord(c) for c in texto]


def orden(a, b):
    x, y = pliega(a), pliega(b)
    return (x > y) - (x < y)


def main():
    args = sys.argv[1:]
    ruta = args.pop(0)
    espera = bool(args) and args[0] == "--espera"
    if espera:
        args.pop(0)
    con = sqlite3.connect(ruta, isolation_level=None)
    con.create_collation("VEKT_NOCASE", orden)
    con.execute("BEGIN IMMEDIATE")
    con.execute("REINDEX VEKT_NOCASE")
    con.execute("PRAGMA user_version = 0")
    filas = []
    for sql in args:
        filas = con.execute(sql).fetchall()
    if espera:
        print("bloqueada", flush=True)
        sys.stdin.read()
    con.execute("COMMIT")
    if con.execute("PRAGMA integrity_check").fetchone()[0] != "ok":
        return 1
    for fila in filas:
        print("|".join("" if v is None else str(v) for v in fila))
    return 0


if __name__ == "__main__":
    sys.exit(main())
