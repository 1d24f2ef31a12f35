#!/usr/bin/python3
# Writes a dBASE III table for the import tests with Debian's python3-dbf, as programs outside
# the suite write them. Argument: a JSON object with "ruta" (without .dbf), "pagina" (cp1252,
# cp437, cp850, utf8; python3-dbf marks a utf8 table with the header byte 0xF0), "campos" ("NAME C(15)" ...), "filas" (lists of texts or null) and "borradas"
# (indexes of rows marked deleted).
import json
import sys

import dbf

definicion = json.loads(sys.argv[1])
tabla = dbf.Table(definicion["ruta"], "; ".join(definicion["campos"]), dbf_type="db3", codepage=definicion.get("pagina", "cp1252"))
tabla.open(dbf.READ_WRITE)
for fila in definicion["filas"]:
    tabla.append(tuple(fila))
for i in definicion.get("borradas", []):
    dbf.delete(tabla[i])
tabla.close()
